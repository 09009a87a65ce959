/*
 * Supplies made-up glyphs and the means to examine what was drawn with them. A glyph is built on
 * its first request and kept, so later requests give the same one. MakeScreenSurface prepares a
 * surface to draw on, FindInk measures where a surface differs from the background, and SamePixels
 * compares two whole surfaces.
 */
#include "support/fake_glyphs.h"

#include <algorithm>
#include <climits>

namespace vex::test {

const cGlyph* cFakeGlyphs::Glyph(char32_t ch) {
  auto found = glyphs.find(ch);
  if (found != glyphs.end()) return &found->second;
  cGlyph g;
  const bool half = ch < 0x100 || (ch >= 0xFF61 && ch <= 0xFF9F);
  g.advance = half ? height / 2 : height;
  if (ch != U' ' && ch != U'\u3000') {
    g.width = g.advance;
    g.height = height;
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    // The remainder is 0 to 191, so coverage stays within 64 to 255. For 'A', 65 * 31 = 2015
    // leaves 95 at (0, 0), giving 159.
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        g.coverage[static_cast<std::size_t>(y) * g.width + x] =
            static_cast<std::uint8_t>(64 + (ch * 31 + static_cast<char32_t>(x * 7 + y * 13)) % 192);
  }
  // Map entries do not move when others are added, so returned pointers stay valid as long as this
  // object lives.
  return &glyphs.emplace(ch, std::move(g)).first->second;
}

cInkBox FindInk(const DDSURFACEDATA& sd, int x0, int y0, int x1, int y1, std::uint32_t background) {
  cInkBox box;
  box.x0 = box.y0 = INT_MAX;
  box.x1 = box.y1 = INT_MIN;
  const bool opaque = sd.Opaque();
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, sd.image.Width());
  y1 = std::min(y1, sd.image.Height());
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* row = sd.image.Row(y);
    for (int x = x0; x < x1; ++x) {
      // The top byte of an opaque surface's pixels does not count, so it is masked on both sides.
      const std::uint32_t p = opaque ? row[x] & 0xFFFFFFu : row[x];
      const std::uint32_t b = opaque ? background & 0xFFFFFFu : background;
      if (p == b) continue;
      ++box.count;
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x + 1);
      box.y1 = std::max(box.y1, y + 1);
    }
  }
  // Replaces the INT_MAX and INT_MIN starting values when nothing was found.
  if (box.count == 0) box = cInkBox{};
  return box;
}

cInkBox FindInk(const DDSURFACEDATA& sd, std::uint32_t background) {
  return FindInk(sd, 0, 0, sd.image.Width(), sd.image.Height(), background);
}

void MakeScreenSurface(DDSURFACEDATA& sd, int width, int height, std::uint32_t argb) {
  DDReleaseSurface(&sd);
  sd.image = cPixelImage(width, height, PIXMAN_x8r8g8b8);
  sd.image.Fill(argb);
  sd.kind = "Screen";
  sd.fileName = "E";
  sd.width = sd.allocWidth = width;
  sd.height = sd.allocHeight = height;
  sd.alpha = SurfaceAlpha::Opaque;
}

bool SamePixels(const DDSURFACEDATA& a, const DDSURFACEDATA& b) {
  if (a.image.Width() != b.image.Width() || a.image.Height() != b.image.Height()) return false;
  for (int y = 0; y < a.image.Height(); ++y)
    if (!std::equal(a.image.Row(y), a.image.Row(y) + a.image.Width(), b.image.Row(y))) return false;
  return true;
}

}  // namespace vex::test
