#pragma once
#include <string_view>

#include "graphics/dd_context.h"
#include "platform/host.h"

namespace vex {

// The largest image side a surface may have.
inline constexpr int kMaxTextureSide = 16384;

// The System.ini settings the screen mode is decided from.
struct DDScreenSettings {
  int direct3D = 1;    // 0 software presenter, 1 accelerated (2+ asks; taken as 1 here)
  int windowMode = 1;  // 0 full screen, 1 window, 2 window with a sizable frame
  int bpp = 0;         // 0 automatic, else 8, 16 or 32 (kept and logged)
  int vsync = 2;       // 0 off, 1 on, 2+ automatic
};

// Applies the automatic rules: automatic sync is on with the accelerated
// presenter and off with the software one in a window.
DDDisplayMode DDDecideDisplayMode(const DDScreenSettings& settings);

// Brings the device up: the screen surfaces and the presenter in the mode's
// window mode, sync and renderer. False when the presenter could not start.
bool DDInit(const DDDisplayMode& mode, Presenter& presenter, Host& host);
// Releases everything DDInit made and every system surface; the context is as new.
void DDRelease();

// While on, drawing meant for BackBuffer goes to VirBackBuffer; switching off
// (and presenting) copies it over BackBuffer.
void DDUseVirtualBackBuffer(bool on);
// Finishes the frame for presentation and returns the picture to show.
cFrameView DDPresentView();

// Texture size rules of the device; memory surfaces need no rounding.
void DDAdjustTextureSize(int& width, int& height);
bool DDCheckTextureSize(int width, int height);

// Lost devices: the presenter recreates its own texture, surfaces live in
// memory and are never lost, so both restores only trace, let the fonts
// redraw any cache marked lost, and succeed.
bool DDRestoreSurface();
bool DDRestore();

bool DDSetDialogMode(bool on);
// Shows a message box over the game through the host; its answer.
MessageBoxResult DDMesBox(std::string_view text, std::string_view caption, MessageBoxType type);

}  // namespace vex
