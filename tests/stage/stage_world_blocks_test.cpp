// The world on terrain: standing, walls, heads, gaps, springs, conveyors,
// squeezes, platforms that carry and crush, and the window that follows or
// scrolls by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "data/project.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/project_files.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

constexpr double kMargin = 320;

cCharaData SteadyHero() {
  cCharaData hero = test::HeroType();
  hero.stopEase = 0;  // keeps the speed a test gives it
  return hero;
}

test::cStageLegend Legend() {
  test::cStageLegend legend;
  legend.charas = {{'H', SteadyHero()}};
  return legend;
}

struct cWorld {
  test::cStageGame game;
  cStageWorld world{game.project};

  explicit cWorld(const cStageData& stage) : game(stage) { EXPECT_TRUE(world.SetStage(1)); }
  cHero& Hero() { return static_cast<cHero&>(*world.FindChara(world.Hero().id)); }
  // Plays `frames` frames, or until the hero is dead; the frames played.
  int Play(int frames) {
    const cKeyState keys;
    int played = 0;
    while (played < frames && !world.HeroDead()) {
      world.Frame(keys);
      ++played;
    }
    return played;
  }
};

// The map-dot top of block row `row`.
double RowTop(int row) {
  return kMargin + 32.0 * row;
}

bool RestsOn(const cChara& c, int row) {
  return TruncToInt(c.bottom) + 1 == TruncToInt(RowTop(row));
}

// Wherever it starts and however finely the frame is cut, a falling hero comes
// to rest on the floor at the same place.
TEST(StageWorldBlocks, LandingFromAnyHeightAtAnyLevelEndsOnTheBlockTop) {
  std::vector<int> restingTops;
  for (const int rowsAbove : {0, 3, 6}) {
    for (const int level : {1, 10}) {
      std::vector<std::string> rows(8, "...");
      rows[static_cast<std::size_t>(6 - rowsAbove)][1] = 'H';
      rows.push_back("###");
      cStageData stage = test::StageFromMap(rows, Legend());
      stage.judgeLevel = level;
      stage.NormalizeSettings();
      cWorld w(stage);
      EXPECT_EQ(w.Play(300), 300);
      const cHero& hero = w.world.Hero();
      EXPECT_TRUE(RestsOn(hero, 8))
          << rowsAbove << " rows up, level " << level << ": bottom " << hero.bottom;
      EXPECT_EQ(hero.left, kMargin + 32 + 8);
      restingTops.push_back(TruncToInt(hero.top));
    }
  }
  EXPECT_EQ(std::count(restingTops.begin(), restingTops.end(), restingTops[0]),
            static_cast<std::ptrdiff_t>(restingTops.size()));
}

TEST(StageWorldBlocks, WallsStopTheHeroOnBothSides) {
  for (const double speed : {4.0, -4.0}) {
    cWorld w(test::StageFromMap({"#..H..#", "#######"}, Legend()));
    w.Hero().inertiaX = speed;
    EXPECT_EQ(w.Play(120), 120);
    const cHero& hero = w.world.Hero();
    if (speed > 0)
      EXPECT_EQ(TruncToInt(hero.right) + 1, TruncToInt(RowTop(6)));
    else
      EXPECT_EQ(TruncToInt(hero.left), TruncToInt(RowTop(1)));
    EXPECT_EQ(hero.inertiaX, 0);
    EXPECT_TRUE(RestsOn(hero, 1));
  }
}

TEST(StageWorldBlocks, AHeadHitStopsTheRiseAndTheHeroFallsBack) {
  cWorld w(test::StageFromMap({"...", "###", ".H.", "###"}, Legend()));
  w.Hero().vy = -6;
  double highest = w.world.Hero().top;
  const cKeyState keys;
  for (int f = 0; f < 120; ++f) {
    w.world.Frame(keys);
    highest = std::min(highest, w.world.Hero().top);
  }
  EXPECT_EQ(TruncToInt(highest), TruncToInt(RowTop(2)));
  EXPECT_FALSE(w.world.HeroDead());
  EXPECT_TRUE(RestsOn(w.world.Hero(), 3));
}

// A normal hero walks into a one-block pit; a giant one standing over it
// keeps a foot on the ground.
TEST(StageWorldBlocks, AOneBlockGapTakesANormalHeroButNotAGiant) {
  cWorld normal(test::StageFromMap({"H.....", "##.###", "######"}, Legend()));
  normal.Hero().inertiaX = 3;
  EXPECT_EQ(normal.Play(200), 200);
  EXPECT_TRUE(RestsOn(normal.world.Hero(), 2));
  EXPECT_EQ(TruncToInt(normal.world.Hero().left) / 32, TruncToInt(RowTop(2)) / 32);

  test::cStageLegend legend = Legend();
  cCharaData giant = SteadyHero();
  giant.sizeFactor = 2;
  legend.charas = {{'G', giant}};
  // Its box reaches a row below its cell: placed a row up, it stands across the gap.
  cWorld big(test::StageFromMap({".G....", "......", "##.###", "######"}, legend));
  EXPECT_EQ(big.world.Hero().width, 32);
  EXPECT_EQ(big.Play(200), 200);
  EXPECT_TRUE(RestsOn(big.world.Hero(), 2));
}

// The hero on a floor whose 't' blocks carry a touch effect.
cStageData TouchStage(const std::string& floor, std::int8_t effect, std::int32_t value) {
  test::cStageLegend legend = Legend();
  cBlockData touch = test::SolidBlock(2);
  touch.touchEffect = effect;
  touch.effectValue = value;
  legend.blocks.emplace('t', touch);
  return test::StageFromMap(
      {".........", ".........", ".........", ".........", "...H.....", floor}, legend);
}

TEST(StageWorldBlocks, ASpringThrowsTheHeroUpByItsHeight) {
  // Four sub-steps a frame: the speed limit does not cut this rise.
  cStageData stage = TouchStage("###t#####", kTouchSpring, 6);  // 6 half blocks: 96 dots
  stage.judgeLevel = 4;
  stage.NormalizeSettings();
  cWorld w(stage);
  const double rest = w.world.Hero().top;
  double highest = rest;
  int springs = 0;
  const cKeyState keys;
  for (int f = 0; f < 90; ++f) {
    w.world.Frame(keys);
    highest = std::min(highest, w.world.Hero().top);
    for (int sound : w.world.SoundRequests())
      springs += sound == kSoundSpring ? 1 : 0;
    w.world.ClearSoundRequests();
  }
  EXPECT_NEAR(rest - highest, 96, 2);
  EXPECT_GE(springs, 2);  // it lands on the spring and goes up again
  EXPECT_FALSE(w.world.HeroDead());
}

TEST(StageWorldBlocks, ConveyorsCarryTheHeroTheirWay) {
  for (const std::int8_t effect : {kTouchPushRight, kTouchPushLeft}) {
    cWorld w(TouchStage("#tttttt##", effect, 10));  // 1 dot a frame
    const double start = w.world.Hero().left;
    EXPECT_EQ(w.Play(20), 20);
    const double moved = w.world.Hero().left - start;
    // It pushes from the frame after the hero first lands.
    EXPECT_NEAR(effect == kTouchPushRight ? moved : -moved, 18.5, 1.5);
    EXPECT_EQ(w.world.Hero().inertiaX, 0);
  }
}

}  // namespace
}  // namespace vex
