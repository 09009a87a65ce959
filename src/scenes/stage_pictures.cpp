/*
 * Draws word-sheet pictures, numbers and centred hint lines onto a surface. DrawWordNumber goes
 * through DrawWord digit by digit; DrawWord copies plainly at fade level 0 and otherwise draws
 * with a diffuse alpha, resetting that drawing state afterwards.
 */
#include "scenes/stage_pictures.h"

#include <algorithm>
#include <string>

#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/screen_fonts.h"
#include "graphics/system_surfaces.h"

namespace vex {

namespace {
constexpr int kScreenCentreX = 320;
}  // namespace

void DrawWord(DDSURFACEDATA* dest, const cWordCell& cell, int x, int y, int fadeLevel) {
  DDSURFACEDATA* sheet = &DDSystemSurface(kWordSheetSurface);
  fadeLevel = std::clamp(fadeLevel, 0, kWordFadeLevels);
  if (fadeLevel == 0) {
    DDBlt(dest, x, y, cell.width, cell.height, sheet, cell.x, cell.y, 1);
    return;
  }
  // Level 48 gives 255 * 48 / 96 = 127, and level 96 gives 0.
  const auto alpha =
      static_cast<std::uint32_t>(255 * (kWordFadeLevels - fadeLevel) / kWordFadeLevels);
  DDSetAlphaOp(D3DTOP_MODULATE);
  DDSetDiffuse(alpha << 24 | 0xFFFFFFu);
  DDBltEx(dest, x, y, cell.width, cell.height, sheet, cell.x, cell.y, cell.width, cell.height, 1);
  DDResetDiffuse();
  DDResetAlphaOp();
}

// Negative numbers are drawn as 0; digit 7 is cut from the sheet at x = 7 * 32 = 224.
void DrawWordNumber(DDSURFACEDATA* dest, int number, int x, int y) {
  const std::string digits = std::to_string(std::max(number, 0));
  for (const char digit : digits) {
    const cWordCell cell{(digit - '0') * kWordDigitSize, kWordDigitRow, kWordDigitSize,
                         kWordDigitSize};
    DrawWord(dest, cell, x, y);
    x += kWordDigitSize;
  }
}

void DrawCentredText(DDSURFACEDATA* dest, std::string_view text, int y) {
  Font& font = ScreenFont(FONT_MIDDLE);
  font.PutText(dest, kScreenCentreX - font.MeasureText(text).width / 2, y, text);
}

}  // namespace vex
