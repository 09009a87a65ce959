// Effect values move from start to end over whole frames, back and forth and
// again as asked; the screen effect routines draw what their values say.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "graphics/chara_effects.h"
#include "graphics/effect_progress.h"
#include "graphics/screen_effects.h"

namespace vex {
namespace {

// Steps a progress object to its end and compares the collected values, then runs the drawing
// routines on small made-up pictures and compares dots. The helper here serves the first group: it
// takes the object by value, so the caller's stays where it was, and it records the value before
// each step, so the closing value is included. Its cap of 1000 values ends the loop for an effect
// that repeats. The drawing tests share two source pictures with tell-apart dots and often mask
// with 0xFFFFFF, which leaves the top byte out of the comparison.
std::vector<std::int32_t> Values(cEffectProgress p) {
  std::vector<std::int32_t> v;
  do {
    v.push_back(p.Value());
  } while (p.Advance() && v.size() < 1000);
  return v;
}

TEST(EffectProgress, MovesFromStartToEndThroughItsMiddle) {
  cEffectProgress p;
  p.Start(1, 9, 10, 0, 360, kEffectNormal, false);  // one second
  const std::vector<std::int32_t> v = Values(p);
  // Start and end are both shown, so 60 steps give 61 values. Halfway the value is 360 * 30 / 60 =
  // 180.
  ASSERT_EQ(v.size(), 61u);
  EXPECT_EQ(v.front(), 0);
  EXPECT_EQ(v[30], 180);
  EXPECT_EQ(v.back(), 360);
}

TEST(EffectProgress, EqualValuesLastTheirTimeExactly) {
  cEffectProgress p;
  p.Start(1, 8, 5, 7, 7, kEffectNormal, false);
  // The third argument comes out at 6 frames a unit in these tests, here 5 * 6 = 30. A value that
  // does not move gets no extra closing value, unlike the 61 above.
  EXPECT_EQ(Values(p).size(), 30u);
}

TEST(EffectProgress, ReverseAndBackAndForthAndRepeat) {
  cEffectProgress reverse;
  // Reverse swaps the ends: six steps of 10 lead from 40 up to 100, so index 3 holds 40 + 3 * 10 =
  // 70.
  reverse.Start(1, 11, 1, 100, 40, kEffectReverse, false);
  const std::vector<std::int32_t> r = Values(reverse);
  EXPECT_EQ(r.front(), 40);
  EXPECT_EQ(r[3], 70);
  EXPECT_EQ(r.back(), 100);

  cEffectProgress both;
  both.Start(1, 11, 1, 0, 60, kEffectBackAndForth, false);
  const std::vector<std::int32_t> b = Values(both);
  // Seven values there and seven back. The turning value 60 is shown twice, as the last of the way
  // out (index 6) and the first of the way back (index 7).
  ASSERT_EQ(b.size(), 14u);
  EXPECT_EQ(b[6], 60);
  EXPECT_EQ(b[7], 60);
  EXPECT_EQ(b.back(), 0);

  cEffectProgress again;
  again.Start(1, 11, 1, 0, 60, kEffectNormal, true);
  for (int f = 0; f < 100; ++f)
    EXPECT_TRUE(again.Advance());
  // A repeating effect starts over after its 7 values and Advance stays true across the restart.
  // After 100 steps it is 100 % 7 = 2 steps into a round, so the value is 20.
  EXPECT_EQ(again.Value(), 100 % 7 * 10);
}

TEST(ScreenEffects, TheShakeRunsBetweenItsWidths) {
  // 8 dots wide, twice there and back over 60 frames.
  EXPECT_EQ(ShakeOffset(8, 2, 60, 0), 0);
  // One swing takes 60 / 2 = 30 frames, so the widest points at 7.5 and 22.5 fall between whole
  // frames. The offset is cut toward zero on both sides: 7 here and -7 at frame 22, never 8.
  EXPECT_EQ(ShakeOffset(8, 2, 60, 7), 7);
  EXPECT_EQ(ShakeOffset(8, 2, 60, 15), 0);
  EXPECT_EQ(ShakeOffset(8, 2, 60, 22), -7);
  EXPECT_EQ(ShakeOffset(8, 2, 60, 30), 0);
}

// Green holds x * 3 and blue y * 5, so at 64 x 48 every dot has its own colour and a moved dot is
// noticed. From y = 52 on, y * 5 exceeds 255 and runs into the green bits.
cPixelImage Gradient(int w, int h) {
  cPixelImage image(w, h, PIXMAN_x8r8g8b8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.Row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 3 << 8 | y * 5);
  return image;
}

// The size is taken from the first picture, so the second must be at least as large. The top byte
// is skipped because it carries no colour in x8r8g8b8.
bool Same(const cPixelImage& a, const cPixelImage& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if ((a.Row(y)[x] & 0xFFFFFF) != (b.Row(y)[x] & 0xFFFFFF)) return false;
  return true;
}

TEST(ScreenEffects, NeutralValuesLeaveThePictureAsItIs) {
  const cPixelImage src = Gradient(64, 48);
  struct Case {
    std::int32_t kind, value, setting1, setting2;
  };
  // Zoom at the full width, a wave without amplitude, a split without
  // displacement, a lens of radius 0, a turn by 0 degrees.
  for (const Case c : {Case{kScreenZoom, 64, 0, 0}, Case{kScreenWaveRows, 0, 3, 4},
                       Case{kScreenSplitColumns, 0, 4, 0}, Case{kScreenLens, 10, 0, 0},
                       Case{kScreenRotate, 0, 0, 0}, Case{kScreenMosaic, 1, 0, 0}}) {
    cPixelImage dest(64, 48, PIXMAN_x8r8g8b8);
    cScreenEffectFrame fx;
    fx.kind = c.kind;
    fx.value = c.value;
    fx.setting1 = c.setting1;
    fx.setting2 = c.setting2;
    fx.pointX = 32;
    fx.pointY = 24;
    // The fill is pure green 255, which the source cannot contain (its green ends at 63 * 3 =
    // 189), so a dot that was filled instead of copied fails the comparison.
    DrawScreenEffect(fx, src, dest, 0xFF00FF00u);
    EXPECT_TRUE(Same(src, dest)) << "kind " << c.kind;
  }
}

TEST(ScreenEffects, SplitStripsLargerThanThePictureDrawNothing) {
  const cPixelImage src = Gradient(16, 16);
  cPixelImage dest(16, 16, PIXMAN_x8r8g8b8);
  dest.Fill(0xFF000000u);
  // Strips of 17 do not fit into 16 rows, so the black fill must survive. The source dot at 5,5 is
  // not black, which makes the check meaningful.
  FxSplit(src, dest, 17, 2, false);
  EXPECT_EQ(dest.Row(5)[5] & 0xFFFFFF, 0u);
  // A strip as tall as the picture moves it all to the right.
  FxSplit(src, dest, 16, 2, false);
  EXPECT_EQ(dest.Row(5)[5], src.Row(5)[3]);
}

TEST(ScreenEffects, TheLensMagnifiesItsCentreAndKeepsItsRim) {
  const cPixelImage src = Gradient(64, 64);
  cPixelImage dest(64, 64, PIXMAN_x8r8g8b8);
  // Starts as a copy of the picture, so dots the lens does not touch still match the source.
  cPixelImage same = Gradient(64, 64);
  FxLens(src, dest, 32, 32, 20, 0);  // no distance: nothing drawn
  FxLens(src, same, 32, 32, 20, 10);
  // Near the centre the picture comes from closer to it.
  EXPECT_EQ(same.Row(32)[36], src.Row(32)[34]);
  EXPECT_EQ(same.Row(32)[52], src.Row(32)[52]);
}

TEST(ScreenEffects, TheBlurAveragesItsBox) {
  cPixelImage src(8, 1, PIXMAN_x8r8g8b8);
  src.Fill(0xFF000000u);
  src.Row(0)[4] = 0xFF0000F0u;
  cPixelImage dest(8, 1, PIXMAN_x8r8g8b8);
  // The box is 4 wide and 2 high, but only one row exists and only dots inside the picture are
  // counted. The mean is therefore 0xF0 / 4 = 0x3C, not an eighth.
  FxBlur(src, dest, 2, 1);
  // The box -2..1 around x: x = 3..6 see the bright pixel.
  EXPECT_EQ(dest.Row(0)[2] & 0xFF, 0u);
  EXPECT_EQ(dest.Row(0)[3] & 0xFF, 0x3Cu);
  EXPECT_EQ(dest.Row(0)[6] & 0xFF, 0x3Cu);
  EXPECT_EQ(dest.Row(0)[7] & 0xFF, 0u);
}

// A 4 x 4 picture whose left column is transparent.
cPixelImage Cell() {
  cPixelImage cell(4, 4, PIXMAN_a8r8g8b8);
  // Opaque dots hold x * 0x40 + y in blue, from 0x40 to 0xC3. All differ and none is black, so a
  // missing or misplaced dot shows on a black ground.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      cell.Row(y)[x] = x == 0 ? 0u : 0xFF000000u | static_cast<std::uint32_t>(x * 0x40 + y);
  return cell;
}

TEST(CharaEffects, NeutralValuesDrawThePictureAsItIs) {
  const cPixelImage cell = Cell();
  for (const std::int32_t kind : {kCharaBurst, kCharaSplitRows, kCharaWaveRows, kCharaBlink,
                                  kCharaRotateA, kCharaZoom, kCharaMosaic}) {
    cPixelImage dest(8, 8, PIXMAN_x8r8g8b8);
    dest.Fill(0xFF000000u);
    cCharaEffectFrame fx;
    fx.kind = kind;
    // The value that changes nothing depends on the effect: 32 for the zoom, 1 for the mosaic, 0
    // for the others.
    fx.value = kind == kCharaZoom ? 32 : kind == kCharaMosaic ? 1 : 0;
    fx.setting1 = 2;
    fx.setting2 = 2;
    DrawCharaEffect(fx, cell, dest, 2, 2);
    // The transparent left column can be compared like the rest, because its colour bits are 0 and
    // the ground is black.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(dest.Row(2 + y)[2 + x] & 0xFFFFFF, cell.Row(y)[x] & 0xFFFFFF)
            << "kind " << kind << " at " << x << "," << y;
  }
}

TEST(CharaEffects, BurstBlinkAndHalfSeen) {
  const cPixelImage cell = Cell();
  cPixelImage dest(12, 12, PIXMAN_x8r8g8b8);
  dest.Fill(0xFF000000u);
  cCharaEffectFrame burst{kCharaBurst, 2};
  DrawCharaEffect(burst, cell, dest, 4, 4);
  // The bottom-right quarter moved two dots down and right.
  EXPECT_EQ(dest.Row(4 + 2 + 2)[4 + 2 + 2] & 0xFFFFFF, cell.Row(2)[2] & 0xFFFFFF);
  // The top-left quarter has left its old place: the cell's dot 1,0 is opaque, so black here means
  // that nothing was drawn at its home position.
  EXPECT_EQ(dest.Row(4)[4 + 1] & 0xFFFFFF, 0u);

  cPixelImage blank(8, 8, PIXMAN_x8r8g8b8);
  blank.Fill(0xFF000000u);
  cCharaEffectFrame blink{kCharaBlink, 0, 3, 3};  // the hidden half of its interval
  DrawCharaEffect(blink, cell, blank, 0, 0);
  EXPECT_EQ(blank.Row(1)[1] & 0xFFFFFF, 0u);

  cPixelImage half(8, 8, PIXMAN_x8r8g8b8);
  half.Fill(0xFF0000FEu);
  cCharaEffectFrame translucent{kCharaTranslucent};
  DrawCharaEffect(translucent, cell, half, 0, 0);
  EXPECT_EQ(half.Row(0)[0], 0xFF0000FEu);  // transparent dots leave it
  // The cell's dot 2,0 has blue 0x80 and is weighted 128 to 127 against the ground: (128 * 128 +
  // 254 * 127) / 255 = 190, rounded down.
  EXPECT_EQ(half.Row(0)[2] & 0xFF, (0x80u * 128 + 0xFEu * 127) / 255);
}

TEST(ScreenEffects, TheBlurIsTheExactMeanOfEachBox) {
  cPixelImage src(20, 15, PIXMAN_x8r8g8b8);
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) {
      // Bits 8 to 31 are used, since the lowest bits of such a generator repeat after very few
      // steps.
      seed = seed * 1103515245u + 12345u;
      src.Row(y)[x] = 0xFF000000u | (seed >> 8 & 0xFFFFFF);
    }
  cPixelImage dest(20, 15, PIXMAN_x8r8g8b8);
  FxBlur(src, dest, 3, 2);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) {
      // Plain reference sum over columns x-3..x+2 and rows y-2..y+1, cut at the edges. The count
      // follows the cut: 3 * 2 = 6 dots in the top-left corner, 6 * 4 = 24 inside.
      std::uint32_t sum[3] = {}, count = 0;
      for (int j = std::max(y - 2, 0); j < std::min(y + 2, 15); ++j)
        for (int i = std::max(x - 3, 0); i < std::min(x + 3, 20); ++i) {
          const std::uint32_t c = src.Row(j)[i];
          sum[0] += c >> 16 & 0xFF;
          sum[1] += c >> 8 & 0xFF;
          sum[2] += c & 0xFF;
          ++count;
        }
      // Each channel is divided and rounded down on its own, and the routine has to match that
      // exactly.
      const std::uint32_t want = sum[0] / count << 16 | sum[1] / count << 8 | sum[2] / count;
      ASSERT_EQ(dest.Row(y)[x] & 0xFFFFFF, want) << x << "," << y;
    }
}

// Whatever the values, every effect draws only dots of the picture or the
// fill colour, and only inside the screen.
TEST(ScreenEffects, ExtremeValuesDrawOnlyThePictureOrTheFill) {
  const cPixelImage src = Gradient(64, 48);
  std::set<std::uint32_t> known;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      known.insert(src.Row(y)[x] & 0xFFFFFF);
  constexpr std::uint32_t kFill = 0xFF123456u;
  // The fill is allowed next to the picture's own colours. Black is in the set as well, since dot
  // 0,0 of the gradient is 0.
  known.insert(kFill & 0xFFFFFF);
  for (std::int32_t kind = 1; kind <= 13; ++kind)
    for (const std::int32_t value : {-1000, -1, 0, 1, 37, 1000, 100000})
      for (const std::int32_t point : {-500, 0, 31, 63, 500}) {
        cPixelImage dest(64, 48, PIXMAN_x8r8g8b8);
        cScreenEffectFrame fx;
        fx.kind = kind;
        fx.value = value;
        fx.value2 = -value;
        fx.frames = 7;
        // Elapsed time is kept from going negative but may lie far beyond the 7 frames.
        fx.elapsed = value < 0 ? 0 : value;
        // The remainder keeps the sign of the value, so -1 stays -1 and a negative setting is
        // tried too; 1000 and 100000 give 0.
        fx.setting1 = value % 50;
        fx.setting2 = 3;
        fx.pointX = point;
        fx.pointY = point;
        DrawScreenEffect(fx, src, dest, kFill);
        for (int y = 0; y < 48; ++y)
          for (int x = 0; x < 64; ++x)
            ASSERT_TRUE(known.count(dest.Row(y)[x] & 0xFFFFFF))
                << "kind " << kind << " value " << value << " point " << point;
      }
}

TEST(CharaEffects, ExtremeValuesDrawOnlyThePictureAnywhere) {
  const cPixelImage cell = Cell();
  // Black is known from the start: it is the ground that stays visible wherever the cell draws
  // nothing.
  std::set<std::uint32_t> known = {0};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      known.insert(cell.Row(y)[x] & 0xFFFFFF);
  for (std::int32_t kind = 1; kind <= 16; ++kind) {
    // Colour change, half seen and blur mix colours.
    const bool mixes =
        kind == kCharaColourChange || kind == kCharaTranslucent || kind == kCharaBlur;
    for (const std::int32_t value : {-1000, -1, 0, 1, 37, 1000})
      for (const int at : {-6, 0, 5, 30}) {
        cPixelImage dest(8, 8, PIXMAN_x8r8g8b8);
        dest.Fill(0xFF000000u);
        cCharaEffectFrame fx;
        fx.kind = kind;
        fx.value = value;
        fx.elapsed = value < 0 ? 0 : value;
        // Gives -1, 0 or 1 for the listed values, for example -1000 % 9 = -1 and 37 % 9 = 1.
        fx.setting1 = value % 9;
        fx.setting2 = 2;
        DrawCharaEffect(fx, cell, dest, at, at);
        // The mixing effects are still drawn at each value and position, but their blended colours
        // cannot be looked up in the set.
        if (mixes) continue;
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x)
            ASSERT_TRUE(known.count(dest.Row(y)[x] & 0xFFFFFF))
                << "kind " << kind << " value " << value << " at " << at;
      }
  }
}

}  // namespace
}  // namespace vex
