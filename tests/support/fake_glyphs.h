#pragma once
#include <cstdint>
#include <map>

#include "graphics/dd_surface.h"
#include "graphics/glyph_source.h"

namespace vex::test {

// A rasteriser with known shapes: every character is a box with its
// top-left at the drawing origin, half the height wide for single-byte and
// half-width characters, the full height wide otherwise. Coverage varies per
// character and pixel (never 0) so that different characters differ; spaces
// are empty.
class cFakeGlyphs : public cGlyphSource {
 public:
  explicit cFakeGlyphs(int height) : height(height) {}
  const cGlyph* Glyph(char32_t ch) override;
  int Height() const override { return height; }

 private:
  int height;
  std::map<char32_t, cGlyph> glyphs;
};

// Pixels of a surface that differ from `background` inside [x0, x1) x [y0, y1):
// their count and bounding box.
struct cInkBox {
  int count = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool operator==(const cInkBox&) const = default;
};
cInkBox FindInk(const DDSURFACEDATA& sd, int x0, int y0, int x1, int y1,
                std::uint32_t background = 0);
// The whole surface.
cInkBox FindInk(const DDSURFACEDATA& sd, std::uint32_t background = 0);

// An opaque surface like the back buffer, filled with `argb`.
void MakeScreenSurface(DDSURFACEDATA& sd, int width, int height, std::uint32_t argb);
// True when both surfaces hold the same pixels.
bool SamePixels(const DDSURFACEDATA& a, const DDSURFACEDATA& b);

}  // namespace vex::test
