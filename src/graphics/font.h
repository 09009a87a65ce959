#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/dd_surface.h"
#include "graphics/fast_font.h"
#include "graphics/glyph_source.h"

namespace vex {

// How a font draws: its face, sizes, colour, text-box look and glyph caches.
struct cFontParams {
  std::string faceName;  // one of the face-name list (UTF-8)
  int charWidth = 0;     // 0 = the face's own
  int charHeight = 16;
  int cellWidth = 16;  // character pitch; 0 = proportional text
  int lineHeight = 16;
  std::uint32_t colour = 241;     // palette number of the text
  DDSURFACEDATA* skin = nullptr;  // text-box background image
  int frameThickness = 1;
  std::uint32_t frameColour = 240;   // palette number of the text-box frame
  DDSURFACEDATA* symbols = nullptr;  // pictures for 'a'..'z', one cell each
  bool glyphCaches = false;
  bool direct3D = true;  // cache sheet sizes of the Direct3D device (else DirectDraw)
};

struct cTextSize {
  int width = 0;
  int height = 0;
};

// A screen font: draws CP932 text ("\n" starts a line) in one palette colour on
// a fixed grid of cells onto any surface, straight into the destination.
// Lower-case ASCII letters may be drawn as pictures from a symbol image.
class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Takes the parameters and the glyph source (null: every character is drawn
  // as a box) and makes the glyph caches when enabled. False when a cache
  // cannot be made (traced; the program is asked to close).
  bool Create(const cFontParams& params, std::unique_ptr<cGlyphSource> glyphs);
  void Release();

  // Draws text with its top-left at (x, y). `noSymbols` draws 'a'..'z' as
  // letters even while symbols are on. False without a destination.
  bool PutText(DDSURFACEDATA* dest, int x, int y, std::string_view text, bool noSymbols = false);
  // Width and height of the text block.
  cTextSize MeasureText(std::string_view text);
  // A window box with the text inside at (x + indent, y). A width or height of
  // 0 is the text's own (the width including the indent); x or y of 10000
  // centres the box on the skin.
  bool PutTextBox(DDSURFACEDATA* dest, int x, int y, int width, int height, std::string_view text,
                  int indent = 0);

  // Draws the caches again when their surfaces lost their pixels.
  void RestoreDevice();
  // The strip "0123456789" drawn on the transparent colour, for numbers.
  bool MakeDigitStrip();
  DDSURFACEDATA& DigitStrip() { return digitStrip; }

  void SetSymbols(bool on) { symbolsOn = on; }
  bool Symbols() const { return symbolsOn; }
  // Centres each glyph in its cell (the caches are drawn again to match).
  void SetCentredGlyphs(bool on);
  bool CentredGlyphs() const { return centredGlyphs; }
  // Characters in the full-width glyph cache (0 without caches).
  int CacheCount() const;
  const cFontParams& Params() const { return params; }

  std::unique_ptr<FastFont> m_lpFastFont_Half;
  std::unique_ptr<FastFont> m_lpFastFont_FullAdd;

 private:
  struct Painter;

  const cGlyph& GlyphOf(std::uint16_t code, bool fullWidth);
  void DrawGlyph(Painter& painter, int x, int y, std::uint16_t code, bool fullWidth);
  void DrawCharacter(DDSURFACEDATA* dest, Painter& painter, int x, int y, std::uint16_t code,
                     bool fullWidth);
  void DrawProportional(Painter& painter, int x, int y, std::string_view text);
  void DrawSymbols(DDSURFACEDATA* dest, int x, int y, std::string_view text);
  bool MakeCaches();
  void RenderHalfTable();
  void RenderFullTable();
  void RenderCell(FastFont& cache, int cellX, int cellY, std::uint16_t code, bool fullWidth);
  bool BracketShift() const;

  cFontParams params;
  std::unique_ptr<cGlyphSource> glyphs;
  std::uint32_t colourValue = 0;
  bool symbolsOn = false;
  bool centredGlyphs = false;
  bool created = false;
  cGlyph halfPlaceholder;
  cGlyph fullPlaceholder;
  DDSURFACEDATA digitStrip;
};

// printf-style forms: the format and the text are CP932 (data text is passed
// as a "%s" argument, never as the format).
bool PutTextf(Font& font, DDSURFACEDATA* dest, int x, int y, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
bool PutTextBoxf(Font& font, DDSURFACEDATA* dest, int x, int y, int width, int height,
                 const char* format, ...) __attribute__((format(printf, 7, 8)));

// Characters of a text, a double-byte character counting one and "\n" none.
int CountCells(std::string_view text);
// Bytes up to the first "\n" or the end.
int LineLength(std::string_view text);

// A program text (UTF-8 in the source) in CP932 for drawing; characters CP932
// lacks become '?'. Convert once and keep the result.
std::string Cp932Text(std::string_view utf8);

// Copies the skin's top-left width x height part to (x, y) with the
// transparent colour and frames it `thickness` pixels outside the box.
void DDDrawWindowBox(DDSURFACEDATA* dest, int x, int y, int width, int height, DDSURFACEDATA* skin,
                     int thickness, std::uint32_t frameColour);
// The four edges of the rectangle, `thickness` pixels wide, in one draw batch.
void DDFrameRect(DDSURFACEDATA* dest, int x, int y, int width, int height, int thickness,
                 std::uint32_t palNum);

}  // namespace vex
