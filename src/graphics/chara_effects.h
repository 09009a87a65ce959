#pragma once
// Character effects: one character's picture drawn burst, cut, waved,
// blinking, turned, in a circle, zoomed, through a lens, coloured, half
// seen, in blocks or blurred.
#include <cstdint>

#include "graphics/pixel_image.h"

namespace vex {

enum CharaEffectKind : std::int32_t {
  kCharaBurst = 1,
  kCharaSplitRows = 2,
  kCharaSplitColumns = 3,
  kCharaWaveRows = 4,
  kCharaWaveColumns = 5,
  kCharaBlink = 6,
  kCharaRotateA = 7,
  kCharaRotateB = 8,
  kCharaCardTurn = 9,
  kCharaCircle = 10,
  kCharaZoom = 11,
  kCharaLens = 12,
  kCharaColourChange = 13,
  kCharaTranslucent = 14,
  kCharaMosaic = 15,
  kCharaBlur = 16,
};

// One frame of a running character effect.
struct cCharaEffectFrame {
  std::int32_t kind = 0;
  std::int32_t value = 0;  // the running value of this frame
  std::int32_t elapsed = 0;
  // The effect's own settings: split count, waves and band, blink
  // interval, circle band, lens radius, colour (0xRRGGBB).
  std::int32_t setting1 = 0;
  std::int32_t setting2 = 0;
  std::uint32_t colour = 0;
};

// Draws `cell` (a character's picture at its drawn size, transparent where
// it has no colour) with its top-left at (x, y) of `dest` through the effect.
void DrawCharaEffect(const cCharaEffectFrame& fx, const cPixelImage& cell, cPixelImage& dest, int x,
                     int y);

}  // namespace vex
