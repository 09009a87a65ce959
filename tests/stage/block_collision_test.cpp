// The block map, the per-axis collision against it and the play window's
// axes, tested on small maps outside a running frame.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/state_hash.h"
#include "data/project.h"
#include "stage/block_collision.h"
#include "stage/scroll_axis.h"
#include "stage/stage_world.h"
#include "stage/touch_effects.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

constexpr double kMargin = 320;  // map dots before the stage's first block

cBlockData Block(std::int8_t collision, std::int8_t exemptForce = -1) {
  cBlockData b = test::SolidBlock();
  b.collision = collision;
  b.exemptForce = exemptForce;
  return b;
}

// A map from text rows ('#' solid, 'X' deadly) and a collision on it; the
// world of the same stage answers the presence conditions.
struct cMapFixture {
  test::cStageGame game;
  cStageWorld world{game.project};
  cBlockMap map;
  cMoveEnv env;
  cBlockCollision collision{map, env, world};

  // A hero is placed at the bottom left, below the rows given.
  explicit cMapFixture(const std::vector<std::string>& rows, test::cStageLegend legend = {})
      : game(Stage(rows, std::move(legend))) {
    EXPECT_TRUE(map.Build(game.project.stage));
    env.judge = cJudgeValues::FromStage(game.project.stage);
    env.bounds = cMapBounds::FromStage(game.project.stage);
    map.SetExtents(env.bounds.X().mapExtent, env.bounds.Y().mapExtent);
  }
  static cStageData Stage(const std::vector<std::string>& rows, test::cStageLegend legend) {
    legend.blocks.emplace('X', Block(2));
    std::vector<std::string> withHero = rows;
    withHero.push_back("H");
    return test::StageFromMap(withHero, legend);
  }
};

// A character of `width` x `height` whose rectangle starts at (left, top) in map dots.
template <class C>
C At(double left, double top, std::int32_t width = 16, std::int32_t height = 24) {
  C c;
  c.width = c.baseWidth = width;
  c.height = c.baseHeight = height;
  c.left = left;
  c.top = top;
  c.UpdateRect();
  c.force = c.isNpc ? 1 : 0;
  return c;
}

TEST(BlockCollision, PushOutKeepsTheFractionOfTheDot) {
  cMapFixture f({".#.#."});
  // The left edge in the block of column 1 moves to its right boundary.
  cNpc left = At<cNpc>(kMargin + 32 + 18.25, kMargin);
  EXPECT_EQ(f.collision.CollideX(left), kCollideOk);
  EXPECT_DOUBLE_EQ(left.left, kMargin + 64.25);
  EXPECT_EQ(left.blockedL, 1);
  EXPECT_EQ(left.lastWallSide, 0);
  // The right edge in the block of column 3 ends just before it.
  cNpc right = At<cNpc>(kMargin + 96 + 4.75 - 15, kMargin);
  right.vx = 1;
  EXPECT_EQ(f.collision.CollideX(right), kCollideOk);
  EXPECT_DOUBLE_EQ(right.right, kMargin + 95.75);
  EXPECT_EQ(right.blockedR, 1);
  EXPECT_EQ(right.inertiaX, 0);
}

TEST(BlockCollision, LandingAndHeadHitsMeetTheBlockBoundary) {
  cMapFixture f({"#", ".", ".", "#"});
  cNpc faller = At<cNpc>(kMargin + 8, kMargin + 96 - 24 + 5.5);
  faller.vy = 3;
  faller.jumping = faller.airborne = 1;
  EXPECT_EQ(f.collision.CollideY(faller), kCollideOk);
  EXPECT_DOUBLE_EQ(faller.bottom, kMargin + 96 - 1 + 0.5);
  EXPECT_EQ(faller.vy, 0);
  EXPECT_EQ(faller.blockedD, 1);
  EXPECT_EQ(faller.jumping + faller.airborne, 0);
  EXPECT_NE(faller.standBlock, kNoBlock);

  cNpc riser = At<cNpc>(kMargin + 8, kMargin + 32 - 3.25);
  riser.vy = -4;
  riser.knockY = -2;
  EXPECT_EQ(f.collision.CollideY(riser), kCollideOk);
  EXPECT_DOUBLE_EQ(riser.top, kMargin + 32.75);
  EXPECT_EQ(riser.headHit, 1);
  EXPECT_EQ(riser.blockedU, 1);
  EXPECT_EQ(riser.knockY, 0);
  EXPECT_EQ(riser.vy, 0);
}

// The most severe block under an edge wins wherever it lies; the hero dies
// of a deadly one, a computer character stands on it as on any block.
TEST(BlockCollision, TheMostSevereSampleWinsAndDeadlyBlocksKillOnlyTheHero) {
  cMapFixture f({"....", ".#X."});
  const double top = kMargin + 32 - 24 + 1;  // the bottom edge one dot into row 1
  cHero hero = At<cHero>(kMargin + 56, top);
  hero.vy = 1;
  EXPECT_EQ(f.collision.CollideY(hero), kCollideFatal);
  cNpc npc = At<cNpc>(kMargin + 56, top);
  npc.vy = 1;
  EXPECT_EQ(f.collision.CollideY(npc), kCollideOk);
  EXPECT_EQ(npc.blockedD, 1);
  // Over a gap and a solid block, the solid one holds it up.
  cHero overGap = At<cHero>(kMargin + 24, top);
  overGap.vy = 1;
  EXPECT_EQ(f.collision.CollideY(overGap), kCollideOk);
  EXPECT_EQ(overGap.blockedD, 1);
}

TEST(BlockCollision, WhoABlockStopsDependsOnForceAndPresence) {
  test::cStageLegend legend;
  legend.blocks.emplace('0', Block(1, 0));  // lets force 0 through
  cBlockData door = Block(1);
  cCondition open;
  open.kind = 1;  // common variable 3 == 0
  open.index = 3;
  open.operand = 0;
  door.conditions = {open};
  legend.blocks.emplace('d', door);
  cMapFixture f({"0d"}, legend);
  const std::int32_t exempt = f.map.CellAt(kMargin + 1, kMargin + 1);
  const std::int32_t doorCell = f.map.CellAt(kMargin + 33, kMargin + 1);
  EXPECT_EQ(f.collision.TypeFor(exempt, 0), kBlockNone);
  EXPECT_EQ(f.collision.TypeFor(exempt, 1), kBlockSolid);
  EXPECT_EQ(f.collision.TypeFor(doorCell, 0), kBlockSolid);
  f.world.SetCommonVariable(3, 1);
  EXPECT_EQ(f.collision.TypeFor(doorCell, 0), kBlockNone);
}

// Samples outside the map read its edge; bad sizes and stray blocks never
// reach the cells.
TEST(BlockMap, SamplesStayInsideTheMapAndStrayBlocksAreLeftOut) {
  cMapFixture f({"#"});
  EXPECT_EQ(f.map.Pitch(), 32);  // the smallest power of two above 1 + 19
  EXPECT_EQ(f.map.Rows(), 22);
  for (const auto& [x, y] : {std::pair{-1e9, -1e9}, std::pair{1e12, 1e12},
                             std::pair{std::nan(""), 5.0}, std::pair{1e300, -0.5}}) {
    const std::int32_t cell = f.map.CellAt(x, y);
    EXPECT_GE(cell, 0);
    EXPECT_LT(static_cast<std::size_t>(cell), f.map.CellCount());
  }
  cStageData stage = test::StageFromMap({"#"});
  cBlockData stray = test::SolidBlock();
  stray.x = 5;
  stray.y = -3;
  stage.blocks.push_back(stray);
  cBlockMap map;
  ASSERT_TRUE(map.Build(stage));
  std::int32_t solid = 0;
  for (std::size_t cell = 0; cell < map.CellCount(); ++cell)
    if (map.Block(static_cast<std::int32_t>(cell))) ++solid;
  EXPECT_EQ(solid, 1);

  stage.width = 1 << 20;
  stage.height = 1 << 20;
  EXPECT_FALSE(map.Build(stage));
  EXPECT_EQ(map.CellCount(), 0u);
}

// Far from blocks the tests answer from the distance to the nearest block;
// it must equal a search of the cells, and a giant falling from far above
// must still land exactly on the block.
TEST(BlockMap, TheDistanceToTheNearestBlockMatchesASearch) {
  cMapFixture f({"#......#....", "............", ".....##.....", "............", "...........#"});
  const std::int32_t pitch = f.map.Pitch();
  for (std::int32_t cell = 0; cell < static_cast<std::int32_t>(f.map.CellCount()); ++cell) {
    const std::int32_t x = cell % pitch, y = cell / pitch;
    for (std::int32_t r = 0; r <= 4; ++r) {
      bool clear = true;
      for (std::int32_t dy = -r; dy <= r && clear; ++dy)
        for (std::int32_t dx = -r; dx <= r && clear; ++dx) {
          const std::int32_t nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= pitch || ny >= f.map.Rows()) continue;
          if (f.map.Block(nx + ny * pitch)) clear = false;
        }
      ASSERT_EQ(f.map.ClearAround(cell, r), clear) << x << "," << y << " r " << r;
    }
  }
  cMapFixture tall({".", ".", ".", ".", ".", ".", ".", ".", "#"});
  cNpc giant = At<cNpc>(kMargin + 4, kMargin, 16, 16);
  giant.SetSizeFactor(3);
  giant.vy = 3;
  for (int i = 0; i < 400 && !giant.blockedD; ++i) {
    giant.top += 0.75;
    giant.UpdateRect();
    tall.collision.CollideY(giant);
  }
  EXPECT_EQ(giant.blockedD, 1);
  EXPECT_EQ(giant.height, 48);
  // On the boundary, keeping the fraction of the dot.
  EXPECT_EQ(std::floor(giant.bottom), kMargin + 8 * 32 - 1);
}

// Blocks put and taken away during play: the cells read what was put, a
// character falls onto a new block far from every other, one record serves
// every summon of a palette entry, and the fingerprint follows the content.
TEST(BlockMap, CellsChangedInPlay) {
  cMapFixture f({"............", "............", "............", "............", "#..........."});
  const auto print = [&] {
    cStateHasher h;
    f.map.AddToHash(h);
    return h.Value();
  };
  const std::uint64_t built = print();
  const std::int32_t cell = f.map.CellOf(10 + 8, 10 + 3);
  ASSERT_NE(cell, kNoBlock);
  EXPECT_EQ(f.map.CellOf(-1, 3), kNoBlock);
  EXPECT_EQ(f.map.CellOf(10 + 12 + 10, 3), kNoBlock) << "past the map's real width";
  const std::int32_t record = f.map.RecordFor(1, 1, Block(1));
  EXPECT_EQ(f.map.RecordFor(1, 1, Block(1)), record);
  EXPECT_NE(f.map.RecordFor(0, 1, Block(1)), record);
  f.map.PutBlock(cell, record);
  ASSERT_NE(f.map.Block(cell), nullptr);

  cNpc faller = At<cNpc>(kMargin + 8 * 32 + 8, kMargin, 16, 16);
  for (int i = 0; i < 200 && !faller.blockedD; ++i) {
    faller.top += 1.5;
    faller.UpdateRect();
    f.collision.CollideY(faller);
  }
  EXPECT_EQ(faller.blockedD, 1);
  EXPECT_EQ(std::floor(faller.bottom), kMargin + 3 * 32 - 1);

  EXPECT_NE(print(), built);
  f.map.PutBlock(cell, kNoBlock);
  EXPECT_EQ(f.map.Block(cell), nullptr);
  EXPECT_EQ(f.collision.TypeFor(cell, 1), kBlockNone);
  EXPECT_EQ(print(), built) << "the same cells give the same fingerprint";
}

// Counts the items given and answers with `result`.
struct cFakeItems : cItemGiver {
  int given = 0;
  std::int32_t result = 0;
  std::int32_t GiveItem(cHero&, std::int32_t, std::int32_t) override {
    ++given;
    return result;
  }
  std::int32_t GiveCarried(std::int32_t) override { return 0; }
};

struct cTouchFixture : cMapFixture {
  cStageTally tally;
  cFakeItems items;
  cTouchEffects touch{collision, env, tally, items};
  cHero hero = At<cHero>(kMargin + 8, kMargin - 24);  // standing on the row

  static test::cStageLegend Legend() {
    test::cStageLegend legend;
    for (const auto& [c, effect] : {std::pair{'s', kTouchSpeed}, std::pair{'n', kTouchNoJump}}) {
      cBlockData b = test::SolidBlock();
      b.touchEffect = effect;
      b.effectValue = 50;
      legend.blocks.emplace(c, b);
    }
    cBlockData item = test::SolidBlock();
    item.itemKind = 2;
    legend.blocks.emplace('i', item);
    return legend;
  }
  cTouchFixture() : cMapFixture({"#sni#"}, Legend()) {}
  // The hero stands on column `x` of the row.
  void StandOn(int x) {
    hero.lastStandBlock = hero.standBlock = map.CellAt(kMargin + 32 * x + 1, kMargin + 1);
  }
};

TEST(TouchEffects, ABlocksItemIsGivenOnceUntilTheHeroStepsElsewhere) {
  cTouchFixture f;
  f.items.result = kTouchStageEnd;
  f.StandOn(3);
  EXPECT_EQ(f.touch.BlockItem(f.hero), kTouchStageEnd);
  EXPECT_EQ(f.hero.itemCooldown, 60);
  // Standing on: the cool-down runs.
  for (int step = 0; step < 10; ++step) {
    f.hero.KeepStepState();
    EXPECT_EQ(f.touch.BlockItem(f.hero), 0);
  }
  EXPECT_EQ(f.items.given, 1);
  EXPECT_EQ(f.hero.itemCooldown, 50);
  // Another block under its feet ends it; back on the item block it is given again.
  f.hero.KeepStepState();
  f.StandOn(0);
  f.touch.BlockItem(f.hero);
  EXPECT_EQ(f.hero.itemCooldown, 0);
  f.hero.KeepStepState();
  f.StandOn(3);
  f.touch.BlockItem(f.hero);
  EXPECT_EQ(f.items.given, 2);
  // In the air the cool-down is over at once.
  f.hero.KeepStepState();
  f.hero.airborne = 1;
  f.touch.BlockItem(f.hero);
  EXPECT_EQ(f.hero.itemCooldown, 0);
}

TEST(TouchEffects, NoJumpMarksLastUntilAnotherEffectAndSpeedBlocksEndInAGroundStick) {
  for (const bool oldStick : {false, true}) {
    cTouchFixture f;
    f.env.oldGroundStick = oldStick;
    f.StandOn(2);
    f.touch.Run(f.hero);
    EXPECT_EQ(f.hero.jumpForbidden, 1);
    f.StandOn(0);  // a plain block keeps the mark
    f.touch.Run(f.hero);
    EXPECT_EQ(f.hero.jumpForbidden, 1);
    f.StandOn(1);
    f.hero.vx = 4;
    f.hero.vy = 0;
    EXPECT_EQ(f.touch.Run(f.hero), 0);
    EXPECT_EQ(f.hero.jumpForbidden, 0);
    EXPECT_DOUBLE_EQ(f.hero.vx, 2);  // half speed for its one sub-step
    EXPECT_EQ(f.hero.effectLeft, 0);
    // The effect ended: the hero is held onto the ground below it.
    EXPECT_EQ(f.hero.vy, oldStick ? 1 : 7);
  }
}

TEST(ScrollAxis, LimitsHoldTheWindow) {
  const cAxisBounds lines = cAxisBounds::FromStage(100, 3200, 1, 5, 1, 40);
  EXPECT_EQ(lines.minPos, 320 + 160);
  EXPECT_EQ(lines.maxEnd, 320 + 32 * 41);
  // An end left of the start never ends before it.
  EXPECT_EQ(cAxisBounds::FromStage(100, 3200, 1, 30, 1, 10).maxEnd, 320 + 32 * 30);

  cScrollAxis axis;
  axis.SetUp(lines, 640);
  struct {
    double from, to;
    std::int32_t atLimit;
  } clamps[] = {{700, 700, 0}, {100, 480, 1}, {5000, 320 + 32 * 41 - 640, 1}};
  for (const auto& c : clamps) {
    axis.position = c.from;
    axis.Clamp();
    EXPECT_EQ(axis.position, c.to) << c.from;
    EXPECT_EQ(axis.atLimit, c.atLimit) << c.from;
  }
  // Following centres the hero and stops at the limits.
  axis.Follow(1000, 16);
  EXPECT_EQ(axis.position, 1000 - 312);
  axis.Follow(0, 16);
  EXPECT_EQ(axis.position, 480);
}

TEST(ScrollAxis, ANarrowStageShowsItsStartAndAutoScrollStopsAtTheEnd) {
  cScrollAxis narrow;
  narrow.SetUp(cAxisBounds::FromStage(10, 320, 0, 0, 0, 0), 640);
  narrow.position = 900;
  narrow.Clamp();
  EXPECT_EQ(narrow.position, 320);
  EXPECT_EQ(narrow.atLimit, 1);
  // Following a hero not left of the start puts the window's end at the stage's end.
  narrow.Follow(700, 16);
  EXPECT_EQ(narrow.position, 640 - 640);

  cScrollAxis axis;
  axis.SetUp(cAxisBounds::FromStage(30, 960, 0, 0, 0, 0), 640);
  axis.SetAuto(true, 25, 5);  // 2.5 dots a frame over 5 sub-steps
  EXPECT_DOUBLE_EQ(axis.autoSpeed, 0.5);
  axis.position = 320;
  for (int i = 0; i < 2000; ++i)
    axis.Advance();
  EXPECT_EQ(axis.position, 320 + 30 * 32 - 640);
  EXPECT_EQ(axis.atLimit, 1);
  EXPECT_EQ(axis.SyncSpeed(), 0);
}

TEST(ScrollAxis, TheMapsEdgeNeverLiesInsideTheStage) {
  struct {
    std::int32_t size, stored;
    double extent;
  } cases[] = {{40, 1280, 1920}, {40, 0, 1920}, {40, 5000, 5640}, {5, 0, 640}, {0, -9999, 640}};
  for (const auto& c : cases)
    EXPECT_EQ(MapExtentOf(c.size, c.stored), c.extent) << c.size;
  cStageData stage;
  stage.width = 40;
  stage.height = 5;
  EXPECT_TRUE(stage.RepairViewExtent());
  EXPECT_EQ(stage.viewExtendX, 1280);
  EXPECT_EQ(stage.viewExtendY, 0);  // 5 rows and their margin fit in 640
  EXPECT_FALSE(stage.RepairViewExtent());
}

}  // namespace
}  // namespace vex
