/*
 * Builds the three screen fonts and hands them out by index from one static array.
 * CreateScreenFonts drops the old fonts, resolves the chosen face to a font file, then joins each
 * table row with the window skin and symbol records of the system surface table to create a font.
 * The symbol and centring flags and the digit strips follow once all three exist.
 */
#include "graphics/screen_fonts.h"

#include "core/checked.h"
#include "core/report_log.h"
#include "graphics/freetype_glyphs.h"
#include "graphics/system_surfaces.h"

namespace vex {

namespace {

constexpr int kWindowSkinRow = 45;
constexpr int kSymbolRow = 50;

// Being local to the function, the array is built on first use, so it doesn't depend on the order
// in which source files initialise their globals.
std::array<Font, kScreenFontCount>& Fonts() {
  static std::array<Font, kScreenFontCount> fonts;
  return fonts;
}

}  // namespace

// clang-format off
const std::array<cScreenFontRow, kScreenFontCount> kScreenFontTable = {{
  // width height cell line colour skin          frame  frame colour symbols     cache
  {0,      9,    10,  10,  241,   kWindowSkinRow, 1,    240,         kSymbolRow, FONTCACHE_SETTING},
  {0,      16,   16,  16,  241,   kWindowSkinRow, 1,    240,         kSymbolRow, FONTCACHE_SETTING},
  {0,      30,   32,  32,  241,   kWindowSkinRow, 1,    240,         kSymbolRow, FONTCACHE_OFF},
}};
// clang-format on

bool CreateScreenFonts(const cScreenFontSettings& settings) {
  ReleaseScreenFonts();
  const std::string_view face = FontFaceName(settings.fontFace);
  if (settings.fontFace < 0 || settings.fontFace >= kFontFaceCount)
    Report("Font : face %d is not in the list; using %d", settings.fontFace, 0);
  const cFontFile file = FindFontFile(face);
  Report("Font : %.*s = %s (%s)", static_cast<int>(face.size()), face.data(), file.family.c_str(),
         file.path.c_str());
  // Only rows marked FONTCACHE_SETTING follow this value; the 32-pixel row is FONTCACHE_OFF and
  // stays uncached whatever the settings say.
  const bool cacheSetting = (settings.direct3D ? settings.d3dFontCache : settings.ddFontCache) != 0;
  for (int i = 0; i < kScreenFontCount; ++i) {
    const cScreenFontRow& row = kScreenFontTable[static_cast<std::size_t>(i)];
    cFontParams p;
    p.faceName = std::string(face);
    p.charWidth = row.charWidth;
    p.charHeight = row.charHeight;
    p.cellWidth = row.cellWidth;
    p.lineHeight = row.lineHeight;
    p.colour = row.colour;
    p.skin = &DDSystemSurface(row.skinRow);
    p.frameThickness = row.frameThickness;
    p.frameColour = row.frameColour;
    p.symbols = &DDSystemSurface(row.symbolRow);
    p.glyphCaches = row.cacheMode == FONTCACHE_SETTING ? cacheSetting : row.cacheMode != 0;
    p.direct3D = settings.direct3D;
    Font& font = ScreenFont(i);
    // A failure stops here and leaves the fonts made before it in place until the next release.
    if (!font.Create(p, cFreeTypeGlyphs::Open(file, row.charHeight, row.charWidth))) return false;
  }
  ScreenFont(FONT_SMALL).SetSymbols(false);
  ScreenFont(FONT_LARGE).SetSymbols(false);
  ScreenFont(FONT_MIDDLE).SetSymbols(settings.fontFlagMiddle != 0);
  ScreenFont(FONT_MIDDLE).SetCentredGlyphs(settings.fontFlagSmall != 0);
  for (int i = 0; i < kScreenFontCount; ++i)
    ScreenFont(i).MakeDigitStrip();
  return true;
}

void ReleaseScreenFonts() {
  for (Font& font : Fonts())
    font.Release();
}

void RestoreScreenFonts() {
  for (Font& font : Fonts())
    font.RestoreDevice();
}

Font& ScreenFont(int index) {
  if (index < 0 || index >= kScreenFontCount) {
    // After the report the index falls back to 0, so index 3 yields the small font and the
    // reference stays within the array.
    ReportAccessFault(detail::FormatAccessFault('V', index, kScreenFontCount, sizeof(Font)));
    index = 0;
  }
  return Fonts()[static_cast<std::size_t>(index)];
}

}  // namespace vex
