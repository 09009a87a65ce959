// The ranges characters meet each other, shots and items with.
#include "stage/hit_ranges.h"

#include <gtest/gtest.h>

#include "stage/hero.h"
#include "stage/npc.h"

namespace vex {
namespace {

cJudgeValues Judge() {
  return {};
}

// A hero with the default walking box (16 x 24, bottom-aligned) at (left, top).
cHero HeroAt(double left, double top, std::int8_t sizeFactor = 1, std::int8_t boxMode = 0) {
  cCharaData type = cCharaData::EmptyEntry();
  type.isNpc = 0;
  type.sizeFactor = sizeFactor;
  type.boxMode = boxMode;
  cHero hero;
  hero.SetUp(type, {cBodyBox{16, 24, true}, cBodyBox{16, 16, false}}, 0, 0, Judge());
  hero.left = left;
  hero.top = top;
  hero.UpdateRect();
  return hero;
}

TEST(HitRanges, RangesAreCentredInTheCellAndGrowWithTheCharacter) {
  cRangeSizes sizes;
  sizes.boxA = {20, 20};
  sizes.boxB = {8, 4};
  sizes.shot = {10, 30};
  struct {
    std::int8_t factor, mode;
    cHitRange range;
  } cases[] = {
      // Box A 2 dots out from the 16 x 24 box, from the truncated position.
      {1, 0, {358, 678, 377, 697}},
      {2, 0, {356, 676, 395, 715}},
      {1, 1, {364, 686, 371, 689}},
      {1, 3, {352, 672, 383, 703}},  // the whole cell
  };
  for (const auto& c : cases) {
    const cHero hero = HeroAt(360.7, 680.2, c.factor, c.mode);
    const cHitRange r = ContactRange(hero, sizes);
    EXPECT_EQ(r.left, c.range.left) << int{c.factor} << "/" << int{c.mode};
    EXPECT_EQ(r.top, c.range.top) << int{c.factor} << "/" << int{c.mode};
    EXPECT_EQ(r.right, c.range.right) << int{c.factor} << "/" << int{c.mode};
    EXPECT_EQ(r.bottom, c.range.bottom) << int{c.factor} << "/" << int{c.mode};
  }
  const cHitRange shot = ShotRange(HeroAt(360, 680), sizes);
  EXPECT_EQ(shot.left, 363);
  EXPECT_EQ(shot.bottom, 680 - 8 + 1 + 29);
}

TEST(HitRanges, BlockCharactersMeetWithTheirBlockBoxAndEmptyRangesNeverTouch) {
  cNpc block;
  block.type.isBlockChara = 1;
  block.left = 100.5;
  block.top = 50;
  block.width = 16;
  block.height = 30;
  const cRangeSizes sizes;
  const cHitRange r = ShotRange(block, sizes);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 115);
  EXPECT_EQ(r.bottom, 79);
  EXPECT_TRUE(RangesTouch(r, {115, 79, 120, 90}));  // corners meet: edges count
  EXPECT_FALSE(RangesTouch(r, {116, 79, 120, 90}));
  // The stage gave no item range: the hero picks nothing up by it.
  EXPECT_TRUE(ItemRange(HeroAt(100, 50), sizes).Empty());
  EXPECT_FALSE(RangesTouch(ItemRange(HeroAt(100, 50), sizes), r));
}

}  // namespace
}  // namespace vex
