// Copies checked against a plain per-pixel statement of the copy rules.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/random.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"

namespace vex {
namespace {

// A tightly packed copy of a surface, without row padding, so the reference code can index it by
// width alone.
struct RefImage {
  int w = 0, h = 0;
  bool opaque = false;  // alpha byte not kept (the back buffer)
  std::vector<std::uint32_t> px;
  std::uint32_t& At(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
};

// Stride counts bytes and a pixel takes four, hence the division. Only the first w pixels of each
// row are copied. The result is independent of the surface, so it stays valid after the surface is
// drawn on.
RefImage Snapshot(const DDSURFACEDATA& sd) {
  RefImage r;
  r.w = sd.image.Width();
  r.h = sd.image.Height();
  r.opaque = sd.Opaque();
  for (int y = 0; y < r.h; ++y) {
    const std::uint32_t* row =
        sd.image.Pixels() + static_cast<std::ptrdiff_t>(y) * (sd.image.Stride() / 4);
    r.px.insert(r.px.end(), row, row + r.w);
  }
  return r;
}

// Brings a product of two 0 to 255 values back to that range, rounded to nearest: 128 * 128 / 255
// = 64.25 gives 64.
std::uint32_t Round255(double v) {
  return static_cast<std::uint32_t>(std::lround(v / 255.0));
}

struct RefState {
  std::uint32_t diffuse;
  int colorOp, alphaOp;
  std::uint32_t key;  // transparent colour, 0xRRGGBB
};

// Combines one texture channel t with the diffuse channel d. Addition stops at 255 and subtraction
// at 0, so 200 and 100 add to 255, and 100 minus 200 gives 0. Op 4 reaches the last line, which
// multiplies; white diffuse then leaves t unchanged.
std::uint32_t RefChannel(int op, std::uint32_t t, std::uint32_t d) {
  if (op == 1 || op == 2) return t;
  if (op == 3) return d;
  if (op == 7) return std::min<std::uint32_t>(255, t + d);
  if (op == 10) return t > d ? t - d : 0;
  return Round255(double(t) * d);
}

// Op 1 ignores the texture's alpha and draws solid. Op 2 falls through to the texture's own alpha.
std::uint32_t RefAlpha(int op, std::uint32_t t, std::uint32_t d) {
  if (op == 1) return 255;
  if (op == 3) return d;
  if (op == 4) return Round255(double(t) * d);
  return t;
}

// Is destination pixel d (relative index i = d - pos) drawn, and from which source index?
bool RefAxis(int pos, int size, int srcSurf, int srcPos, int srcSize, int d, int& texel) {
  const int i = d - pos;
  if (size <= 0 || srcSize == 0 || i < 0 || i >= size) return false;
  // Both ends of the source range are clamped to the surface, and sampling starts from the clamped
  // end. With srcPos -2 and size 8 copied one to one, the range becomes 0 to 6: destination pixel
  // 0 reads texel 0, pixel 5 reads texel 5, and pixels 6 and 7 are not drawn.
  const double u0 = std::clamp<double>(srcPos, 0, srcSurf);
  const double u1 = std::clamp<double>(double(srcPos) + srcSize, 0, srcSurf);
  // A range wholly off the surface clamps to a single point, such as 30 to 35 on a width of 24,
  // and draws nothing.
  if (u1 == u0 || (u1 > u0) != (srcSize > 0)) return false;
  // Samples at the pixel's centre. Mirrored from 32 with size -32 over 32 pixels, the first pixel
  // gives 32 - 0.5 = 31.5, so texel 31.
  const double u = u0 + (i + 0.5) * srcSize / size;
  if (srcSize > 0 ? !(u < u1) : !(u > u1)) return false;
  texel = static_cast<int>(std::floor(u));
  return true;
}

// Asks of every destination pixel whether the copy reaches it, so clipping follows from the loop
// bounds. This is slow but has no special cases that could share a mistake with the fast paths.
// src must be a snapshot, as dst changes during the loop.
void RefBlt(RefImage& dst, const RefImage& src, bool srcKeyed, int x, int y, int w, int h, int sx,
            int sy, int sw, int sh, int flags, const RefState& st) {
  for (int py = 0; py < dst.h; ++py) {
    for (int px = 0; px < dst.w; ++px) {
      int tx = 0, ty = 0;
      if (!RefAxis(x, w, src.w, sx, sw, px, tx) || !RefAxis(y, h, src.h, sy, sh, py, ty)) continue;
      std::uint32_t t = src.px[static_cast<std::size_t>(ty) * src.w + tx];
      if (src.opaque) t |= 0xFF000000u;
      std::uint32_t& d = dst.At(px, py);
      // With flag 0 a keyed source first lays down the key colour, or clear pixels where the
      // destination keeps alpha. This has to precede the skip for zero alpha, or the transparent
      // source pixels would leave the old picture showing.
      if (flags == 0 && srcKeyed) d = dst.opaque ? 0xFF000000u | st.key : 0u;
      const std::uint32_t a = RefAlpha(st.alphaOp, t >> 24, st.diffuse >> 24);
      if (a == 0) continue;
      std::uint32_t out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c =
            RefChannel(st.colorOp, (t >> shift) & 255, (st.diffuse >> shift) & 255);
        // Source and destination shares are summed before rounding once. Rounding each share by
        // itself could differ by one from the expected value.
        const std::uint32_t o = Round255(double(c) * a + double((d >> shift) & 255) * (255 - a));
        out |= o << shift;
      }
      // Alpha is blended with the same weights as the colours, so the source alpha counts times
      // itself: 128 over 255 gives (16384 + 32385) / 255 = 191.
      const std::uint32_t outA =
          dst.opaque || a == 255 ? 255 : Round255(double(a) * a + double(d >> 24) * (255 - a));
      d = out | (outA << 24);
    }
  }
}

// The pixels must fit the kind recorded at the end: alpha 255 throughout for Opaque, either
// all-zero or alpha 255 for Binary, anything for Mixed. About a third of the Binary pixels come
// out clear.
void FillRandom(DDSURFACEDATA& sd, cRandom& r, SurfaceAlpha kind) {
  for (int y = 0; y < sd.image.Height(); ++y) {
    for (int x = 0; x < sd.image.Width(); ++x) {
      std::uint32_t p = static_cast<std::uint32_t>(r.Draw()) << 17 ^
                        static_cast<std::uint32_t>(r.Draw()) << 2 ^ r.Draw();
      if (kind == SurfaceAlpha::Opaque) p |= 0xFF000000u;
      if (kind == SurfaceAlpha::Binary) p = (r.Draw() % 3 == 0) ? 0u : p | 0xFF000000u;
      sd.image.Row(y)[x] = p;
    }
  }
  sd.alpha = kind;
}

// Releases first because the trials reuse the same two surfaces. The screen form is put together
// by hand in a format without an alpha byte, as the back buffer has.
void MakeSurface(DDSURFACEDATA& sd, int w, int h, bool screen) {
  DDReleaseSurface(&sd);
  if (screen) {
    sd.image = cPixelImage(w, h, PIXMAN_x8r8g8b8);
    sd.width = w;
    sd.height = h;
    sd.alpha = SurfaceAlpha::Opaque;
  } else {
    ASSERT_TRUE(DDCreateSurface(&sd, w, h, false, false, 0));
  }
}

// The fast paths rely on what the alpha kind promises about the pixels.
void ExpectAlphaKindHolds(const DDSURFACEDATA& sd, const std::string& where) {
  // Surfaces that keep no alpha byte, and those marked Mixed, promise nothing about it.
  if (sd.Opaque() || sd.alpha == SurfaceAlpha::Mixed) return;
  for (int y = 0; y < sd.image.Height(); ++y) {
    for (int x = 0; x < sd.image.Width(); ++x) {
      const std::uint32_t p = sd.image.Pixels()[y * (sd.image.Stride() / 4) + x];
      if (sd.alpha == SurfaceAlpha::Opaque) {
        ASSERT_EQ(p >> 24, 255u) << where;
      } else {
        ASSERT_TRUE(p == 0 || (p >> 24) == 255) << where;
      }
    }
  }
}

class DDBltTest : public ::testing::Test {
 protected:
  // Draw state such as the key colour and diffuse lives in a global context, so each test starts
  // and ends by releasing it.
  void SetUp() override { DDRelease(); }
  void TearDown() override {
    DDReleaseSurface(&dst);
    DDReleaseSurface(&src);
    DDRelease();
  }
  DDSURFACEDATA dst, src;
};

TEST_F(DDBltTest, RandomCopiesMatchTheReference) {
  cRandom r;
  // A constant seed makes the trial number in a failure message enough to find the same case
  // again.
  r.Seed(20240601);
  const std::uint32_t diffuses[] = {0xFFFFFFFF, 0xFF000000, 0x80FFFFFF,
                                    0xFF40A0C0, 0x00FFFFFF, 0x7F102030};
  // Repeated entries raise the odds of the common ops: 4 is picked three times in eight.
  const int colorOps[] = {4, 4, 4, 1, 2, 3, 7, 10};
  const int alphaOps[] = {2, 2, 2, 1, 3, 4};
  const SurfaceAlpha kinds[] = {SurfaceAlpha::Opaque, SurfaceAlpha::Binary, SurfaceAlpha::Mixed};
  for (int trial = 0; trial < 2500; ++trial) {
    const bool screen = r.Range(0, 2) == 0;
    MakeSurface(dst, r.Range(1, 40), r.Range(1, 30), screen);
    MakeSurface(src, r.Range(1, 24), r.Range(1, 20), false);
    FillRandom(dst, r, screen ? SurfaceAlpha::Opaque : kinds[r.Range(0, 2)]);
    FillRandom(src, r, kinds[r.Range(0, 2)]);
    src.colourKey = r.Range(0, 1) == 1;
    // Two trials in three use the default draw state, so the plain copy gets most of the runs and
    // the rest mix the ops.
    const bool plain = r.Range(0, 2) != 0;
    RefState st{plain ? 0xFFFFFFFFu : diffuses[r.Range(0, 5)], plain ? 4 : colorOps[r.Range(0, 7)],
                plain ? 2 : alphaOps[r.Range(0, 5)],
                static_cast<std::uint32_t>(r.Draw() << 9 ^ r.Draw()) & 0xFFFFFF};
    DDSetTransmit(st.key >> 16, st.key >> 8 & 255, st.key & 255);
    DDSetDiffuse(st.diffuse);
    DDSetColorOp(st.colorOp);
    DDSetAlphaOp(st.alphaOp);
    // The ranges reach past every edge of both surfaces, and w and h go down to -2 to cover empty
    // and negative sizes.
    const int x = r.Range(-30, 45), y = r.Range(-25, 35);
    const int w = r.Range(-2, 50), h = r.Range(-2, 40);
    const int sx = r.Range(-8, 30), sy = r.Range(-8, 26);
    int sw = w, sh = h;
    switch (r.Range(0, 3)) {
      case 0:
        break;  // one to one
      case 1:
        sw = -w;  // mirrored
        break;
      case 2:
        sh = -h;
        break;
      default:
        sw = r.Range(-30, 30);  // any stretch
        sh = r.Range(-30, 30);
        break;
    }
    const int flags = r.Range(0, 1);
    // Both snapshots must be taken before DDBltEx changes the destination, as the reference starts
    // from the same pixels.
    RefImage expected = Snapshot(dst);
    RefBlt(expected, Snapshot(src), src.colourKey, x, y, w, h, sx, sy, sw, sh, flags, st);
    DDBltEx(&dst, x, y, w, h, &src, sx, sy, sw, sh, flags);
    const std::string where = "trial " + std::to_string(trial);
    RefImage actual = Snapshot(dst);
    for (std::size_t i = 0; i < actual.px.size(); ++i) {
      // Without a kept alpha byte the top bits mean nothing, so only the colour is compared there.
      const std::uint32_t mask = dst.Opaque() ? 0xFFFFFFu : 0xFFFFFFFFu;
      ASSERT_EQ(actual.px[i] & mask, expected.px[i] & mask)
          << where << " pixel " << i % actual.w << "," << i / actual.w << " dst " << x << "," << y
          << " " << w << "x" << h << " src " << sx << "," << sy << " " << sw << "x" << sh
          << " flags " << flags << " op " << st.colorOp << "/" << st.alphaOp;
    }
    ExpectAlphaKindHolds(dst, where);
  }
}

// A copy whose destination starts left of or above the surface shifts the
// source and still stops at the right and bottom edges.
TEST_F(DDBltTest, NegativeStartShiftsTheSourceAndClipsTheFarEdges) {
  MakeSurface(dst, 16, 8, true);
  MakeSurface(src, 40, 20, false);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      src.image.Row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(y << 8 | x);
  // Each source pixel holds its own coordinates, so destination (0, 0) must read 0x0203, source
  // column 3 of row 2.
  src.alpha = SurfaceAlpha::Opaque;
  DDBlt(&dst, -3, -2, 40, 20, &src, 0, 0, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(dst.image.Row(y)[x] & 0xFFFFFF, static_cast<std::uint32_t>((y + 2) << 8 | (x + 3)));
  // Fully outside: nothing changes.
  DDClear(&dst, 0);
  // The first copy starts at column 16, one past the last; the second covers columns -8 to -1.
  DDBlt(&dst, 16, 0, 8, 8, &src, 0, 0, 1);
  DDBlt(&dst, -8, 0, 8, 8, &src, 0, 0, 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(dst.image.Row(y)[x] & 0xFFFFFF, 0u);
}

TEST_F(DDBltTest, CopyWithinOneSurfaceReadsTheOriginal) {
  MakeSurface(dst, 8, 1, false);
  for (int x = 0; x < 8; ++x)
    dst.image.Row(0)[x] = 0xFF000000u | static_cast<std::uint32_t>(x);
  dst.alpha = SurfaceAlpha::Opaque;
  // Source and destination overlap by six pixels. A plain copy from left to right would read
  // pixels it had just written and spread pixel 0 along the row.
  DDBlt(&dst, 1, 0, 7, 1, &dst, 0, 0, 0);
  for (int x = 1; x < 8; ++x)
    EXPECT_EQ(dst.image.Row(0)[x], 0xFF000000u | static_cast<std::uint32_t>(x - 1));
}

TEST_F(DDBltTest, StyledCopyRestoresTheDrawState) {
  MakeSurface(dst, 4, 4, true);
  MakeSurface(src, 4, 4, false);
  DDClear(&src, 0);
  DDBltStyled(&dst, 0, 0, 4, 4, &src, 0, 0, 1, DDFLASHSTYLE{0xFF808080, D3DTOP_ADD});
  // A style left in the global context would tint every later copy.
  EXPECT_EQ(DDContext().diffuse, kDefaultDiffuse);
  EXPECT_EQ(DDContext().colorOp, kDefaultColorOp);
}

}  // namespace
}  // namespace vex
