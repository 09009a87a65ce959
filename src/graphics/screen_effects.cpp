/*
 * Draws one frame of a screen effect by rebuilding the destination from an untouched work picture.
 * The destination is first filled with a plain colour, then the effect chosen by kind copies,
 * shifts, scales or filters pixels over it, so whatever an effect leaves uncovered shows the fill.
 * Most of the moving effects reduce to clipped block copies, while the others compute a source
 * position or an average for each pixel. Nothing is kept between calls: progress comes entirely
 * from the values in the effect frame.
 */
#include "graphics/screen_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/detmath.h"
#include "core/numeric.h"

namespace vex {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Copies the w x h block at (sx, sy) of src to (dx, dy) of dest, clipped to both.
void CopyBlock(const cPixelImage& src, cPixelImage& dest, int dx, int dy, int sx, int sy, int w,
               int h) {
  // A cut at the near edge must move both origins together: sx = -5, dx = 0, w = 20 becomes sx =
  // 0, dx = 5, w = 15. The far edges are cut afterwards, once both origins are non-negative.
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  w = std::min({w, src.Width() - sx, dest.Width() - dx});
  h = std::min({h, src.Height() - sy, dest.Height() - dy});
  if (w <= 0 || h <= 0) return;
  // memcpy allows no overlap, so the two blocks must not share pixels.
  for (int y = 0; y < h; ++y)
    std::memcpy(dest.Row(dy + y) + dx, src.Row(sy + y) + sx, static_cast<std::size_t>(w) * 4);
}

// v is the width the whole picture would have on screen. From W upwards a part of it is enlarged
// around the point; below W the whole is shrunk and centred. With W = 640 and H = 480, v = 1280
// shows a 320 x 240 part, and v = 320 draws a 320 x 240 picture at (160, 120).
void Zoom(const cPixelImage& src, cPixelImage& dest, int v, int pointX, int pointY) {
  const int W = dest.Width(), H = dest.Height();
  if (v <= 0) return;
  if (v >= W) {
    // The part of the screen that fills it at this width, kept on the screen.
    const int pw = std::max(1, static_cast<int>(std::int64_t{W} * W / v));
    const int ph = std::max(1, static_cast<int>(std::int64_t{H} * W / v));
    const int left = std::clamp(pointX - pw / 2, 0, W - pw);
    const int top = std::clamp(pointY - ph / 2, 0, H - ph);
    for (int y = 0; y < H; ++y) {
      // Source rows and columns are picked using dest's size, so src must be at least as large.
      const std::uint32_t* s = src.Row(top + static_cast<int>(std::int64_t{y} * ph / H));
      std::uint32_t* d = dest.Row(y);
      for (int x = 0; x < W; ++x)
        d[x] = s[left + static_cast<int>(std::int64_t{x} * pw / W)];
    }
    return;
  }
  const int dw = v;
  const int dh = static_cast<int>(std::int64_t{H} * v / W);
  if (dh <= 0) return;
  const int left = (W - dw) / 2, top = (H - dh) / 2;
  for (int y = 0; y < dh; ++y) {
    const std::uint32_t* s = src.Row(static_cast<int>(std::int64_t{y} * H / dh));
    std::uint32_t* d = dest.Row(top + y) + left;
    for (int x = 0; x < dw; ++x)
      d[x] = s[static_cast<int>(std::int64_t{x} * W / dw)];
  }
}

}  // namespace

// A triangle wave that starts at 0, swings between +width and -width and makes count round trips
// in frames. Width 10, count 1 and frames 40 give 10, 0, -10 and 0 at elapsed 10, 20, 30 and 40.
std::int32_t ShakeOffset(std::int32_t width, std::int32_t count, std::int32_t frames,
                         std::int32_t elapsed) {
  const std::int64_t a = std::max(width, 0);
  const std::int64_t d = std::max(frames, 1);
  // Without this the period would be 0 and the remainder below would divide by it.
  if (a == 0) return 0;
  // Travel in 1/d dots: one round trip is 4a.
  const std::int64_t period = 4 * a * d;
  const std::int64_t phase = std::int64_t{elapsed} * a * std::max(count, 0) * 4 % period;
  std::int64_t x = phase;
  if (phase >= a * d && phase < 3 * a * d)
    x = 2 * a * d - phase;
  else if (phase >= 3 * a * d)
    x = phase - period;
  return static_cast<std::int32_t>(x / d);
}

// n is the thickness of a strip, not the number of strips. Even strips move by v and odd ones by
// -v: rows sideways, columns up or down.
void FxSplit(const cPixelImage& src, cPixelImage& dest, int n, int v, bool columns) {
  const int W = src.Width(), H = src.Height();
  if (n <= 0) {
    CopyBlock(src, dest, 0, 0, 0, 0, W, H);
    return;
  }
  const int strips = (columns ? W : H) / n;
  for (int k = 0; k < strips; ++k) {
    const int shift = k % 2 == 1 ? -v : v;
    if (columns)
      CopyBlock(src, dest, k * n, shift, k * n, 0, n, H);
    else
      CopyBlock(src, dest, shift, k * n, 0, k * n, W, n);
  }
}

void FxWave(const cPixelImage& src, cPixelImage& dest, int waves, int amplitude, int phase,
            int band, bool columns) {
  if (band <= 0) return;
  const int W = src.Width(), H = src.Height();
  const int length = columns ? W : H;
  if (length <= 0) return;
  for (int k = 0; k * band < length; ++k) {
    // The angle is taken at the band's far end. One wave over 480 rows in bands of 120 gives 90,
    // 180, 270 and 360 degrees at phase 0.
    const double degrees = waves * (phase + static_cast<double>(k + 1) * band * 360.0 / length);
    const int offset = TruncToInt(amplitude * SinDeg(degrees));
    // The last band may be thinner than the others.
    const int size = std::min(band, length - k * band);
    if (columns)
      CopyBlock(src, dest, k * band, offset, k * band, 0, size, H);
    else
      CopyBlock(src, dest, offset, k * band, 0, k * band, W, size);
  }
}

void FxRotate(const cPixelImage& src, cPixelImage& dest, int centreX, int centreY,
              double angleDeg) {
  const double c = CosDeg(angleDeg);
  const double s = SinDeg(angleDeg);
  // Destination to source: the inverse turn about the centre.
  pixman_f_transform f;
  pixman_f_transform_init_identity(&f);
  f.m[0][0] = c;
  f.m[0][1] = s;
  // The offsets keep the centre in place: putting (centreX, centreY) through the matrix gives the
  // same point back. At 90 degrees the pixel right of the centre is read from above it, so
  // positive angles turn the picture clockwise.
  f.m[0][2] = centreX - c * centreX - s * centreY;
  f.m[1][0] = -s;
  f.m[1][1] = c;
  f.m[1][2] = centreY + s * centreX - c * centreY;
  pixman_transform t;
  // The conversion to fixed point fails when a value is out of range; dest then keeps its fill.
  if (!pixman_transform_from_pixman_f_transform(&t, &f)) return;
  pixman_image_set_transform(src.Get(), &t);
  pixman_image_set_filter(src.Get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
  // Outside the source pixman reads transparent pixels, and OVER leaves the fill there.
  pixman_image_set_repeat(src.Get(), PIXMAN_REPEAT_NONE);
  pixman_image_composite32(PIXMAN_OP_OVER, src.Get(), nullptr, dest.Get(), 0, 0, 0, 0, 0, 0,
                           dest.Width(), dest.Height());
  // The transform belongs to the pixman image, so it would also turn later composites from src.
  pixman_image_set_transform(src.Get(), nullptr);
}

// Copies a disc as horizontal bands, top to bottom, each as wide as the circle at the band's
// middle row, so a larger band gives a more stepped edge. Radius 10 and band 4 start with the rows
// 9 to 6 above the centre; the middle is 7, so the half width is 7. rx and ry cap the reach
// sideways and up or down.
void FxCircle(const cPixelImage& src, cPixelImage& dest, int cx, int cy, int rx, int ry, int radius,
              int band) {
  if (radius <= 0 || band <= 0) return;
  const std::int64_t r2 = std::int64_t{radius} * radius;
  for (int i = radius - 1; i >= -radius; i -= band) {
    const int rows = std::min(band, i + radius + 1);
    const int middle = i - rows / 2;
    const int half = std::min(IntSqrt(r2 - std::int64_t{middle} * middle), radius - 1);
    const int left = cx - std::min(half, rx);
    const int width = std::min(half, rx) * 2;
    for (int row = 0; row < rows; ++row) {
      const int dy = i - row;
      if (dy > ry || dy < -ry) continue;
      const int y = cy - dy;
      CopyBlock(src, dest, left, y, left, y, width, 1);
    }
  }
}

void FxLens(const cPixelImage& src, cPixelImage& dest, int cx, int cy, int radius, int distance) {
  if (radius < 0 || distance <= 0) return;
  const int W = src.Width(), H = src.Height();
  const double d = distance;
  const double n2 = d * d + static_cast<double>(radius) * radius;
  const std::int64_t r2 = std::int64_t{radius} * radius;
  const int y0 = std::max(cy - radius, 0), y1 = std::min(cy + radius, H - 1);
  for (int y = y0; y <= y1; ++y) {
    const int j = y - cy;
    const int half = IntSqrt(r2 - std::int64_t{j} * j);
    const int x0 = std::max(cx - half, 0), x1 = std::min(cx + half, W - 1);
    std::uint32_t* out = dest.Row(y);
    for (int x = x0; x <= x1; ++x) {
      const int i = x - cx;
      // The factor is 1 on the rim, so the lens joins the picture around it, and smallest at the
      // centre, which is enlarged most. Radius 30 and distance 40 give 40 / 50 = 0.8 there. Inside
      // the circle the root is at least d, so it is never 0.
      const double k = d / std::sqrt(n2 - static_cast<double>(i) * i - static_cast<double>(j) * j);
      const int sx = cx + static_cast<int>(std::lround(i * k));
      const int sy = cy + static_cast<int>(std::lround(j * k));
      if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
      out[x] = src.Row(sy)[sx];
    }
  }
}

// Fills each n x n block with the colour of its top-left pixel. Blocks at the right and bottom are
// cut: n = 16 over 40 columns gives widths 16, 16 and 8.
void FxMosaic(const cPixelImage& src, cPixelImage& dest, int n) {
  if (n <= 0) return;
  const int W = std::min(src.Width(), dest.Width()), H = std::min(src.Height(), dest.Height());
  for (int by = 0; by < H; by += n) {
    const std::uint32_t* s = src.Row(by);
    for (int y = by; y < std::min(by + n, H); ++y) {
      std::uint32_t* d = dest.Row(y);
      for (int bx = 0; bx < W; bx += n)
        std::fill(d + bx, d + std::min(bx + n, W), s[bx]);
    }
  }
}

// floor(sum / count) for the sums of a box of dots of 0..255: a multiply by
// the rounded-up reciprocal is exact while 255 * count^2 < 2^64.
class cMean {
 public:
  // The factor is 2^64 / count rounded up. For count 1 that would not fit in 64 bits, hence the
  // separate flag. For count 3 and sum 6 the top half of the product is 2.
  explicit cMean(std::uint64_t count)
      : factor(count <= 1 ? 0 : ~std::uint64_t{0} / count + 1), one(count <= 1) {}
  std::uint32_t operator()(std::uint64_t sum) const {
    if (one) return static_cast<std::uint32_t>(sum);
    return static_cast<std::uint32_t>(static_cast<unsigned __int128>(sum) * factor >> 64);
  }

 private:
  std::uint64_t factor;
  bool one;
};

// A box average whose cost per pixel does not grow with the radii, because sums slide along
// instead of being rebuilt. The box covers rows y - ry up to but not including y + ry, and columns
// likewise, cut at the edges: ry = 2 at y = 5 takes rows 3 to 6, at y = 0 only rows 0 and 1.
void FxBlur(const cPixelImage& src, cPixelImage& dest, int rx, int ry) {
  if (rx <= 0 || ry <= 0) return;
  const int W = std::min(src.Width(), dest.Width()), H = std::min(src.Height(), dest.Height());
  constexpr int kLine = 4096;
  // The limit matches the fixed column array and keeps the count within the range where cMean is
  // exact. src and dest must differ because a row leaving the box is read again and has to hold
  // the values that were added.
  if (W > kLine || H > kLine || &src == &dest) return;
  // Sums of each column over the rows of the box, kept as the box moves down.
  std::array<std::uint32_t, kLine * 3> columns{};
  const auto addRow = [&columns, W](const std::uint32_t* row, std::uint32_t sign) {
    for (int x = 0; x < W; ++x) {
      const std::uint32_t c = row[x];
      std::uint32_t* s = &columns[static_cast<std::size_t>(x) * 3];
      s[0] += sign * (c >> 16 & 0xFF);
      s[1] += sign * (c >> 8 & 0xFF);
      s[2] += sign * (c & 0xFF);
    }
  };
  int top = 0, bottom = 0;  // the rows [top, bottom) in the sums
  for (int y = 0; y < H; ++y) {
    for (const int want = std::min(y + ry, H); bottom < want; ++bottom)
      addRow(src.Row(bottom), 1);
    // All bits set acts as -1 in unsigned arithmetic, so the same lambda subtracts the row.
    for (const int want = std::max(y - ry, 0); top < want; ++top)
      addRow(src.Row(top), ~std::uint32_t{0});
    const int rows = bottom - top;
    // Along the row: the column sums of the box's columns.
    std::uint64_t sr = 0, sg = 0, sb = 0;
    int left = 0, right = 0;
    // No real width is -1, so the first pixel of each row sets up the mean for the current row
    // count.
    int width = -1;
    cMean mean(1);
    std::uint32_t* out = dest.Row(y);
    for (int x = 0; x < W; ++x) {
      for (const int want = std::min(x + rx, W); right < want; ++right) {
        const std::uint32_t* s = &columns[static_cast<std::size_t>(right) * 3];
        sr += s[0];
        sg += s[1];
        sb += s[2];
      }
      for (const int want = std::max(x - rx, 0); left < want; ++left) {
        const std::uint32_t* s = &columns[static_cast<std::size_t>(left) * 3];
        sr -= s[0];
        sg -= s[1];
        sb -= s[2];
      }
      // The box is as wide everywhere but near the ends.
      if (right - left != width) {
        width = right - left;
        mean = cMean(static_cast<std::uint64_t>(std::max(width * rows, 1)));
      }
      // Alpha is not summed; the result is made opaque.
      out[x] = kOpaque | mean(sr) << 16 | mean(sg) << 8 | mean(sb);
    }
  }
}

// Returns false only in the hidden phase of a blink, when dest holds nothing but the fill.
bool DrawScreenEffect(const cScreenEffectFrame& fx, const cPixelImage& work, cPixelImage& dest,
                      std::uint32_t fill) {
  const int W = dest.Width(), H = dest.Height();
  dest.Fill(fill);
  switch (fx.kind) {
    case kScreenMove:
      CopyBlock(work, dest, fx.value, fx.value2, 0, 0, W, H);
      return true;
    case kScreenShakeX:
    case kScreenShakeY: {
      const int offset = ShakeOffset(fx.setting1, fx.setting2, fx.frames, fx.elapsed);
      if (fx.kind == kScreenShakeX)
        CopyBlock(work, dest, offset, 0, 0, 0, W, H);
      else
        CopyBlock(work, dest, 0, offset, 0, 0, W, H);
      return true;
    }
    case kScreenSplitRows:
    case kScreenSplitColumns: {
      const bool columns = fx.kind == kScreenSplitColumns;
      const int count = std::max(fx.setting1, 1);
      const int length = columns ? W : H;
      // Turns a number of strips into a thickness: 4 strips over 480 rows are 120 each.
      FxSplit(work, dest, (length + count - 1) / count, fx.value, columns);
      return true;
    }
    case kScreenWaveRows:
    case kScreenWaveColumns:
      // The phase can wrap at 360 without a jump, because the whole number of waves multiplies it
      // into full turns.
      FxWave(work, dest, fx.setting1, fx.value, fx.elapsed % 360, fx.setting2,
             fx.kind == kScreenWaveColumns);
      return true;
    case kScreenBlink: {
      const int interval = std::max(fx.setting1, 1);
      // With an interval of 10, elapsed 0 to 9 shows the picture and 10 to 19 hides it.
      if (fx.elapsed / interval % 2 == 1) return false;
      CopyBlock(work, dest, 0, 0, 0, 0, W, H);
      return true;
    }
    case kScreenRotate:
      FxRotate(work, dest, W / 2, H / 2, fx.value);
      return true;
    case kScreenCircle: {
      // The distance to the farther side, so the cap does not cut the circle on screen: pointX 100
      // of 640 gives 540.
      const int rx = fx.pointX < W / 2 ? W - fx.pointX : fx.pointX;
      const int ry = fx.pointY < H / 2 ? H - fx.pointY : fx.pointY;
      FxCircle(work, dest, fx.pointX, fx.pointY, rx, ry, fx.value, std::max(fx.setting1, 1));
      return true;
    }
    case kScreenZoom:
      Zoom(work, dest, fx.value, fx.pointX, fx.pointY);
      return true;
    case kScreenLens:
      // The lens writes only inside its circle, so the plain picture has to be there first.
      CopyBlock(work, dest, 0, 0, 0, 0, W, H);
      FxLens(work, dest, fx.pointX, fx.pointY, fx.setting1, fx.value);
      return true;
    case kScreenMosaic:
      // FxMosaic draws nothing for a block size of 0 or less, so the plain picture is copied
      // instead.
      if (fx.value <= 0) CopyBlock(work, dest, 0, 0, 0, 0, W, H);
      FxMosaic(work, dest, fx.value);
      return true;
    default:
      CopyBlock(work, dest, 0, 0, 0, 0, W, H);
      return true;
  }
}

}  // namespace vex
