#pragma once
#include <array>
#include <cstdint>

#include "graphics/font.h"
#include "graphics/font_faces.h"

namespace vex {

// The three screen fonts every scene draws with.
inline constexpr int FONT_SMALL = 0;   // the 10-pixel font
inline constexpr int FONT_MIDDLE = 1;  // the 16-pixel font
inline constexpr int FONT_LARGE = 2;   // the 32-pixel font
inline constexpr int kScreenFontCount = 3;

// Glyph-cache modes of the parameter rows.
inline constexpr int FONTCACHE_OFF = 0;
inline constexpr int FONTCACHE_ON = 1;
inline constexpr int FONTCACHE_SETTING = 2;  // as System.ini says for the device in use

// One screen font's parameter row; images are system surface rows.
struct cScreenFontRow {
  int charWidth;
  int charHeight;
  int cellWidth;
  int lineHeight;
  std::uint32_t colour;
  int skinRow;
  int frameThickness;
  std::uint32_t frameColour;
  int symbolRow;
  int cacheMode;
};
extern const std::array<cScreenFontRow, kScreenFontCount> kScreenFontTable;

// What the fonts are made from: the system data's font fields and the
// System.ini font-cache settings (defaults: those of a new project).
struct cScreenFontSettings {
  int fontFace = kDefaultFontFace;
  int fontFlagMiddle = 0;  // the 16-pixel font draws 'a'..'z' as symbol pictures
  int fontFlagSmall = 0;   // the 16-pixel font centres its glyphs
  int d3dFontCache = 0;
  int ddFontCache = 1;
  bool direct3D = true;  // the accelerated device is in use
};

// Makes the three fonts and their digit strips in the face `fontFace`
// selects. False when a font cannot be made (the program is asked to close).
bool CreateScreenFonts(const cScreenFontSettings& settings);
void ReleaseScreenFonts();
// Draws lost glyph caches again.
void RestoreScreenFonts();
// A screen font; a bad index is a checked-access fault.
Font& ScreenFont(int index);

}  // namespace vex
