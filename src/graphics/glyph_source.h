#pragma once
#include <cstdint>
#include <vector>

namespace vex {

// One character's picture: the coverage (0..255) of a width x height box
// whose top-left lies (left, top) from the character's drawing origin (the
// top-left of its place on the text line; the baseline is the face's ascent
// below it).
struct cGlyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;
};

// Where a font's glyphs come from: a rasteriser at one pixel size.
class cGlyphSource {
 public:
  virtual ~cGlyphSource() = default;
  // The glyph of a Unicode character, or nullptr when the face has none. The
  // pointer stays valid while the source lives.
  virtual const cGlyph* Glyph(char32_t ch) = 0;
  // The character height the source renders at (its pixel size).
  virtual int Height() const = 0;
};

// The box drawn for bytes that are no character and characters no face
// holds: an outline of a half or a full cell of the given character height.
cGlyph PlaceholderGlyph(int height, bool fullWidth);

}  // namespace vex
