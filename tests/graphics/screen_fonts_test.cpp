// The three screen fonts made at start-up, and the frame-rate line drawn with them.
#include <gtest/gtest.h>

#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "graphics/font_faces.h"
#include "graphics/screen_fonts.h"
#include "graphics/system_surfaces.h"
#include "shell/fps_display.h"
#include "support/fake_glyphs.h"

namespace vex {
namespace {

// Both tests start from a released device with two palette entries set by hand: 241 is white and
// 240 is green (0, 200, 0), the colour the frame-rate test looks for in the box's frame.
class ScreenFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    DDRelease();
    DDContext().palette[241] = {255, 255, 255, 255};
    DDContext().palette[240] = {0, 200, 0, 255};
  }
  void TearDown() override {
    // The fonts go before the device because their parameters hold pointers to system surfaces.
    ReleaseScreenFonts();
    DDRelease();
  }
};

// The cases run one after another with no release between them, so each CreateScreenFonts call
// must fully replace the fonts and settings of the case before.
TEST_F(ScreenFonts, FontsFollowTheProjectAndTheCacheSettings) {
  struct Case {
    const char* what;
    cScreenFontSettings settings;
    const char* face;
    bool caches;  // fonts 0 and 1; font 2 never has caches
    bool symbols;
    bool centred;
  } cases[] = {
      {"a new project under the accelerated device", {}, kDefaultFaceName, false, false, false},
      {"the software device", {60, 0, 0, 0, 1, false}, kDefaultFaceName, true, false, false},
      {"caches asked for", {59, 0, 0, 1, 0, true}, "ＭＳ ゴシック", true, false, false},
      {"symbols and centred glyphs", {62, 1, 1, 0, 1, true}, "ＭＳ 明朝", false, true, true},
      {"a face outside the list", {500, 0, 0, 0, 1, true}, "System", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(CreateScreenFonts(c.settings));
    const int heights[] = {9, 16, 30}, cells[] = {10, 16, 32};
    for (int i = 0; i < kScreenFontCount; ++i) {
      const Font& font = ScreenFont(i);
      EXPECT_EQ(font.Params().faceName, c.face);
      EXPECT_EQ(font.Params().charHeight, heights[i]);
      EXPECT_EQ(font.Params().cellWidth, cells[i]);
      EXPECT_EQ(font.Params().lineHeight, cells[i]);
      // The conditional applies to the whole `c.caches && i < 2`, so font 2 expects 0 even in the
      // cases that turn caches on.
      EXPECT_EQ(font.CacheCount(), c.caches && i < 2 ? 258 : 0);
      EXPECT_EQ(font.Symbols(), i == FONT_MIDDLE && c.symbols);
      EXPECT_EQ(font.CentredGlyphs(), i == FONT_MIDDLE && c.centred);
      // Comparing addresses proves that the fonts share the system surfaces rather than hold
      // copies.
      EXPECT_EQ(font.Params().symbols, &DDSystemSurface(50));
      EXPECT_EQ(font.Params().skin, &DDSystemSurface(45));
    }
    EXPECT_EQ(ScreenFont(FONT_LARGE).DigitStrip().image.Width(), 320);
  }
}

TEST_F(ScreenFonts, TheFrameRateLineSitsInTheCornerInItsFont) {
  ASSERT_TRUE(CreateScreenFonts(cScreenFontSettings{}));
  DDSURFACEDATA screen;
  struct Case {
    int showFps;
    test::cInkBox area;  // where every drawn pixel lies (count: at least)
    bool framed;
  } cases[] = {
      {1, {40, 494, 462, 640, 480}, true},
      {7, {40, 494, 462, 640, 480}, true},
      {2, {30, 549, 469, 639, 479}, false},
      {0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showFps);
    // A fresh opaque black screen for each case keeps the ink of the previous mode out of the
    // count.
    test::MakeScreenSurface(screen, 640, 480, 0xFF000000u);
    DrawFrameRate(&screen, c.showFps, 60, 16);
    const test::cInkBox ink = test::FindInk(screen, 0xFF000000u);
    // Mode 0 must leave the screen untouched, so there is no box or text left to measure.
    if (c.showFps == 0) {
      EXPECT_EQ(ink.count, 0);
      continue;
    }
    EXPECT_GE(ink.count, c.area.count);
    EXPECT_GE(ink.x0, c.area.x0);
    EXPECT_GE(ink.y0, c.area.y0);
    EXPECT_LE(ink.x1, c.area.x1);
    EXPECT_LE(ink.y1, c.area.y1);
    // The box's frame runs round the text; plain text has no frame colour.
    const std::uint32_t frame = PalNumToRGB(240) & 0xFFFFFF;
    // Comparing with `framed` tests both ways: modes 1 and 7 must have the frame colour at these
    // two opposite corners, and mode 2 must not.
    EXPECT_EQ((screen.image.Row(462)[494] & 0xFFFFFF) == frame, c.framed);
    EXPECT_EQ((screen.image.Row(479)[639] & 0xFFFFFF) == frame, c.framed);
    // Text ink inside the box, white.
    const test::cInkBox text = test::FindInk(screen, 495, 463, 639, 479, 0xFF000000u);
    // The search starts one pixel inside the corner at (494, 462), so the frame alone cannot
    // satisfy this count.
    EXPECT_GT(text.count, 20);
  }
}

}  // namespace
}  // namespace vex
