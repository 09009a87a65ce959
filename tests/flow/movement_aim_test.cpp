// 円移動, 突撃移動 and 誘導移動.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "flow/aim.h"
#include "flow/movement_rig.h"

namespace vex {
namespace {

using test::cMoveRig;
using test::MoveCommand;
using test::TargetAt;

// Radius in half blocks, start and end angles, the sense of rotation.
cEdMove Circle(int radius, int speed, int start = 0, int end = 0, int sense = 1) {
  cEdMove m;
  m.extra = static_cast<std::int16_t>(radius);
  m.speed = static_cast<std::int16_t>(speed);
  m.angle = static_cast<std::int16_t>(start);
  m.distance = static_cast<std::int16_t>(end);
  m.direction = static_cast<std::int8_t>(sense);
  return m;
}

TEST(CircleMove, RadiusIsClampedAndZeroDoesNothing) {
  struct cCase {
    int halfBlocks;
    double dots;
  };
  for (const cCase& c : {cCase{0, 0}, {-3, 0}, {2, 32}, {20, 320}, {25, 320}}) {
    cMoveRig rig;
    rig.Install(MoveCommand(kCmdCircleMove, Circle(c.halfBlocks, 10), 10));
    EXPECT_EQ(rig.state.radius, c.dots) << c.halfBlocks;
    rig.Step();
    EXPECT_EQ(rig.mover.velocityCalls, c.dots > 0 ? 1 : 0) << c.halfBlocks;
  }
  // The clone value adds its share before the clamp.
  cMoveRig rig;
  rig.mover.clone = 3;
  cEdMove m = Circle(1, 10);
  m.extraPerClone = 2;
  rig.Install(MoveCommand(kCmdCircleMove, m, 10));
  EXPECT_EQ(rig.state.radius, 7 * 16);
}

// One degree a sub-step on a circle of 32 dots: a quarter turn goes a radius
// across and a radius down (左回り) or up (右回り); a whole turn comes back.
TEST(CircleMove, GoesRound) {
  struct cCase {
    int sense;
    bool right, flying;
    double quarterX, quarterY;
  };
  for (const cCase& c : {cCase{1, true, true, -32, 32},
                         {0, true, true, -32, -32},
                         {2, true, true, -32, 32},
                         {2, false, true, -32, -32},
                         {3, true, true, -32, -32},
                         {3, false, true, -32, 32},
                         {1, true, false, -32, 0}}) {
    cMoveRig rig;
    rig.mover.right = c.right;
    rig.mover.flying = c.flying;
    rig.Install(MoveCommand(kCmdCircleMove, Circle(2, 10, 0, 0, c.sense), 100));
    rig.Step();
    EXPECT_NEAR(rig.mover.vx, -kDegToRad * 32, 1e-12) << c.sense;
    for (int i = 1; i < 90; ++i)
      rig.Step();
    EXPECT_NEAR(rig.mover.box.left - 400, c.quarterX, 0.3) << c.sense << c.right;
    EXPECT_NEAR(rig.mover.box.top - 300, c.quarterY, 0.3) << c.sense << c.right;
    for (int i = 90; i < 360; ++i)
      rig.Step();
    EXPECT_NEAR(rig.mover.box.left, 400, 1e-9) << c.sense;
    EXPECT_NEAR(rig.mover.box.top, 300, 1e-9) << c.sense;
    EXPECT_EQ(rig.mover.right, c.right) << "no turn";
  }
}

TEST(CircleMove, MirrorsAndLocks) {
  struct cCase {
    bool placedRight, mirrorX, mirrorY, lockX, lockY;
    double vx, vySign;  // after the first tick; vy at the second
  };
  const double k = kDegToRad * 32;
  for (const cCase& c : {cCase{false, true, true, false, false, -k, 1},
                         {true, true, false, false, false, k, -1},  // half a turn on
                         {true, false, true, false, false, -k, -1},
                         {true, true, true, false, false, k, 1},
                         {false, false, false, true, false, 0, 1},
                         {false, false, false, false, true, -k, 0}}) {
    cMoveRig rig;
    rig.mover.placedRight = c.placedRight;
    cEdMove m = Circle(2, 10);
    m.mirrorTargetX = c.mirrorX;
    m.mirrorTargetY = c.mirrorY;
    m.lockX = c.lockX;
    m.lockY = c.lockY;
    rig.Install(MoveCommand(kCmdCircleMove, m, 10));
    rig.Step();
    EXPECT_NEAR(rig.mover.vx, c.vx, 1e-12) << c.placedRight << c.mirrorX << c.mirrorY;
    rig.Step();
    EXPECT_EQ((rig.mover.vy > 1e-9) - (rig.mover.vy < -1e-9), c.vySign)
        << c.placedRight << c.mirrorX << c.mirrorY;
  }
}

// The angular speed from the span of the angles and the time, or the time
// from the span and the speed; the phase wraps at 360.
TEST(CircleMove, AngularSpeedAndTime) {
  cMoveRig byTime;
  cEdMove m = Circle(2, 0, 30, 120);
  m.speedMode = 1;
  byTime.Install(MoveCommand(kCmdCircleMove, m, 1));
  EXPECT_DOUBLE_EQ(byTime.state.speed, 15);
  EXPECT_EQ(byTime.RunToEnd(), 6);
  EXPECT_DOUBLE_EQ(byTime.state.work.angleX, 120);

  cMoveRig bySpeed;
  bySpeed.Stage(2);
  m = Circle(2, 30, 120, 30);  // 1.5 degrees a sub-step at N = 2
  m.speedMode = 2;
  bySpeed.Install(MoveCommand(kCmdCircleMove, m, 1));
  EXPECT_EQ(bySpeed.RunToEnd(), 60);

  cMoveRig wraps;
  wraps.Install(MoveCommand(kCmdCircleMove, Circle(2, 150, 350), 10));
  wraps.Step();
  EXPECT_DOUBLE_EQ(wraps.state.work.angleX, 5);
  EXPECT_DOUBLE_EQ(wraps.state.work.angleY, 5);
}

// The mover's picture centre is (216, 216); a target whose picture centre is
// 300 right and 400 down of it.
cMoverTarget TargetBelowRight() {
  return TargetAt(216 + 300 - 16, 216 + 400 - 16);
}

TEST(ChargeMove, AimsOnceAtTheTarget) {
  struct cCase {
    bool flying, lockX, lockY;
    double vx, vy;
  };
  for (const cCase& c : {cCase{true, false, false, 3, 4},
                         {false, false, false, 5, 0},
                         {false, true, false, 0, 0},
                         {true, false, true, 5, 0},
                         {true, true, false, 0, 5},
                         {true, true, true, 0, 0}}) {
    cMoveRig rig;
    rig.mover.flying = c.flying;
    rig.mover.right = false;
    rig.mover.targets[2] = TargetBelowRight();
    cEdMove m;
    m.speed = 50;
    m.targetSlot = 2;
    m.lockX = c.lockX;
    m.lockY = c.lockY;
    rig.Install(MoveCommand(kCmdChargeMove, m, 10));
    rig.Step();
    EXPECT_NEAR(rig.mover.vx, c.vx, 1e-12) << c.flying << c.lockX << c.lockY;
    EXPECT_NEAR(rig.mover.vy, c.vy, 1e-12) << c.flying << c.lockX << c.lockY;
    EXPECT_EQ(rig.mover.right, c.vx > 0 || (c.lockX && !c.lockY && c.flying));
    // The direction is kept however the target moves.
    rig.mover.targets[2] = TargetAt(-1000, -1000);
    rig.Step();
    EXPECT_NEAR(rig.mover.vx, c.vx, 1e-12);
    EXPECT_NEAR(rig.mover.vy, c.vy, 1e-12);
  }
}

TEST(ChargeMove, TargetOffsetsAndAngle) {
  // Offsets move the aim point: 300 - 300 right, 400 - 400 + 1 down.
  cMoveRig offset;
  offset.mover.targets[0] = TargetBelowRight();
  cEdMove m;
  m.speed = 50;
  m.targetXbl = -9;
  m.targetXdot = -12;
  m.targetYbl = -12;
  m.targetYdot = -15;
  offset.Install(MoveCommand(kCmdChargeMove, m, 10));
  offset.Step();
  EXPECT_NEAR(offset.mover.vx, 0, 1e-12);
  EXPECT_NEAR(offset.mover.vy, 5, 1e-12);

  // Straight right, turned by 90 degrees under either convention.
  struct cCase {
    bool otherConvention;
    double vx, vy;
  };
  for (const cCase& c : {cCase{false, 5, 0}, {true, 0, 5}}) {
    cMoveRig rig;
    rig.context.rules.chargeAngle = c.otherConvention;
    rig.mover.targets[0] = TargetAt(600, 200);
    cEdMove turned;
    turned.speed = 50;
    turned.angle = 90;
    rig.Install(MoveCommand(kCmdChargeMove, turned, 10));
    rig.Step();
    EXPECT_NEAR(rig.mover.vx, c.vx, 1e-12) << c.otherConvention;
    EXPECT_NEAR(rig.mover.vy, c.vy, 1e-12) << c.otherConvention;
  }
}

TEST(ChargeMove, WithoutALiveTarget) {
  for (const int slot : {0, 7, -1}) {
    cMoveRig rig;
    cEdMove m;
    m.targetSlot = static_cast<std::int8_t>(slot);
    rig.Install(MoveCommand(kCmdChargeMove, m, 10));
    rig.Step();
    EXPECT_EQ(rig.mover.velocityCalls, 0) << slot;
    EXPECT_FALSE(rig.state.work.begun) << "it aims once a target is there";
  }
  cMoveRig dead;
  dead.mover.targets[0] = TargetBelowRight();
  dead.mover.targets[0].dead = true;
  cEdMove m;
  dead.Install(MoveCommand(kCmdChargeMove, m, 10));
  dead.Step();
  EXPECT_EQ(dead.mover.velocityCalls, 0);
  // A target that arrives later is aimed at then.
  dead.mover.targets[0].dead = false;
  dead.Step();
  EXPECT_EQ(dead.mover.velocityCalls, 1);
  EXPECT_GT(dead.mover.vx, 0);
}

TEST(HomingMove, FollowsTheTargetEveryTick) {
  cMoveRig rig;
  rig.mover.targets[1] = TargetBelowRight();
  cEdMove m;
  m.speed = 50;
  m.targetSlot = 1;
  rig.Install(MoveCommand(kCmdHomingMove, m, 10));
  rig.Step();
  EXPECT_NEAR(rig.mover.vx, 3, 1e-12);
  EXPECT_NEAR(rig.mover.vy, 4, 1e-12);
  // The target is now straight above.
  const cDotBox now = rig.mover.ScreenBox();
  rig.mover.targets[1] = TargetAt(now.left, now.top - 500);
  rig.Step();
  EXPECT_NEAR(rig.mover.vx, 0, 1e-12);
  EXPECT_NEAR(rig.mover.vy, -5, 1e-12);
  EXPECT_EQ(rig.state.work.tickCount, 2);
  // A walker follows along the ground only.
  cMoveRig walker;
  walker.mover.flying = false;
  walker.mover.targets[0] = TargetBelowRight();
  m.targetSlot = 0;
  walker.Install(MoveCommand(kCmdHomingMove, m, 10));
  walker.Step();
  EXPECT_EQ(walker.mover.vx, 5);
  EXPECT_EQ(walker.mover.vy, 0);
}

// A delay of B sub-steps (extra x N): the target is sampled every B and the
// mover aims at the sample B before.
TEST(HomingMove, PoorHomingAimsWhereTheTargetWas) {
  cMoveRig rig;
  rig.Stage(2);
  cEdMove m;
  m.speed = 50;
  m.extra = 1;
  rig.Install(MoveCommand(kCmdHomingMove, m, 10));
  EXPECT_EQ(rig.state.radius, 2);
  const double aims[] = {0, 0, 0, 0, 200, 200, 400};
  for (int tick = 0; tick < 7; ++tick) {
    rig.mover.targets[0] = TargetAt(100 * tick, 900);
    rig.Step();
    EXPECT_EQ(rig.state.work.aimX, aims[tick] + 16) << tick;
  }
}

TEST(HomingMove, WithoutALiveTarget) {
  cMoveRig rig;
  cEdMove m;
  rig.Install(MoveCommand(kCmdHomingMove, m, 10));
  rig.Step();
  rig.mover.targets[0] = TargetBelowRight();
  rig.mover.targets[0].dead = true;
  rig.Step();
  EXPECT_EQ(rig.mover.velocityCalls, 0);
  EXPECT_EQ(rig.state.work.tickCount, 0);
  EXPECT_EQ(rig.mover.box.left, 400);
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// Where the mover stands at the end of each of `frames` frames at N sub-steps
// a frame. The rig's target stays put: a moving target would be sampled at
// different moments by different N.
std::vector<std::pair<double, double>> FramePath(const cFlowCommand& command, int n, int frames,
                                                 bool flying) {
  cMoveRig rig;
  rig.Stage(n);
  rig.mover.flying = flying;
  if (!flying) {
    // On ground (row 11) wider than the walk: a ledge turns a walker at its
    // first sub-step past the edge, which is a frame's travel apart at N = 1.
    rig.mover.box = {400, 320, 431, 351};
    for (int column = 10; column <= 40; ++column)
      rig.mover.Solid(column, 11);
  }
  rig.mover.targets[0] = TargetBelowRight();
  rig.Install(command);
  std::vector<std::pair<double, double>> path;
  for (int f = 0; f < frames; ++f) {
    for (int s = 0; s < n; ++s)
      rig.Step();
    path.emplace_back(rig.mover.box.left, rig.mover.box.top);
  }
  return path;
}

// Speeds are per frame and times per tenth of a second: a move covers the same
// ground frame by frame at one sub-step a frame and at ten. Straight paths
// match to rounding. A circle turns its velocity at every sub-step, so with ten
// of them its path runs a little ahead and beside the one-sub-step path, never
// more than one frame's travel from it (here 2 degrees a frame on 64 dots: 2.23).
TEST(MovementScaling, SameGroundEveryFrameAtOneAndTenSubSteps) {
  struct cCase {
    const char* name;
    cFlowCommand command;
    bool flying;
    double tolerance;
  };
  cEdMove straight;
  straight.direction = 10;  // up-right
  straight.speed = 35;
  cEdMove toPoint;
  toPoint.speed = 25;
  toPoint.targetMode = 1;
  toPoint.opt1 = toPoint.opt2 = 1;
  toPoint.opt3 = 1;
  toPoint.targetXbl = 3;
  toPoint.targetYbl = -2;
  cEdMove charge;
  charge.speed = 50;
  cEdMove homing;
  homing.speed = 30;
  const cCase cases[] = {
      {"straight", MoveCommand(kCmdStraightMove, straight, 5), true, 1e-9},
      {"to a point", MoveCommand(kCmdStraightMove, toPoint, 5), true, 1e-9},
      {"walking", MoveCommand(kCmdStraightMove, straight, 5), false, 1e-9},
      {"charge", MoveCommand(kCmdChargeMove, charge, 5), true, 1e-9},
      {"homing", MoveCommand(kCmdHomingMove, homing, 5), true, 1e-9},
      {"circle", MoveCommand(kCmdCircleMove, Circle(4, 20), 50), true, 2.23},
      {"patrol", MoveCommand(kCmdGroundTurnMove, charge, 50), false, 1e-9},
  };
  for (const cCase& c : cases) {
    const auto one = FramePath(c.command, 1, 80, c.flying);
    const auto ten = FramePath(c.command, 10, 80, c.flying);
    for (std::size_t f = 0; f < one.size(); ++f) {
      EXPECT_NEAR(one[f].first, ten[f].first, c.tolerance) << c.name << " frame " << f;
      EXPECT_NEAR(one[f].second, ten[f].second, c.tolerance) << c.name << " frame " << f;
    }
    EXPECT_NE(one.back().first, one.front().first) << c.name << " did not move";
  }
}

}  // namespace
}  // namespace vex
