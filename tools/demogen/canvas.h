#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "demogen/palette.h"

namespace vex::demo {

struct Point {
  int x = 0;
  int y = 0;
};

// An 8-bit image in the demo palette, top row first, drawn with a few
// primitives. Everything clips at the edges; index 0 is transparent.
class cCanvas {
 public:
  cCanvas(int width, int height, std::uint8_t fill = kClear);

  int Width() const { return width; }
  int Height() const { return height; }
  std::uint8_t At(int x, int y) const;
  const std::vector<std::uint8_t>& Pixels() const { return pixels; }

  void Put(int x, int y, std::uint8_t c);
  void Fill(int x, int y, int w, int h, std::uint8_t c);
  void Frame(int x, int y, int w, int h, std::uint8_t c);
  // A filled rectangle with an ink outline, a lit top-left and a shaded
  // bottom-right edge.
  void Box(int x, int y, int w, int h, Ramp ramp);
  // The ellipse inscribed in the box.
  void Ellipse(int x, int y, int w, int h, std::uint8_t c);
  // An ink-outlined ellipse with a highlight towards the top left.
  void Ball(int x, int y, int w, int h, Ramp ramp);
  void Line(int x0, int y0, int x1, int y1, std::uint8_t c);
  void Polygon(const std::vector<Point>& corners, std::uint8_t c);
  // Vertical bands of the given colours over the rectangle.
  void Gradient(int x, int y, int w, int h, const std::vector<std::uint8_t>& bands);

  // 5x7 capitals, digits and a few signs; `scale` enlarges each dot. With an
  // outline colour each glyph gets a one-dot border; `pitch` 0 is the font's
  // own (6 dots times the scale).
  void Text(int x, int y, std::string_view text, std::uint8_t c, int scale = 1,
            std::uint8_t outline = kClear, int pitch = 0);
  static int TextWidth(std::string_view text, int scale = 1);

  // Copies the source rectangle, skipping transparent pixels; `scale` enlarges,
  // `mirror` flips left to right.
  void Blit(const cCanvas& src, int sx, int sy, int w, int h, int dx, int dy, int scale = 1,
            bool mirror = false);
  // Halves the source rectangle: each 2x2 block takes its first opaque pixel.
  void Shrink(const cCanvas& src, int sx, int sy, int w, int h, int dx, int dy);

 private:
  void Glyph(int x, int y, char ch, std::uint8_t c, int scale);

  int width;
  int height;
  std::vector<std::uint8_t> pixels;
};

}  // namespace vex::demo
