// 向き変更, ジャンプ and ワープ.
#include <gtest/gtest.h>

#include "flow/aim.h"
#include "flow/movement_rig.h"

namespace vex {
namespace {

using test::cMoveRig;
using test::MoveCommand;
using test::ParamCommand;
using test::TargetAt;

// The mover's centre x is 416; target 1 stands left of it, target 4 right,
// slots 2 and 3 are empty.
TEST(ChangeFacing, Choices) {
  struct cCase {
    bool fixed;
    int how, wallSide;
    bool right, rightAfter;
  };
  const cCase cases[] = {
      {false, 1, 0, false, false},  // only for 向き固定
      {true, 0, 0, true, false},   {true, 1, 0, false, true},
      {true, 2, 0, true, false},                                // toward target 1
      {true, 3, 0, false, true},                                // away from it
      {true, 8, 0, false, true},                                // toward target 4
      {true, 9, 0, true, false},   {true, 4, 0, true, true},    // an empty slot: no turn
      {true, 5, 0, false, false},  {true, 10, 1, false, true},  // toward the last wall
      {true, 10, 0, true, false},  {true, 11, 1, true, false},
      {true, 11, 0, false, true},  {true, 12, 0, true, true},
  };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.mover.fixed = c.fixed;
    rig.mover.right = c.right;
    rig.mover.wallSide = c.wallSide;
    rig.mover.targets[0] = TargetAt(100, 300);
    rig.mover.targets[3] = TargetAt(700, 300);
    rig.Install(ParamCommand(kCmdChangeFacing, {c.how}));
    rig.Step();
    EXPECT_EQ(rig.mover.right, c.rightAfter) << c.fixed << " " << c.how;
  }
}

// At the first tick and then once a frame.
TEST(ChangeFacing, OncePerFrame) {
  cMoveRig rig;
  rig.Stage(3);
  rig.mover.fixed = true;
  rig.mover.right = false;
  rig.Install(ParamCommand(kCmdChangeFacing, {1}, 1));
  const bool turned[] = {true, false, false, true, false, false, true};
  for (int tick = 0; tick < 7; ++tick) {
    rig.mover.right = false;
    rig.Step();
    EXPECT_EQ(rig.mover.right, turned[tick]) << tick;
  }
}

// The starting speed that reaches the height (half blocks, the low byte
// signed) under the gravity per sub-step, and the time to the top in tenths
// of a second, in sub-steps.
TEST(Jump, SpeedAndTimeAtInstall) {
  struct cCase {
    double gravityPerFrame;
    int n, height;
    bool hero, scaled;
    double speed;
    int time;
  };
  const cCase cases[] = {
      {1, 1, 4, false, false, -11.824751652906125, 18},
      {1, 2, 4, false, false, -5.783235148878138, 36},
      {1, 1, 255, false, false, -0.5, 6},  // -1: no real speed, the root is taken at 0
      {1, 1, 300, false, false, -38.026657191921586, 42},  // 300 is 44 in its low byte
      {1, 1, 4, true, true, -11.41088534505441, 18},       // 0.99 - 0.025 x 1
      {2, 1, 4, true, true, -16.009346369368515, 12},      // 0.99 - 0.025 x 2, not x 4
      {1, 1, 4, false, true, -11.824751652906125, 18},     // for the hero only
      {0, 1, 4, false, false, 0, 6},                       // no gravity: no apex
      {-2, 4, 4, false, false, 0, 24},
  };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.Stage(c.n, c.gravityPerFrame);
    rig.context.rules.scaledHeroJump = c.scaled;
    rig.Install(ParamCommand(kCmdJump, {0, 0, c.height, 0, 0}, 30), c.hero);
    EXPECT_NEAR(rig.state.speed, c.speed, 1e-12) << c.gravityPerFrame << " " << c.height;
    EXPECT_EQ(rig.state.time, c.time) << c.gravityPerFrame << " " << c.height;
  }
  // Without the stage's rules, or without a height.
  cFlowCommand jump = ParamCommand(kCmdJump, {0, 0, 4, 0, 0});
  cCommandState state(jump, cRunScale{});
  jump.Kind().Prepare(jump, state, cRunScale{});
  EXPECT_EQ(state.speed, 0);
  EXPECT_EQ(state.time, 6);
  cMoveRig bare;
  bare.Stage(1, 1);
  bare.Install(ParamCommand(kCmdJump, {}));
  EXPECT_DOUBLE_EQ(bare.state.speed, -1);  // a height of 0: the gravity's own step
}

TEST(Jump, TicksRunTheCharactersJump) {
  cMoveRig rig;
  rig.Stage(1, 1);
  rig.Install(ParamCommand(kCmdJump, {0, 0, 4, 0, 0}));
  rig.Step();
  rig.Step();
  EXPECT_EQ(rig.mover.jumps, 2);
  EXPECT_EQ(rig.mover.jumpState, &rig.state);
  EXPECT_EQ(rig.mover.releases, 2);
  EXPECT_EQ(rig.state.work.ticks, 2) << "the jump's tick count grows once a tick";
}

cEdMove WarpBy(int targetMode, int direction, int distance) {
  cEdMove m;
  m.targetMode = static_cast<std::int8_t>(targetMode);
  m.direction = static_cast<std::int8_t>(direction);
  m.distance = static_cast<std::int16_t>(distance);
  return m;
}

// From (400, 300), distances in half blocks.
TEST(Warp, ByDirectionAndFromTargets) {
  constexpr double d = 32 * kDiagonal;
  struct cCase {
    int mode, direction, distance;
    bool flying, targetThere;
    double left, top;
  };
  const cCase cases[] = {
      {0, 0, 2, false, false, 432, 300},  // 前 of a character facing right
      {0, kDirDownRight, 2, true, false, 400 + d, 300 + d},
      {0, kDirDownRight, 2, false, false, 432, 300},  // a walker's diagonal is level
      {0, kDirUp, 1, true, false, 400, 284},
      {2, kDirDown, 1, true, true, 1000, 516},  // onto target 2, then down
      {2, kDirDown, 1, true, false, 400, 300},  // nobody there: nothing happens
      // From a target, its facing and flying count: it faces left and walks
      // while the warping character faces right and flies.
      {2, 0, 2, true, true, 968, 500},
      {2, kDirDownRight, 2, true, true, 1032, 500},
      {6, 0, 2, true, false, 400, 300},
  };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.mover.flying = c.flying;
    if (c.targetThere) rig.mover.targets[1] = TargetAt(1000, 500);
    rig.Install(MoveCommand(kCmdWarp, WarpBy(c.mode, c.direction, c.distance)));
    rig.Step();
    EXPECT_NEAR(rig.mover.box.left, c.left, 1e-12) << c.mode << " " << c.direction;
    EXPECT_NEAR(rig.mover.box.top, c.top, 1e-12) << c.mode << " " << c.direction;
    EXPECT_EQ(rig.mover.clearFalls, !c.flying && c.left != 400 ? 1 : 0) << c.mode;
    EXPECT_EQ(rig.mover.releases, 1);
  }
}

TEST(Warp, IntoAWallStaysWhereItWas) {
  cMoveRig rig;
  rig.mover.flying = false;
  rig.mover.clone = 2;
  rig.mover.Solid(16, 9);  // the cell at 512..543, 288..319
  cEdMove m = WarpBy(0, kDirRight, 2);
  m.distancePerClone = 2;  // 6 half blocks: 96 dots
  rig.Install(MoveCommand(kCmdWarp, m));
  rig.Step();
  EXPECT_EQ(rig.mover.box.left, 400);
  EXPECT_EQ(rig.mover.box.top, 300);
  EXPECT_EQ(rig.mover.clearFalls, 0);
  // Two half blocks less and it lands clear of it.
  m.distance = 0;
  rig.Install(MoveCommand(kCmdWarp, m));
  rig.Step();
  EXPECT_EQ(rig.mover.box.left, 464);
  EXPECT_EQ(rig.mover.clearFalls, 1);
}

// To a point: offsets from the position (mirrored by the present facing) or
// from the centre (by the placed facing), the centre of a stage block, or of
// a block of the screen.
TEST(Warp, ToAPoint) {
  struct cCase {
    int kind;
    bool right, placedRight;
    double left, top;
    int pins;
  };
  const cCase cases[] =
      {
          {0, false, false, 410, 295, 0}, {0, true, false, 390, 295, 0},
          {1, true, false, 410, 295, 0},  {1, false, true, 390, 295, 0},
          {2, false, false, 384, 416, 1},  // block (2, 3): centre (400, 432)
          {3, false, false, 164, 146, 0},  // block (2, 3) on the screen scrolled by (100, 50)
          {4, false, false, 400, 300, 0},
      };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.mover.right = c.right;
    rig.mover.placedRight = c.placedRight;
    rig.context.view.scrollX = 100;
    rig.context.view.scrollY = 50;
    cEdMove m = WarpBy(5, 0, 0);
    m.opt3 = static_cast<std::int8_t>(c.kind);
    if (c.kind < 2) {
      m.targetXdot = 10;
      m.targetYdot = -5;
    } else {
      m.targetXbl = 2;
      m.targetYbl = 3;
      m.mirrorTargetX = 0;
    }
    rig.Install(MoveCommand(kCmdWarp, m));
    rig.Step();
    EXPECT_EQ(rig.mover.box.left, c.left) << c.kind << c.right << c.placedRight;
    EXPECT_EQ(rig.mover.box.top, c.top) << c.kind << c.right << c.placedRight;
    EXPECT_EQ(rig.mover.pins, c.pins) << c.kind;
  }
}

// Items carry ワープ under their own number.
TEST(Warp, FromAnItem) {
  cMoveRig rig;
  cFlowCommand c = MoveCommand(ItemCommandOf(kCmdWarp), WarpBy(0, kDirLeft, 1));
  c.itemCatalog = kItemCatalog;
  rig.Install(c);
  rig.Step();
  EXPECT_EQ(rig.mover.box.left, 384);
}

}  // namespace
}  // namespace vex
