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

// A change of flying mode that wedges the hero between walls spares it for
// the grace period; outside it the squeeze kills.
TEST(StageWorldBlocks, ASqueezeKillsOutsideTheGracePeriod) {
  for (const bool grace : {true, false}) {
    cStageData stage = test::StageFromMap({"#.#", "#H#", "###"}, Legend());
    stage.heroFlyBodyW = 40;  // wider than the shaft
    cWorld w(stage);
    cMoveEnv env;
    env.judge = cJudgeValues::FromStage(stage);
    w.Hero().SetFlying(2, true, env);
    if (!grace) w.Hero().squeezeGrace = 0;
    EXPECT_EQ(w.Play(10), grace ? 2 : 1);
    EXPECT_TRUE(w.world.HeroDead());
  }
}

cCharaData Platform() {
  cCharaData p = test::EnemyType();
  p.isBlockChara = 1;
  p.flyMode = 1;  // flies through blocks
  p.syncScroll = 1;
  return p;
}

// Nothing but a platform moving with the auto-scroll holds the hero up.
TEST(StageWorldBlocks, APlatformCarriesTheHeroAcrossAGap) {
  test::cStageLegend legend = Legend();
  legend.charas.emplace('P', Platform());
  std::vector<std::string> rows(3, std::string(40, '.'));
  rows[1][1] = 'H';
  rows[2][1] = 'P';
  cStageData stage = test::StageFromMap(rows, legend);
  stage.autoScrollXOn = 1;
  stage.autoScrollXSpeed = 10;  // a dot a frame
  cWorld w(stage);
  const double start = w.world.Hero().left;
  EXPECT_EQ(w.Play(200), 200);
  const cHero& hero = w.world.Hero();
  EXPECT_EQ(hero.riding, 1);
  const cChara* platform = w.world.FindChara(hero.riddenId);
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->type.isBlockChara, 1);
  EXPECT_EQ(hero.bottom + 1, platform->top);
  // It rides from its landing on the third frame.
  EXPECT_NEAR(hero.left - start, 197, 1);
  EXPECT_NEAR(w.world.ScrollX(), 320 + 200, 1);
}

TEST(StageWorldBlocks, AFallingBlockCharacterCrushesTheHero) {
  test::cStageLegend legend = Legend();
  cCharaData block = test::EnemyType();
  block.isBlockChara = 1;
  legend.charas.emplace('B', block);
  cWorld w(test::StageFromMap({"..B..", ".....", "..H..", "#####"}, legend));
  EXPECT_LT(w.Play(120), 120);
  EXPECT_TRUE(w.world.HeroDead());
}

TEST(StageWorldBlocks, TheAutoScrollPushesTheHeroIntoAWallToItsDeath) {
  std::vector<std::string> rows = {std::string(40, '.'), std::string(40, '#')};
  rows[0][0] = 'H';
  rows[0][8] = '#';
  cStageData stage = test::StageFromMap(rows, Legend());
  stage.autoScrollXOn = 1;
  stage.autoScrollXSpeed = 20;
  cWorld w(stage);
  // The window's left edge reaches the hero pressed against the wall's side.
  const int frames = w.Play(600);
  EXPECT_TRUE(w.world.HeroDead());
  EXPECT_NEAR(frames, (8 * 32 - 16 - 0) / 2, 4);
}

TEST(StageWorldBlocks, TheWindowFollowsTheHeroWithinTheLimits) {
  std::vector<std::string> rows = {std::string(60, '.'), std::string(60, '#')};
  rows[0][2] = 'H';
  cStageData stage = test::StageFromMap(rows, Legend());
  stage.scrollLimitRightOn = 1;
  stage.scrollLimitRight = 30;
  cWorld w(stage);
  w.Hero().inertiaX = 3;
  EXPECT_EQ(w.world.ScrollX(), 320);  // the hero is near the stage's left edge
  const cKeyState keys;
  for (int f = 0; f < 700; ++f) {
    w.world.Frame(keys);
    const double centred = w.world.Hero().left - (320 - 8);
    EXPECT_EQ(w.world.ScrollX(), std::clamp(centred, 320.0, 320.0 + 32 * 31 - 640)) << f;
  }
  // A walking hero stays inside the stage however far the view may go.
  EXPECT_EQ(w.world.Hero().right + 1, 320 + 60 * 32);
}

// Flows switch an axis to scroll by itself at the stage's speed and back.
TEST(StageWorldBlocks, TheAutoScrollIsSwitchedAtTheStagesSpeed) {
  std::vector<std::string> rows = {std::string(40, '.'), std::string(40, '#')};
  rows[0][0] = 'H';
  cStageData stage = test::StageFromMap(rows, Legend());
  stage.autoScrollXSpeed = 20;
  cWorld w(stage);
  EXPECT_FALSE(w.world.AutoScrollOn(0));
  w.world.SetAutoScroll(0, true);
  EXPECT_TRUE(w.world.AutoScrollOn(0));
  EXPECT_EQ(w.Play(10), 10);
  EXPECT_EQ(w.world.ScrollX(), 320 + 20);
  // The window's edge pushed the hero along.
  EXPECT_EQ(w.world.Hero().left, 320 + 20);
  w.world.SetAutoScroll(0, false);
  EXPECT_EQ(w.Play(1), 1);
  EXPECT_EQ(w.world.ScrollX(), 320);
}

TEST(StageWorldBlocks, AStageTooLargeForTheBlockMapFailsItsSetUp) {
  cStageData stage = test::StageFromMap({"H", "#"}, Legend());
  stage.width = 1 << 16;
  stage.height = 1 << 12;
  test::cStageGame game(stage);
  cStageWorld world(game.project);
  EXPECT_FALSE(world.SetStage(1));
}

}  // namespace
}  // namespace vex
