/*
 * Sets the screen mode, brings the drawing context up and down, and finishes frames for the
 * presenter. DDDecideDisplayMode turns settings into the mode that DDInit takes; DDInit starts the
 * presenter before it makes the 640 x 480 surfaces, and DDRelease undoes both. The functions share
 * the record from DDContext, whose virtual back buffer flag decides whether a frame needs a last
 * copy before it is shown.
 */
#include "graphics/dd_device.h"

#include "core/report_log.h"
#include "graphics/dd_draw.h"
#include "graphics/screen_fonts.h"

namespace vex {

// Software full screen syncs only when vsync is exactly 1, so the automatic value 2 gives no sync
// there, while accelerated modes take any non-zero value. With direct3D 0 and windowMode 2 the
// result is a window that is not sizable.
DDDisplayMode DDDecideDisplayMode(const DDScreenSettings& s) {
  DDDisplayMode mode;
  mode.useDirect3D = s.direct3D != 0;
  mode.windowed = s.windowMode != 0;
  mode.sizable = mode.useDirect3D && s.windowMode == 2;
  if (mode.useDirect3D)
    mode.vsync = s.vsync != 0;
  else
    mode.vsync = mode.windowed ? false : s.vsync == 1;
  mode.bitDepth = s.bpp != 0 ? s.bpp : 32;
  return mode;
}

bool DDInit(const DDDisplayMode& mode, Presenter& presenter, Host& host) {
  cDDContext& dd = DDContext();
  if (dd.initialised) DDRelease();
  dd.mode = mode;
  ReportTrace("VSync : %d", mode.vsync ? 1 : 0);
  cPresenterSettings settings;
  settings.accelerated = mode.useDirect3D;
  settings.fullScreen = !mode.windowed;
  settings.sizable = mode.sizable;
  settings.vsync = mode.vsync;
  if (!presenter.Start(settings)) return false;
  dd.presenter = &presenter;
  dd.host = &host;
  DDResetDiffuse();
  DDResetColorOp();
  DDResetAlphaOp();
  DDBackBuffer();
  dd.useVirtualBackBuffer = false;
  if (!DDCreateSurface(&dd.VirBackBuffer, 640, 480, false, false, DTMEMORYTYPE_VIDEO_RT) ||
      !DDCreateSurface(&dd.WorkSD, 640, 480, false, false, DTMEMORYTYPE_VIDEO_RT)) {
    // The presenter is already running here, so it is stopped and its pointer cleared; otherwise a
    // later DDRelease would stop it a second time.
    presenter.Stop();
    dd.presenter = nullptr;
    return false;
  }
  // DDCreateSurface sets kind to "OffScreen", so these names have to be given after it.
  dd.VirBackBuffer.kind = "VirBackBuffer";
  dd.WorkSD.kind = "WorkSD";
  dd.initialised = true;
  return true;
}

void DDRelease() {
  cDDContext& dd = DDContext();
  if (dd.presenter) dd.presenter->Stop();
  // The fonts draw with the system images and their own surfaces: they go first.
  ReleaseScreenFonts();
  // A fresh context: surfaces freed, colours, draw state, fades and flashes reset.
  dd = cDDContext{};
}

void DDUseVirtualBackBuffer(bool on) {
  cDDContext& dd = DDContext();
  if (dd.useVirtualBackBuffer && !on && dd.VirBackBuffer.Exists()) {
    // The flag goes off before the copy: while it is on, a draw to the back buffer lands in
    // VirBackBuffer, which is the source here.
    dd.useVirtualBackBuffer = false;
    DDSetAlphaOp(D3DTOP_DISABLE);
    DDBltEx(&DDBackBuffer(), 0, 0, 640, 480, &dd.VirBackBuffer, 0, 0, 640, 480, 0);
    DDResetAlphaOp();
  }
  dd.useVirtualBackBuffer = on;
}

cFrameView DDPresentView() {
  cDDContext& dd = DDContext();
  DDSURFACEDATA& back = DDBackBuffer();
  if (dd.useVirtualBackBuffer && dd.VirBackBuffer.Exists()) {
    dd.useVirtualBackBuffer = false;
    // The frame may be presented while the virtual buffer stays in use, so the current alpha
    // operation and the flag are both put back after the copy.
    const int op = dd.alphaOp;
    DDSetAlphaOp(D3DTOP_DISABLE);
    DDBltEx(&back, 0, 0, 640, 480, &dd.VirBackBuffer, 0, 0, 640, 480, 0);
    DDSetAlphaOp(op);
    dd.useVirtualBackBuffer = true;
  }
  return back.image.View();
}

void DDAdjustTextureSize(int& /*width*/, int& /*height*/) {}

// Tests both sides before returning, so an image too wide and too tall traces two messages; a side
// of exactly 16384 passes.
bool DDCheckTextureSize(int width, int height) {
  bool ok = true;
  if (width > kMaxTextureSide) {
    Tracef("このビデオカードでは横幅%dを超える画像はサポートされていません！", kMaxTextureSide);
    ok = false;
  }
  if (height > kMaxTextureSide) {
    Tracef("このビデオカードでは縦幅%dを超える画像はサポートされていません！", kMaxTextureSide);
    ok = false;
  }
  return ok;
}

bool DDRestoreSurface() {
  Trace("Restore In");
  RestoreScreenFonts();
  Trace("Restore Out");
  return true;
}

bool DDRestore() {
  RestoreScreenFonts();
  return true;
}

bool DDSetDialogMode(bool /*on*/) {
  // Message boxes are separate windows over a desktop full screen: nothing to switch.
  return true;
}

MessageBoxResult DDMesBox(std::string_view text, std::string_view caption, MessageBoxType type) {
  cDDContext& dd = DDContext();
  if (!DDSetDialogMode(true)) {
    Tracef("DDMesBox 失敗! %.*s, %.*s", static_cast<int>(text.size()), text.data(),
           static_cast<int>(caption.size()), caption.data());
    return type == MessageBoxType::YesNo ? MessageBoxResult::No : MessageBoxResult::Ok;
  }
  // Without a host there is no answer, and a yes/no question then counts as No.
  MessageBoxResult result =
      type == MessageBoxType::YesNo ? MessageBoxResult::No : MessageBoxResult::Ok;
  if (dd.host) result = dd.host->MessageBox(text, caption, type);
  DDSetDialogMode(false);
  return result;
}

}  // namespace vex
