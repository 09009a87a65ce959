// The status bar's layout and gauges, and the large timer.
#include <gtest/gtest.h>

#include <vector>

#include "data/project.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "stage/stage_world.h"
#include "stage/status_painter.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// Checks the status bar in two ways: the layout and gauge functions are called directly on
// hand-made entries, and the timer is painted from a running world onto a screen surface whose
// pixels are read back. Entries from the helpers below start as shown, with a text label, and each
// test changes just the fields it is about. The timer test needs a stage that is set and a word
// sheet filled with known colours before it paints.
cStatusItem Item(const char* label, int digits, int shown = 1, int iconMode = 0) {
  cStatusItem item;
  item.label = label;
  item.digits = digits;
  item.shown = shown;
  item.iconMode = iconMode;
  return item;
}

std::vector<cStatusItem> DemoLikeItems() {
  return {Item("SCORE", 8), Item("LIFE", 2), Item("HP", 3), Item("SP", 3), Item("TIME", 3)};
}

// Expected widths are 16 dots for each label letter and digit, with 2 more for HP and SP: SCORE is
// 5 * 16 + 8 * 16 = 208 and HP is 2 * 16 + 3 * 16 + 2 = 82. An icon replaces the whole label by 16
// dots.
TEST(StatusBar, EntriesSpreadWithEqualGaps) {
  struct cCase {
    const char* name;
    std::vector<cStatusItem> items;
    std::vector<int> xs, widths;
  };
  // Hidden entries keep their slot at x 0 and width 0 but take no gap. Three remain, so there are
  // four gaps of (638 - 402) / 4 = 59, and HP begins at 59 + 208 + 59 = 326.
  std::vector<cStatusItem> someHidden = DemoLikeItems();
  someHidden[1].shown = someHidden[3].shown = 0;
  std::vector<cStatusItem> icons = DemoLikeItems();
  for (cStatusItem& item : icons)
    item.iconMode = 1;
  std::vector<cStatusItem> none = DemoLikeItems();
  for (cStatusItem& item : none)
    item.shown = 0;
  const cCase cases[] = {
      // 208 + 96 + 82 + 82 + 112 = 580 dots: gaps of (638 - 580) / 6 = 9.
      {"labels", DemoLikeItems(), {9, 226, 331, 422, 513}, {208, 96, 82, 82, 112}},
      {"two hidden", someHidden, {59, 0, 326, 0, 467}, {208, 0, 82, 0, 112}},
      // Icons are 16 wide: 144 + 48 + 66 + 66 + 64 = 388, gaps of 41.
      {"icons", icons, {41, 226, 315, 422, 529}, {144, 48, 66, 66, 64}},
      {"all hidden", none, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
  };
  for (const cCase& c : cases) {
    const auto slots = StatusLayout(c.items);
    for (int i = 0; i < kStatusEntries; ++i) {
      EXPECT_EQ(slots[static_cast<std::size_t>(i)].x, c.xs[static_cast<std::size_t>(i)])
          << c.name << " entry " << i;
      EXPECT_EQ(slots[static_cast<std::size_t>(i)].width, c.widths[static_cast<std::size_t>(i)])
          << c.name << " entry " << i;
    }
  }
}

TEST(StatusBar, GaugesFillByShareAndTurnLowAtTheThreshold) {
  EXPECT_EQ(GaugeFill(5, 10, 50), 25);
  EXPECT_EQ(GaugeFill(7, 0, 50), 0);  // no maximum: an empty gauge
  // A value above the maximum is held at the full width, while one just below it rounds down, so
  // the gauge is full only when the maximum is reached.
  EXPECT_EQ(GaugeFill(20, 10, 50), 50);
  EXPECT_EQ(GaugeFill(999999, 1000000, 50), 49);  // 999999 * 50 needs 64 bits
  cStatusItem percent = Item("HP", 3);
  percent.lowThreshold = 33;
  percent.lowInPercent = 1;
  // The threshold itself counts as low. With 33 percent, 3 of 10 is 30 and low, 4 of 10 is 40 and
  // not; a zero maximum is never low.
  EXPECT_TRUE(GaugeLow(3, 10, percent));
  EXPECT_FALSE(GaugeLow(4, 10, percent));
  EXPECT_FALSE(GaugeLow(0, 0, percent));
  cStatusItem absolute = percent;
  absolute.lowInPercent = 0;
  absolute.lowThreshold = 4;
  EXPECT_TRUE(GaugeLow(4, 10, absolute));
  EXPECT_FALSE(GaugeLow(5, 10, absolute));
}

TEST(StatusBar, TheTimerShowsThreeDigitsOnlyWithATimeLimit) {
  for (const int limitOn : {1, 0}) {
    cStageData stage = test::StageFromMap({"..........", "....H.....", "##########"});
    stage.timeLimitOn = limitOn;
    stage.timeLimit = 147;
    stage.showStatusBar = 0;
    test::cStageGame game(stage);
    cStageWorld world(game.project);
    ASSERT_TRUE(world.SetStage(1));
    DDRelease();
    // Digit d of the word sheet's timer row is the colour 0x0000dd.
    DDSURFACEDATA word;
    ASSERT_TRUE(DDCreateSurface(&word, 320, 192, true, false, 0));
    DDLOCKDATA lock;
    ASSERT_TRUE(DDLock(&word, &lock));
    // The pitch is in bytes and a pixel takes four, hence the division. Each 32-dot column gets
    // its own digit as colour, so a painted pixel tells which digit it came from.
    for (int y = 160; y < 192; ++y)
      for (int x = 0; x < 320; ++x)
        lock.pixels[y * (lock.pitch / 4) + x] = 0xFF000000u | static_cast<std::uint32_t>(x / 32);
    DDSURFACEDATA screen;
    screen.image = cPixelImage(640, 480, PIXMAN_x8r8g8b8);
    screen.width = 640;
    screen.height = 480;
    screen.alpha = SurfaceAlpha::Opaque;
    DDClear(&screen, 0);
    Font middle, small;
    PaintStatus(world, &screen, {nullptr, nullptr, &word}, middle, small);
    // Samples the middle column of digit d, and the mask drops the unused top byte. The limit 147
    // has no 0, whose colour would look like the cleared screen.
    const auto digitAt = [&](int d) {
      return static_cast<int>(screen.image.Row(40)[272 + 32 * d + 16] & 0xFFFFFFu);
    };
    if (limitOn != 0) {
      EXPECT_EQ(world.TimeLeft(), 147);
      EXPECT_EQ(digitAt(0), 1);
      EXPECT_EQ(digitAt(1), 4);
      EXPECT_EQ(digitAt(2), 7);
      // Four dots past the third digit the screen is still black, so no fourth digit was drawn.
      EXPECT_EQ(screen.image.Row(40)[272 + 96 + 4] & 0xFFFFFFu, 0u);
    } else {
      for (int d = 0; d < 3; ++d)
        EXPECT_EQ(digitAt(d), 0) << "no timer without a limit";
      EXPECT_EQ(world.TimeLeft(), 999);
    }
    DDRelease();
  }
}

}  // namespace
}  // namespace vex
