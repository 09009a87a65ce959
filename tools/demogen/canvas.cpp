/*
 * Paints shapes and text into an image of palette indices. Put and Fill do the clipped writing,
 * and the other drawing methods end in one of them, so coordinates may lie partly or wholly off
 * the canvas. Text goes through Glyph, which looks up a dot pattern and fills one square per dot;
 * Blit and Shrink read their source through At, which answers kClear outside the image. Nothing is
 * blended: a later call overwrites an earlier one, so the composed shapes depend on their drawing
 * order.
 */
#include "demogen/canvas.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vex::demo {

namespace {

// In a row, 0x10 is the leftmost dot and 0x01 the rightmost: the first row of 'A', 0x0E, sets the
// three middle dots.
struct GlyphRows {
  char ch;
  std::array<std::uint8_t, 7> rows;  // 5 dots each, high bit on the left
};

// clang-format off
constexpr GlyphRows kFont[] = {
  {'A', {0x0E,0x11,0x11,0x1F,0x11,0x11,0x11}}, {'B', {0x1E,0x11,0x11,0x1E,0x11,0x11,0x1E}},
  {'C', {0x0E,0x11,0x10,0x10,0x10,0x11,0x0E}}, {'D', {0x1E,0x11,0x11,0x11,0x11,0x11,0x1E}},
  {'E', {0x1F,0x10,0x10,0x1E,0x10,0x10,0x1F}}, {'F', {0x1F,0x10,0x10,0x1E,0x10,0x10,0x10}},
  {'G', {0x0E,0x11,0x10,0x17,0x11,0x11,0x0F}}, {'H', {0x11,0x11,0x11,0x1F,0x11,0x11,0x11}},
  {'I', {0x0E,0x04,0x04,0x04,0x04,0x04,0x0E}}, {'J', {0x07,0x02,0x02,0x02,0x02,0x12,0x0C}},
  {'K', {0x11,0x12,0x14,0x18,0x14,0x12,0x11}}, {'L', {0x10,0x10,0x10,0x10,0x10,0x10,0x1F}},
  {'M', {0x11,0x1B,0x15,0x15,0x11,0x11,0x11}}, {'N', {0x11,0x11,0x19,0x15,0x13,0x11,0x11}},
  {'O', {0x0E,0x11,0x11,0x11,0x11,0x11,0x0E}}, {'P', {0x1E,0x11,0x11,0x1E,0x10,0x10,0x10}},
  {'Q', {0x0E,0x11,0x11,0x11,0x15,0x12,0x0D}}, {'R', {0x1E,0x11,0x11,0x1E,0x14,0x12,0x11}},
  {'S', {0x0F,0x10,0x10,0x0E,0x01,0x01,0x1E}}, {'T', {0x1F,0x04,0x04,0x04,0x04,0x04,0x04}},
  {'U', {0x11,0x11,0x11,0x11,0x11,0x11,0x0E}}, {'V', {0x11,0x11,0x11,0x11,0x11,0x0A,0x04}},
  {'W', {0x11,0x11,0x11,0x15,0x15,0x15,0x0A}}, {'X', {0x11,0x11,0x0A,0x04,0x0A,0x11,0x11}},
  {'Y', {0x11,0x11,0x0A,0x04,0x04,0x04,0x04}}, {'Z', {0x1F,0x01,0x02,0x04,0x08,0x10,0x1F}},
  {'0', {0x0E,0x11,0x13,0x15,0x19,0x11,0x0E}}, {'1', {0x04,0x0C,0x04,0x04,0x04,0x04,0x0E}},
  {'2', {0x0E,0x11,0x01,0x02,0x04,0x08,0x1F}}, {'3', {0x1F,0x02,0x04,0x02,0x01,0x11,0x0E}},
  {'4', {0x02,0x06,0x0A,0x12,0x1F,0x02,0x02}}, {'5', {0x1F,0x10,0x1E,0x01,0x01,0x11,0x0E}},
  {'6', {0x06,0x08,0x10,0x1E,0x11,0x11,0x0E}}, {'7', {0x1F,0x01,0x02,0x04,0x08,0x08,0x08}},
  {'8', {0x0E,0x11,0x11,0x0E,0x11,0x11,0x0E}}, {'9', {0x0E,0x11,0x11,0x0F,0x01,0x02,0x0C}},
  {'!', {0x04,0x04,0x04,0x04,0x04,0x00,0x04}}, {'?', {0x0E,0x11,0x01,0x02,0x04,0x00,0x04}},
  {'.', {0x00,0x00,0x00,0x00,0x00,0x0C,0x0C}}, {'-', {0x00,0x00,0x00,0x1F,0x00,0x00,0x00}},
  {':', {0x00,0x0C,0x0C,0x00,0x0C,0x0C,0x00}}, {'/', {0x01,0x01,0x02,0x04,0x08,0x10,0x10}},
  {'+', {0x00,0x04,0x04,0x1F,0x04,0x04,0x00}}, {'*', {0x00,0x11,0x0A,0x04,0x0A,0x11,0x00}},
};
// clang-format on

const GlyphRows* FindGlyph(char ch) {
  // A linear search with exact match; lower-case letters and the space have no entry and give
  // null.
  for (const GlyphRows& g : kFont)
    if (g.ch == ch) return &g;
  return nullptr;
}

}  // namespace

// The size is multiplied as size_t, so neither side may be negative.
cCanvas::cCanvas(int w, int h, std::uint8_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

std::uint8_t cCanvas::At(int x, int y) const {
  // Blit and Shrink may therefore read past the source's edge and find only transparent pixels
  // there.
  if (x < 0 || y < 0 || x >= width || y >= height) return kClear;
  return pixels[static_cast<std::size_t>(y) * width + x];
}

void cCanvas::Put(int x, int y, std::uint8_t c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<std::size_t>(y) * width + x] = c;
}

void cCanvas::Fill(int x, int y, int w, int h, std::uint8_t c) {
  // Clipping the ranges first keeps every index valid: x = -2 with w = 5 writes columns 0 to 2. A
  // zero or negative size writes nothing, which Box needs when its inner edges vanish.
  for (int j = std::max(y, 0); j < std::min(y + h, height); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, width); ++i)
      pixels[static_cast<std::size_t>(j) * width + i] = c;
}

// Needs w and h of at least 1, since the one-dot edges are drawn whatever the other size is.
void cCanvas::Frame(int x, int y, int w, int h, std::uint8_t c) {
  Fill(x, y, w, 1, c);
  Fill(x, y + h - 1, w, 1, c);
  Fill(x, y, 1, h, c);
  Fill(x + w - 1, y, 1, h, c);
}

// The order settles the corners: the dark bottom row goes over the foot of the lit left column,
// while the right column starts at y + 2 and leaves the lit top row whole. The ink frame comes
// last, on the outermost dots.
void cCanvas::Box(int x, int y, int w, int h, Ramp ramp) {
  Fill(x, y, w, h, Shade(ramp, 4));
  Fill(x + 1, y + 1, w - 2, 1, Shade(ramp, 6));
  Fill(x + 1, y + 1, 1, h - 2, Shade(ramp, 6));
  Fill(x + 1, y + h - 2, w - 2, 1, Shade(ramp, 2));
  Fill(x + w - 2, y + 2, 1, h - 3, Shade(ramp, 2));
  Frame(x, y, w, h, kInk);
}

void cCanvas::Ellipse(int x, int y, int w, int h, std::uint8_t c) {
  if (w <= 0 || h <= 0) return;
  // In half-dot units, so that even sizes stay symmetric.
  const long long rx = w, ry = h;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const long long dx = 2 * i + 1 - rx, dy = 2 * j + 1 - ry;
      // The ellipse equation without division. In a 4x4 box the offsets are -3, -1, 1 and 3 and
      // the limit is dx² + dy² <= 16, so the corners (9 + 9) drop out and their neighbours (9 + 1)
      // stay. The products need 64 bits: a 256x256 box already reaches 2^32.
      if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) Put(x + i, y + j, c);
    }
}

// Each ellipse covers part of the one before. The shade 4 body is one dot smaller than shade 3,
// which leaves a darker rim at the bottom right. Below a size of 4 the highlight is 0 dots wide or
// high and Ellipse skips it.
void cCanvas::Ball(int x, int y, int w, int h, Ramp ramp) {
  Ellipse(x, y, w, h, kInk);
  Ellipse(x + 1, y + 1, w - 2, h - 2, Shade(ramp, 3));
  Ellipse(x + 1, y + 1, w - 3, h - 3, Shade(ramp, 4));
  Ellipse(x + w / 5 + 1, y + h / 5 + 1, w / 4, h / 4, Shade(ramp, 7));
}

// Bresenham's line, both ends included; dy is kept negative so one error term serves both axes.
// From (0,0) to (3,1) it puts (0,0), (1,0), (2,1) and (3,1).
void cCanvas::Line(int x0, int y0, int x1, int y1, std::uint8_t c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Put(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    // Taken once before either step, so that both tests see the same error; when both pass, the
    // move is diagonal.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void cCanvas::Polygon(const std::vector<Point>& corners, std::uint8_t c) {
  if (corners.size() < 3) return;
  int top = corners[0].y, bottom = corners[0].y;
  for (const Point& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Even-odd scanlines through pixel centres.
  for (int y = top; y <= bottom; ++y) {
    std::vector<int> xs;
    // Doubled, a pixel centre is odd and a corner even, so a scanline never passes exactly through
    // a corner.
    const int cy2 = 2 * y + 1;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i], b = corners[(i + 1) % corners.size()];
      const int ay2 = 2 * a.y, by2 = 2 * b.y;
      // Skips edges with both ends on one side of the scanline. Horizontal edges are among them,
      // so the division below never has a zero divisor.
      if ((ay2 <= cy2) == (by2 <= cy2)) continue;
      xs.push_back(a.x + (b.x - a.x) * (cy2 - ay2) / (by2 - ay2));
    }
    std::sort(xs.begin(), xs.end());
    // A closed outline crosses a scanline an even number of times, so sorted crossings pair up as
    // entry and exit. The + 1 includes the exit column: crossings at 0 and 4 fill five dots.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      Fill(xs[i], y, xs[i + 1] - xs[i] + 1, 1, c);
  }
}

// Row j takes band j * n / h: 10 rows over 3 bands split into 4, 3 and 3. `bands` must not be
// empty when h is positive.
void cCanvas::Gradient(int x, int y, int w, int h, const std::vector<std::uint8_t>& bands) {
  const int n = static_cast<int>(bands.size());
  for (int j = 0; j < h; ++j)
    Fill(x, y + j, w, 1, bands[static_cast<std::size_t>(j * n / h)]);
}

void cCanvas::Glyph(int x, int y, char ch, std::uint8_t c, int scale) {
  const GlyphRows* g = FindGlyph(ch);
  // An unknown character draws nothing, but Text still advances by one pitch, which is how spaces
  // work.
  if (!g) return;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 5; ++col)
      if (g->rows[static_cast<std::size_t>(row)] & (0x10 >> col))
        Fill(x + col * scale, y + row * scale, scale, scale, c);
}

void cCanvas::Text(int x, int y, std::string_view text, std::uint8_t c, int scale,
                   std::uint8_t outline, int pitch) {
  if (pitch <= 0) pitch = 6 * scale;
  // The outline of the whole text is drawn before any letter's body, so no border covers a
  // neighbouring letter. It is the text shifted by one pixel each way, whatever the scale.
  if (outline != kClear)
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox)
        for (std::size_t i = 0; i < text.size(); ++i)
          Glyph(x + static_cast<int>(i) * pitch + ox, y + oy, text[i], outline, scale);
  for (std::size_t i = 0; i < text.size(); ++i)
    Glyph(x + static_cast<int>(i) * pitch, y, text[i], c, scale);
}

// Leaves out the gap after the last letter: two letters at scale 2 give 2 * 12 - 2 = 22. It
// assumes the default pitch and no outline.
int cCanvas::TextWidth(std::string_view text, int scale) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

void cCanvas::Blit(const cCanvas& src, int sx, int sy, int w, int h, int dx, int dy, int scale,
                   bool mirror) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Mirroring reads the source columns from right to left; the target position stays the same.
      const std::uint8_t c = src.At(sx + (mirror ? w - 1 - i : i), sy + j);
      if (c != kClear) Fill(dx + i * scale, dy + j * scale, scale, scale, c);
    }
}

void cCanvas::Shrink(const cCanvas& src, int sx, int sy, int w, int h, int dx, int dy) {
  for (int j = 0; j < h / 2; ++j)
    for (int i = 0; i < w / 2; ++i) {
      std::uint8_t c = kClear;
      // Tries top left, top right, bottom left, then bottom right. Palette indices cannot be
      // averaged, so one of them is picked. An odd last row or column is dropped.
      for (int k = 0; k < 4 && c == kClear; ++k)
        c = src.At(sx + 2 * i + (k & 1), sy + 2 * j + (k >> 1));
      if (c != kClear) Put(dx + i, dy + j, c);
    }
}

}  // namespace vex::demo
