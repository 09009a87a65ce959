#pragma once
// The pictures the stage scene shows over the play field, cut from the word
// sheet "bmp\Word.bmp", and its hint lines.
#include <string_view>

namespace vex {

struct DDSURFACEDATA;

// The system surface that holds the word sheet.
inline constexpr int kWordSheetSurface = 51;

// A cell of the word sheet.
struct cWordCell {
  int x;
  int y;
  int width;
  int height;
};
inline constexpr cWordCell kWordStageNumber{0, 0, 128, 32};
inline constexpr cWordCell kWordStart{160, 0, 80, 32};
inline constexpr cWordCell kWordReplay{0, 32, 128, 32};
inline constexpr cWordCell kWordClear{0, 64, 128, 32};
inline constexpr cWordCell kWordGameOver{0, 96, 144, 32};
// Digits 0 to 9 side by side on this row, each a square of this size.
inline constexpr int kWordDigitRow = 128;
inline constexpr int kWordDigitSize = 32;
// A faded picture is drawn with a level from this (invisible) down to 0 (plain).
inline constexpr int kWordFadeLevels = 96;

// Draws a cell with its top-left at (x, y), its transparent pixels left out.
void DrawWord(DDSURFACEDATA* dest, const cWordCell& cell, int x, int y, int fadeLevel = 0);
// Draws a number in the sheet's digits, the first at (x, y).
void DrawWordNumber(DDSURFACEDATA* dest, int number, int x, int y);
// Draws a CP932 text in the middle font, centred on the screen, top at y.
void DrawCentredText(DDSURFACEDATA* dest, std::string_view text, int y);

}  // namespace vex
