#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "graphics/dd_draw.h"

namespace vex {

namespace {

constexpr double kDegToRad = 0.017453292519943278;

// Darkens the back buffer to the brightness sin(angle).
void DrawFadeStep(int angle) {
  const int alpha = 255 - TruncToInt(255.0 * std::sin(angle * kDegToRad));
  DDChangeColor(&DDBackBuffer(), 0, 0, 640, 480, alpha, 0, 0, 0);
}

// One call of a fade from `start` to `end` degrees. The call that draws the
// end angle marks the fade done; the next call reports it and rearms.
bool FadeStep(DDFadeState& state, int start, int end, int step, bool restart) {
  if (restart) state = {start, false};
  if (state.done) {
    DrawFadeStep(end);
    state = {start, false};
    return true;
  }
  DrawFadeStep(state.angle);
  if (state.angle == end) {
    state.done = true;
    return false;
  }
  step = std::max(step, 1);
  state.angle = end < start ? std::max(state.angle - step, end) : std::min(state.angle + step, end);
  return false;
}

}  // namespace

bool DDFadeOut(DDPALETTE* /*activePalette*/, int /*first*/, int /*last*/, int /*red*/,
               int /*green*/, int /*blue*/, int step, const DDPALETTE* /*sourcePalette*/,
               bool restart) {
  return FadeStep(DDContext().fadeOut, 90, 0, step, restart);
}

bool DDFadeIn(DDPALETTE* /*activePalette*/, int /*first*/, int /*last*/, int /*red*/, int /*green*/,
              int /*blue*/, int step, const DDPALETTE* /*sourcePalette*/, bool restart) {
  return FadeStep(DDContext().fadeIn, 0, 90, step, restart);
}

void DDUpdateFlashColors() {
  cDDContext& dd = DDContext();
  dd.flash.Update(dd.flashSpeed);
}

const DDFLASHSTYLE& DDFlashStyle(int kind) {
  return DDContext().flash.Style(kind);
}

void DDBeginBatch(bool /*sort*/) {
  cDDContext& dd = DDContext();
  if (dd.batchDepth < 100) ++dd.batchDepth;
  dd.batchEnabled = true;
}

void DDEnableBatch() {
  DDContext().batchEnabled = DDContext().batchDepth > 0;
}

void DDDisableBatch() {
  DDContext().batchEnabled = false;
}

void DDRegisterBatchSurface(DDSURFACEDATA* /*lpSD*/) {}

void DDRegisterBatchCell(DDSURFACEDATA* /*lpSD*/, int /*cellX*/, int /*cellY*/) {}

void DDEndBatch() {
  cDDContext& dd = DDContext();
  if (dd.batchDepth > 0) --dd.batchDepth;
  dd.batchEnabled = dd.batchDepth > 0;
}

}  // namespace vex
