// The save-slot list: which rows carry a number, a save time or the damage mark.
#include "scenes/slot_list.h"

#include <gtest/gtest.h>

#include "graphics/dd_device.h"
#include "graphics/screen_fonts.h"
#include "support/fake_glyphs.h"

namespace vex {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

class SlotList : public ::testing::Test {
 protected:
  void SetUp() override {
    DDRelease();
    DDContext().palette[241] = {255, 255, 255, 255};
    DDContext().palette[240] = {0, 200, 0, 255};
    ASSERT_TRUE(CreateScreenFonts(cScreenFontSettings{}));
  }
  void TearDown() override {
    ReleaseScreenFonts();
    DDRelease();
  }
};

TEST_F(SlotList, RowsShowNumberTimeOrDamage) {
  cSaveSlotList slots;
  slots[0] = {SlotState::Used, {}};
  slots[0].saveTime.year = 2026;
  slots[2].state = SlotState::Damaged;
  slots[97].state = SlotState::Used;
  struct Case {
    int top;
    int rows;
    // per drawn row: number drawn, something drawn in the time column
    std::vector<std::pair<bool, bool>> expected;
  } cases[] = {
      {0, 4, {{true, true}, {true, false}, {true, true}, {true, false}}},
      {96, 4, {{true, false}, {true, true}, {true, false}, {false, false}}},
      {0, 0, {}},
  };
  const int x = kSlotListX, y = kSlotListY;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    DDSURFACEDATA screen;
    test::MakeScreenSurface(screen, 640, 480, kBlack);
    DrawSlotList(&screen, slots, c.top, x, y, c.rows);
    if (c.rows == 0) {
      EXPECT_EQ(test::FindInk(screen, kBlack).count, 0);
      continue;
    }
    for (int i = 0; i < c.rows; ++i) {
      SCOPED_TRACE(i);
      const int rowTop = y + kSlotRowHeight * i;
      // Inside the row, clear of the separating lines.
      const bool number = test::FindInk(screen, x + 16, rowTop, x + 60, rowTop + 15, kBlack).count;
      const bool time = test::FindInk(screen, x + 64, rowTop, x + 318, rowTop + 15, kBlack).count;
      EXPECT_EQ(number, c.expected[static_cast<std::size_t>(i)].first);
      EXPECT_EQ(time, c.expected[static_cast<std::size_t>(i)].second);
    }
    // A line between rows, none below the last.
    EXPECT_GT(test::FindInk(screen, x, y + 15, x + kSlotListWidth, y + 16, kBlack).count, 300);
    const int bottom = y + kSlotRowHeight * c.rows - 1;
    EXPECT_EQ(
        test::FindInk(screen, x + 2, bottom, x + kSlotListWidth - 2, bottom + 1, kBlack).count, 0);
  }
}

}  // namespace
}  // namespace vex
