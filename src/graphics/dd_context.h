#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/dd_flash.h"
#include "graphics/dd_surface.h"
#include "platform/host.h"

namespace vex {

class cGameRoot;

// The screen mode a run was started with (decided from System.ini).
struct DDDisplayMode {
  bool useDirect3D = true;  // accelerated presenter; false: software
  bool windowed = true;
  bool sizable = false;  // windowed with a sizable frame
  int bitDepth = 32;     // kept and logged; drawing is always 32-bit
  bool vsync = true;
  int frameRate = 60;
};

// A fade's progress: its angle in degrees and whether its last step was drawn.
struct DDFadeState {
  int angle = 0;
  bool done = false;
};

// The drawing device of the process: screen surfaces, colours, draw state,
// fades and flashes. One per process, as the device was; DDInit fills it and
// DDRelease empties it.
class cDDContext {
 public:
  cDDContext();

  bool initialised = false;
  DDDisplayMode mode;
  Presenter* presenter = nullptr;
  Host* host = nullptr;

  DDSURFACEDATA BackBuffer;
  DDSURFACEDATA VirBackBuffer;
  DDSURFACEDATA WorkSD;
  bool useVirtualBackBuffer = false;

  DDPALETTE palette{};
  std::uint8_t transRed = 0;
  std::uint8_t transGreen = 0;
  std::uint8_t transBlue = 0;

  std::uint32_t diffuse = kDefaultDiffuse;
  int colorOp = kDefaultColorOp;
  int alphaOp = kDefaultAlphaOp;

  int fadeStep = 10;
  DDFadeState fadeOut{90, false};
  DDFadeState fadeIn{0, false};

  cFlashTable flash;
  int flashSpeed = 16;

  int batchDepth = 0;
  bool batchEnabled = false;

  // The system surface table's records (descriptors in system_surfaces.h).
  std::vector<DDSURFACEDATA> systemSurfaces;

  // Shown when a surface cannot be made at all.
  std::string textureAdvice;

  // The game folder image names are resolved in; none: images open nothing.
  const cGameRoot* imageRoot = nullptr;
};

cDDContext& DDContext();

// Image files are looked up in `root`, kept by reference so they share its
// folder listings, until DDRelease (which a repeated DDInit also does): set it
// once the device is up.
void DDSetImageRoot(const cGameRoot& root);
void DDSetImageRoot(const cGameRoot&&) = delete;

// The record a draw really uses: the alternate when set, and the virtual back
// buffer in place of BackBuffer while it is switched on.
DDSURFACEDATA* DDResolve(DDSURFACEDATA* lpSD);

// The back buffer, made 640x480 on first use so frames can be drawn before DDInit.
DDSURFACEDATA& DDBackBuffer();

}  // namespace vex
