/*
 * Builds the outline box shown in place of a glyph, one pixel inside its cell.
 */
#include "graphics/glyph_source.h"

#include <algorithm>

namespace vex {

cGlyph PlaceholderGlyph(int height, bool fullWidth) {
  cGlyph g;
  // At least 3, so the box keeps one row. Height 16 gives a half cell an advance of 8 and a 6 x 14
  // box.
  const int h = std::max(height, 3);
  g.advance = fullWidth ? h : (h + 1) / 2;
  g.left = 1;
  g.top = 1;
  g.width = std::max(g.advance - 2, 1);
  g.height = h - 2;
  g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
  for (int yy = 0; yy < g.height; ++yy) {
    for (int xx = 0; xx < g.width; ++xx) {
      const bool edge = xx == 0 || yy == 0 || xx == g.width - 1 || yy == g.height - 1;
      if (edge) g.coverage[static_cast<std::size_t>(yy) * g.width + xx] = 255;
    }
  }
  return g;
}

}  // namespace vex
