/*
 * Holds the single drawing context of the process and decides which surface record a draw really
 * uses.
 */
#include "graphics/dd_context.h"

#include "graphics/system_surfaces.h"

namespace vex {

cDDContext::cDDContext() : systemSurfaces(kSystemSurfaceCount) {}

// Built on the first call, so the order of static initialisation in other files does not matter.
cDDContext& DDContext() {
  static cDDContext context;
  return context;
}

void DDSetImageRoot(const cGameRoot& root) {
  DDContext().imageRoot = &root;
}

DDSURFACEDATA* DDResolve(DDSURFACEDATA* lpSD) {
  if (!lpSD) return nullptr;
  // A chain of alternates is followed a few steps at most, so a loop cannot hang.
  for (int i = 0; i < 4 && lpSD->alternate; ++i)
    lpSD = lpSD->alternate;
  cDDContext& dd = DDContext();
  // Tested after the alternates, so a chain that ends at BackBuffer is redirected too.
  if (lpSD == &dd.BackBuffer && dd.useVirtualBackBuffer && dd.VirBackBuffer.Exists())
    return &dd.VirBackBuffer;
  return lpSD;
}

DDSURFACEDATA& DDBackBuffer() {
  DDSURFACEDATA& back = DDContext().BackBuffer;
  // An existing buffer is kept, whatever its size.
  if (!back.Exists()) {
    back.image = cPixelImage(640, 480, PIXMAN_x8r8g8b8);
    back.image.Fill(0xFF000000u);
    back.kind = "BackBuffer";
    back.fileName = "E";
    back.width = back.allocWidth = 640;
    back.height = back.allocHeight = 480;
    back.alpha = SurfaceAlpha::Opaque;
  }
  return back;
}

}  // namespace vex
