#pragma once
// Screen effects: the finished picture of the stage drawn again through a
// distortion (moved, shaken, cut, waved, turned, zoomed, seen through a lens).
#include <cstdint>

#include "graphics/pixel_image.h"

namespace vex {

enum ScreenEffectKind : std::int32_t {
  kScreenMove = 1,
  kScreenShakeX = 2,
  kScreenShakeY = 3,
  kScreenSplitRows = 4,
  kScreenSplitColumns = 5,
  kScreenWaveRows = 6,
  kScreenWaveColumns = 7,
  kScreenBlink = 8,
  kScreenRotate = 9,
  kScreenCircle = 10,
  kScreenZoom = 11,
  kScreenLens = 12,
  kScreenMosaic = 13,
};

// One frame of a running screen effect.
struct cScreenEffectFrame {
  std::int32_t kind = 0;
  std::int32_t value = 0;   // the running value of this frame
  std::int32_t value2 = 0;  // the second running value (moving: y)
  std::int32_t frames = 1;  // of one pass
  std::int32_t elapsed = 0;
  // The effect's own settings: shake width and count, split count, waves
  // and band, blink interval, circle band, lens radius.
  std::int32_t setting1 = 0;
  std::int32_t setting2 = 0;
  // The point circles and lenses centre on and zooms keep in view.
  std::int32_t pointX = 320, pointY = 240;
};

// The shake's offset after `elapsed` frames: it runs between +width and
// -width, `count` times there and back over `frames`.
std::int32_t ShakeOffset(std::int32_t width, std::int32_t count, std::int32_t frames,
                         std::int32_t elapsed);

// Draws `work` (a copy of the finished screen) onto `dest` of the same size
// through the effect; what the effect leaves uncovered becomes `fill`. False
// when the frame shows nothing of the stage (a blink's dark phase).
bool DrawScreenEffect(const cScreenEffectFrame& fx, const cPixelImage& work, cPixelImage& dest,
                      std::uint32_t fill);

// The effect routines, also used on single pictures.
void FxSplit(const cPixelImage& src, cPixelImage& dest, int n, int v, bool columns);
void FxWave(const cPixelImage& src, cPixelImage& dest, int waves, int amplitude, int phase,
            int band, bool columns);
void FxRotate(const cPixelImage& src, cPixelImage& dest, int centreX, int centreY, double angleDeg);
void FxCircle(const cPixelImage& src, cPixelImage& dest, int cx, int cy, int rx, int ry, int radius,
              int band);
void FxLens(const cPixelImage& src, cPixelImage& dest, int cx, int cy, int radius, int distance);
void FxMosaic(const cPixelImage& src, cPixelImage& dest, int n);
// Box blur: every dot the mean of the box -rx..rx-1 by -ry..ry-1 around it
// (cut at the picture's edges); `src` and `dest` are different pictures.
void FxBlur(const cPixelImage& src, cPixelImage& dest, int rx, int ry);

}  // namespace vex
