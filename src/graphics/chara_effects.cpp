/*
 * Draws one character picture into a destination image, deformed or recoloured according to the
 * effect kind of the frame. DrawCharaEffect switches on that kind: effects that only move whole
 * pieces go through Over, those that choose a source dot for each place inside the cell's
 * rectangle use PerDot, and the rest run their own loops. Nothing is kept between calls, so
 * movement comes entirely from the value and elapsed time the caller passes in.
 */
#include "graphics/chara_effects.h"

#include <algorithm>
#include <cmath>

#include "core/detmath.h"
#include "core/numeric.h"

namespace vex {

namespace {

// The w x h part at (sx, sy) of src over dest at (dx, dy), transparent dots left out.
void Over(const cPixelImage& src, int sx, int sy, int w, int h, cPixelImage& dest, int dx, int dy) {
  if (w <= 0 || h <= 0) return;
  pixman_image_composite32(PIXMAN_OP_OVER, src.Get(), nullptr, dest.Get(), sx, sy, 0, 0, dx, dy, w,
                           h);
}

// Every opaque dot of `cell` through `pick` (dest x, dest y, cell x, cell y)
// -> the cell dot to show there, or none.
template <class Pick>
void PerDot(const cPixelImage& cell, cPixelImage& dest, int x, int y, Pick pick) {
  // The loops start where the cell enters dest, so x = -5 begins at column 5. The pick function
  // gets copies of the coordinates to change, and a source dot outside the cell is dropped, so it
  // need not check bounds itself.
  const int w = cell.Width(), h = cell.Height();
  for (int j = std::max(0, -y); j < h && y + j < dest.Height(); ++j) {
    std::uint32_t* out = dest.Row(y + j);
    for (int i = std::max(0, -x); i < w && x + i < dest.Width(); ++i) {
      int si = i, sj = j;
      if (!pick(si, sj) || si < 0 || sj < 0 || si >= w || sj >= h) continue;
      const std::uint32_t c = cell.Row(sj)[si];
      if ((c >> 24) != 0) out[x + i] = c | 0xFF000000u;
    }
  }
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int k) {  // a * k/255 + b * (1 - k/255)
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>(a >> shift & 0xFF), cb = static_cast<int>(b >> shift & 0xFF);
    // k must lie in 0 to 255 to keep each channel within its byte: 200 over 100 at k = 128 gives
    // 38300 / 255 = 150.
    out |= static_cast<std::uint32_t>((ca * k + cb * (255 - k)) / 255) << shift;
  }
  return out;
}

}  // namespace

void DrawCharaEffect(const cCharaEffectFrame& fx, const cPixelImage& cell, cPixelImage& dest, int x,
                     int y) {
  const int w = cell.Width(), h = cell.Height();
  const int v = fx.value;
  switch (fx.kind) {
    case kCharaBurst:
      // Each quarter moves outward by v on both axes. The right and lower quarters take the odd
      // dot, so a width of 5 splits into 2 and 3.
      Over(cell, 0, 0, w / 2, h / 2, dest, x - v, y - v);
      Over(cell, w / 2, 0, w - w / 2, h / 2, dest, x + w / 2 + v, y - v);
      Over(cell, 0, h / 2, w / 2, h - h / 2, dest, x - v, y + h / 2 + v);
      Over(cell, w / 2, h / 2, w - w / 2, h - h / 2, dest, x + w / 2 + v, y + h / 2 + v);
      return;
    case kCharaSplitRows:
    case kCharaSplitColumns: {
      const bool columns = fx.kind == kCharaSplitColumns;
      // Strip thickness is the height over the split count, rounded up: 50 dots in 8 parts gives
      // 7. An empty cell gives 0, which must not reach the division below.
      const int n = (h + std::max(fx.setting1, 1) - 1) / std::max(fx.setting1, 1);
      if (n <= 0) return;
      const int strips = (columns ? w : h) / n;
      for (int k = 0; k < strips; ++k) {
        const int shift = k % 2 == 1 ? -v : v;
        if (columns)
          Over(cell, k * n, 0, n, h, dest, x + k * n, y + shift);
        else
          Over(cell, 0, k * n, w, n, dest, x + shift, y + k * n);
      }
      return;
    }
    case kCharaWaveRows:
    case kCharaWaveColumns: {
      const bool columns = fx.kind == kCharaWaveColumns;
      const int band = fx.setting2;
      const int length = columns ? w : h;
      // A band of zero would never advance the loop below.
      if (band <= 0 || length <= 0) return;
      for (int k = 0; k * band < length; ++k) {
        // The waves in setting1 are spread over the whole length: one wave over 64 dots in bands
        // of 16 steps through 90, 180, 270 and 360 degrees at elapsed 0. As setting1 is a whole
        // number, wrapping elapsed at 360 causes no jump.
        const double degrees =
            fx.setting1 * (fx.elapsed % 360 + static_cast<double>(k + 1) * band * 360.0 / length);
        const int offset = TruncToInt(v * SinDeg(degrees));
        // The last band is cut to what is left: 50 dots in bands of 16 end with one of 2.
        const int size = std::min(band, length - k * band);
        if (columns)
          Over(cell, k * band, 0, size, h, dest, x + k * band, y + offset);
        else
          Over(cell, 0, k * band, w, size, dest, x + offset, y + k * band);
      }
      return;
    }
    case kCharaBlink:
      // With an interval of 10, elapsed 0 to 9 shows the picture and 10 to 19 hides it.
      if (fx.elapsed / std::max(fx.setting1, 1) % 2 == 0) Over(cell, 0, 0, w, h, dest, x, y);
      return;
    case kCharaRotateA:
    case kCharaRotateB: {
      // Every dot maps back into the picture, turned about its centre.
      const double c = CosDeg(v), s = SinDeg(v);
      // The square scanned must hold the picture at any angle. A square's diagonal is about 1.42
      // times its side, so 1.5 times the longer side is enough.
      const int side = TruncToInt(std::max(w, h) * 1.5) + 1;
      const int ox = x + w / 2 - side / 2, oy = y + h / 2 - side / 2;
      const double cx = w / 2.0, cy = h / 2.0;
      for (int j = 0; j < side; ++j) {
        if (oy + j < 0 || oy + j >= dest.Height()) continue;
        std::uint32_t* out = dest.Row(oy + j);
        for (int i = 0; i < side; ++i) {
          if (ox + i < 0 || ox + i >= dest.Width()) continue;
          // The added 0.5 samples at dot centres, so angle 0 gives back the same dot. The floor
          // below matters too: plain truncation would turn -0.5 into 0 and smear the edge dots
          // outward.
          const double px = ox + i + 0.5 - x - cx, py = oy + j + 0.5 - y - cy;
          const int si = static_cast<int>(std::floor(px * c + py * s + cx));
          const int sj = static_cast<int>(std::floor(-px * s + py * c + cy));
          if (si < 0 || sj < 0 || si >= w || sj >= h) continue;
          const std::uint32_t dot = cell.Row(sj)[si];
          if ((dot >> 24) != 0) out[ox + i] = dot | 0xFF000000u;
        }
      }
      return;
    }
    case kCharaCardTurn: {
      const int u = std::max(w / 2, 1);
      const int r = std::max(v, 0);
      // s is how much is cut from each side, and it runs up and then back down. For a width of 32,
      // r from 0 to 15 narrows the card from 32 dots to 2, and r from 16 to 31 widens it again.
      const int s = (r / u) % 2 == 0 ? r % u : u - r % u - 1;
      const int shown = w - 2 * s;
      if (shown <= 0) return;
      PerDot(cell, dest, x, y, [&](int& i, int&) {
        if (i < s || i >= s + shown) return false;
        // Squeezes the full width into the visible part: with w = 32 and s = 8, columns 8 to 23
        // read dots 0 to 30 in steps of 2.
        i = (i - s) * w / shown;
        return true;
      });
      return;
    }
    case kCharaCircle: {
      const int radius = v;
      if (radius <= 0) return;
      const int cx = w / 2, cy = h / 2;
      const std::int64_t r2 = std::int64_t{radius} * radius;
      PerDot(cell, dest, x, y, [&](int& i, int& j) {
        const int dy = cy - j;
        // Rows outside the circle leave here, so the root below never gets a negative number. With
        // radius 5, the row 4 above the centre has half = 3 and shows cx - 3 to cx + 2.
        if (dy > radius - 1 || dy < -radius) return false;
        const int half = std::min(IntSqrt(r2 - std::int64_t{dy} * dy), radius - 1);
        return i >= cx - half && i < cx + half;
      });
      return;
    }
    case kCharaZoom: {
      // 32 stands for natural size, and the difference is added in dots to both sides: 48 makes a
      // 32x32 cell 48x48, moved 8 up and left to stay centred.
      const int e = v - 32;
      const int zw = w + e, zh = h + e;
      if (zw <= 0 || zh <= 0) return;
      const int zx = x - e / 2, zy = y - e / 2;
      for (int j = std::max(0, -zy); j < zh && zy + j < dest.Height(); ++j) {
        std::uint32_t* out = dest.Row(zy + j);
        // As j stays below zh, the result stays below h and needs no bounds check; columns work
        // the same way.
        const std::uint32_t* in = cell.Row(static_cast<int>(std::int64_t{j} * h / zh));
        for (int i = std::max(0, -zx); i < zw && zx + i < dest.Width(); ++i) {
          const std::uint32_t dot = in[static_cast<int>(std::int64_t{i} * w / zw)];
          if ((dot >> 24) != 0) out[zx + i] = dot | 0xFF000000u;
        }
      }
      return;
    }
    case kCharaLens: {
      const int radius = fx.setting1, distance = v;
      // A negative radius draws nothing, while a distance of zero or less shows the plain picture.
      if (radius < 0 || distance <= 0) {
        if (radius >= 0) Over(cell, 0, 0, w, h, dest, x, y);
        return;
      }
      const int cx = w / 2, cy = h / 2;
      const double d = distance, n2 = d * d + static_cast<double>(radius) * radius;
      PerDot(cell, dest, x, y, [&](int& i, int& j) {
        const int di = i - cx, dj = j - cy;
        if (std::int64_t{di} * di + std::int64_t{dj} * dj > std::int64_t{radius} * radius)
          return true;
        // Below 1, k pulls the source towards the centre and so magnifies. With radius 30 and
        // distance 40 it is 40 / 50 = 0.8 in the middle and 40 / 40 = 1 at the rim, where the lens
        // meets the untouched picture without a seam.
        const double k = d / std::sqrt(n2 - static_cast<double>(di) * di - double(dj) * dj);
        i = cx + static_cast<int>(std::lround(di * k));
        j = cy + static_cast<int>(std::lround(dj * k));
        return true;
      });
      return;
    }
    case kCharaColourChange: {
      static constexpr int kLevels[5] = {0, 128, 64, 32, 16};
      // The level is the picture's share, so higher values bring more of the colour; a value
      // outside 1 to 4 fills the shape with the colour alone.
      const int level = v >= 1 && v <= 4 ? kLevels[v] : 0;
      const int W = dest.Width(), H = dest.Height();
      for (int j = std::max(0, -y); j < h && y + j < H; ++j)
        for (int i = std::max(0, -x); i < w && x + i < W; ++i) {
          const std::uint32_t dot = cell.Row(j)[i];
          if ((dot >> 24) != 0) dest.Row(y + j)[x + i] = Mix(dot, fx.colour, level);
        }
      return;
    }
    case kCharaTranslucent: {
      const int W = dest.Width(), H = dest.Height();
      for (int j = std::max(0, -y); j < h && y + j < H; ++j)
        for (int i = std::max(0, -x); i < w && x + i < W; ++i) {
          const std::uint32_t dot = cell.Row(j)[i];
          std::uint32_t& out = dest.Row(y + j)[x + i];
          if ((dot >> 24) != 0) out = Mix(dot, out, 128);
        }
      return;
    }
    case kCharaMosaic: {
      const int n = v;
      if (n <= 0) return;
      PerDot(cell, dest, x, y, [n](int& i, int& j) {
        // Each dot takes the top-left dot of its block: with n = 5, column 13 reads 10. If that
        // dot is transparent, the whole block is left out.
        i -= i % n;
        j -= j % n;
        return true;
      });
      return;
    }
    case kCharaBlur: {
      const int r = v;
      if (r <= 0) return;
      const int W = dest.Width(), H = dest.Height();
      for (int j = std::max(0, -y); j < h && y + j < H; ++j)
        for (int i = std::max(0, -x); i < w && x + i < W; ++i) {
          if ((cell.Row(j)[i] >> 24) == 0) continue;
          std::int64_t sr = 0, sg = 0, sb = 0, count = 0;
          // The window runs from r before to r - 1 after the dot, so r = 2 averages up to 4x4
          // dots, fewer at the cell's edges. Transparent dots are skipped so their colour bytes do
          // not tint the outline.
          for (int bj = std::max(j - r, 0); bj < std::min(j + r, h); ++bj)
            for (int bi = std::max(i - r, 0); bi < std::min(i + r, w); ++bi) {
              const std::uint32_t dot = cell.Row(bj)[bi];
              if ((dot >> 24) == 0) continue;
              sr += dot >> 16 & 0xFF;
              sg += dot >> 8 & 0xFF;
              sb += dot & 0xFF;
              ++count;
            }
          if (count == 0) continue;
          dest.Row(y + j)[x + i] = 0xFF000000u | static_cast<std::uint32_t>(sr / count) << 16 |
                                   static_cast<std::uint32_t>(sg / count) << 8 |
                                   static_cast<std::uint32_t>(sb / count);
        }
      return;
    }
    // Unlisted kinds, 0 among them, draw the picture unchanged.
    default:
      Over(cell, 0, 0, w, h, dest, x, y);
  }
}

}  // namespace vex
