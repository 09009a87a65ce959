#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "graphics/font_faces.h"
#include "graphics/glyph_source.h"

namespace vex {

// Glyphs rasterised by FreeType from one font file at one pixel size, each
// rendered once and kept (the device font kept its glyphs the same way).
class cFreeTypeGlyphs : public cGlyphSource {
 public:
  // Opens the file at pixel height `height`; `width` 0 keeps the face's own
  // proportions, else it is the average (half-width) character width. Null
  // when the file cannot be used (reported).
  static std::unique_ptr<cFreeTypeGlyphs> Open(const cFontFile& file, int height, int width);
  ~cFreeTypeGlyphs() override;

  const cGlyph* Glyph(char32_t ch) override;
  int Height() const override { return height; }
  // Pixels from the top of a line to the baseline.
  int Ascent() const { return ascent; }

 private:
  struct Library;
  cFreeTypeGlyphs() = default;

  std::unique_ptr<Library> library;
  int height = 0;
  int ascent = 0;
  // Characters already asked for; null for a character the face lacks.
  std::unordered_map<char32_t, std::unique_ptr<cGlyph>> glyphs;
};

}  // namespace vex
