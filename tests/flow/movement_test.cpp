// 直線移動, 地上折り返し移動, 画面外回避移動, 移動の無効化, and what every
// moving tick shares: the facing, the velocity or inertia, the animation.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state_hash.h"
#include "flow/aim.h"
#include "flow/movement_rig.h"

namespace vex {
namespace {

using test::cMoveRig;
using test::MoveCommand;

constexpr double g = kDiagonal;

// speed in tenths of a dot per frame: 40 is 4 dots a sub-step at N = 1.
cEdMove Move(int direction, int speed = 40) {
  cEdMove m;
  m.direction = static_cast<std::int8_t>(direction);
  m.speed = static_cast<std::int16_t>(speed);
  return m;
}

TEST(StraightMove, ByDirection) {
  struct cCase {
    int direction;
    bool right, flying, fixed;
    int angle, input;
    bool placedRight;
    double vx, vy;
    bool rightAfter;
  };
  const cCase cases[] = {
      {0, true, true, false, 0, 0, false, 4, 0, true},  // 前
      {0, false, true, false, 0, 0, false, -4, 0, false},
      {1, true, true, false, 0, 0, false, -4, 0, false},  // 後 turns it round
      {1, true, true, true, 0, 0, false, -4, 0, true},    // unless 向き固定
      {6, true, true, false, 0, 0, false, 0, -4, true},   // up: no turn
      {6, true, false, false, 0, 0, false, 0, 0, true},   // a walker cannot go up
      {7, false, false, false, 0, 0, false, 0, 0, false},
      {8, true, true, false, 0, 0, false, -4 * g, -4 * g, false},
      {8, true, false, false, 0, 0, false, -4, 0, false},  // diagonals along the ground
      {11, false, true, false, 0, 0, false, 4 * g, 4 * g, true},
      {12, false, true, false, 0, 7, false, 4 * g, -4 * g, true},  // 入力方向 up-right
      {12, false, true, false, 0, 9, false, -4, 0, false},         // any direction: 前
      {12, true, true, false, 0, 0, false, 4, 0, true},            // no input: 前
      // An angle turns the code's direction: left (0) + 90 is up.
      {2, true, true, false, 90, 0, false, 0, -4, false},
      // Mirrored for a character placed facing right: 180 + (360 - 30).
      {3, false, true, false, 30, 0, true, 4 * std::sqrt(3.0) / 2, -2, true},
  };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.mover.right = c.right;
    rig.mover.flying = c.flying;
    rig.mover.fixed = c.fixed;
    rig.mover.placedRight = c.placedRight;
    rig.SetInputDirection(c.input);
    cEdMove m = Move(c.direction);
    m.angle = static_cast<std::int16_t>(c.angle);
    rig.Install(MoveCommand(kCmdStraightMove, m, 10));
    for (int step = 0; step < 2; ++step) {  // the second tick goes on alike
      rig.Step();
      EXPECT_NEAR(rig.mover.vx, c.vx, 1e-12) << "direction " << c.direction << " step " << step;
      EXPECT_NEAR(rig.mover.vy, c.vy, 1e-12) << "direction " << c.direction << " step " << step;
    }
    EXPECT_EQ(rig.mover.right, c.rightAfter) << "direction " << c.direction;
    EXPECT_EQ(rig.mover.releases, 2) << "every tick lets a pinned character go";
  }
}

TEST(StraightMove, LocksStopTheirAxisUnlessTheProjectKeepsTheOldLocks) {
  for (const bool oldLocks : {false, true}) {
    cMoveRig rig;
    rig.context.rules.oldLocks = oldLocks;
    cEdMove m = Move(10);  // up-right
    m.lockX = 1;
    rig.Install(MoveCommand(kCmdStraightMove, m, 1));
    rig.Step();
    EXPECT_EQ(rig.mover.vx, oldLocks ? 4 * g : 0);
    EXPECT_DOUBLE_EQ(rig.mover.vy, -4 * g);
  }
}

// Every coordinate kind names the point (30, 40) from the centre (416, 316).
TEST(StraightMove, TowardAPoint) {
  struct cCase {
    int kind, xbl, xdot, ybl, ydot;
    bool placedRight;
  };
  const cCase cases[] = {
      {0, 10, 26, 8, 0, false},  // from the placement (100, 100)
      {1, 0, 30, 0, 40, false},  // from the centre
      {1, 0, -30, 0, 40, true},  // mirrored for a character placed facing right
      {2, 3, 14, 0, 20, false},  // the block's centre on the stage: + 16 + 320
      {3, 7, 6, 7, 16, false},   // the block's centre on the screen: + 16 + the scroll
  };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.mover.right = false;
    rig.mover.placementX = rig.mover.placementY = 100;
    rig.mover.placedRight = c.placedRight;
    rig.context.view.scrollX = 200;
    rig.context.view.scrollY = 100;
    cEdMove m = Move(0);
    m.targetMode = 1;
    m.opt3 = static_cast<std::int8_t>(c.kind);
    m.opt4 = 0;
    m.targetXbl = static_cast<std::int16_t>(c.xbl);
    m.targetXdot = static_cast<std::int16_t>(c.xdot);
    m.targetYbl = static_cast<std::int16_t>(c.ybl);
    m.targetYdot = static_cast<std::int16_t>(c.ydot);
    rig.Install(MoveCommand(kCmdStraightMove, m, 10));
    rig.Step();
    EXPECT_NEAR(rig.mover.vx, 2.4, 1e-12) << "kind " << c.kind;
    EXPECT_NEAR(rig.mover.vy, 3.2, 1e-12) << "kind " << c.kind;
    EXPECT_TRUE(rig.mover.right) << "kind " << c.kind;
  }
}

// With opt4 the command ends on arrival: 10 dots at 4 a sub-step take 2; a
// point nearer than one step is overshot, unless opt5 stops the mover.
TEST(StraightMove, ArrivalEndsTheCommand) {
  struct cCase {
    int distance;
    bool arrive, stop;
    int ticks;
    double moved;
  };
  for (const cCase& c : {cCase{10, true, false, 2, 8},
                         {10, false, false, 6, 24},
                         {3, true, false, 1, 4},
                         {3, true, true, 1, 0},
                         {10, true, true, 2, 8}}) {
    cMoveRig rig;
    rig.mover.right = false;
    cEdMove m = Move(0);
    m.targetMode = 1;
    m.opt3 = 1;
    m.targetXdot = static_cast<std::int16_t>(c.distance);
    m.opt4 = c.arrive;
    m.opt5 = c.stop;
    rig.Install(MoveCommand(kCmdStraightMove, m, 1));  // 6 sub-steps
    EXPECT_EQ(rig.RunToEnd(), c.ticks) << c.distance << c.arrive << c.stop;
    EXPECT_DOUBLE_EQ(rig.mover.box.left - 400, c.moved) << c.distance << c.arrive << c.stop;
    EXPECT_EQ(rig.mover.right, c.moved > 0) << "a stop asks for no turn";
  }
}

// A character held by 向き固定 and turned by another command takes the move
// round with it; a move toward a point only under the project's switch.
TEST(StraightMove, FollowFacing) {
  struct cCase {
    bool follow, fixed, towardPoint, pointSwitch;
    double after;
  };
  for (const cCase& c : {cCase{true, true, false, false, -4},
                         {false, true, false, false, 4},
                         {true, false, false, false, 4},
                         {true, true, true, false, 4},
                         {true, true, true, true, -4}}) {
    cMoveRig rig;
    rig.mover.fixed = c.fixed;
    rig.context.rules.followFacingPoint = c.pointSwitch;
    cEdMove m = Move(0);
    m.followFacing = c.follow;
    if (c.towardPoint) {
      m.targetMode = 1;
      m.opt3 = 1;
      m.opt4 = 0;
      m.targetXbl = 50;
      m.mirrorTargetX = 0;
    }
    rig.Install(MoveCommand(kCmdStraightMove, m, 10));
    rig.Step();
    ASSERT_NEAR(rig.mover.vx, 4, 1e-12);
    rig.mover.right = false;  // turned by someone else
    rig.Step();
    EXPECT_NEAR(rig.mover.vx, c.after, 1e-12) << c.follow << c.fixed << c.towardPoint;
    rig.Step();  // once only
    EXPECT_NEAR(rig.mover.vx, c.after, 1e-12) << c.follow << c.fixed << c.towardPoint;
  }
}

TEST(ApplyingAVelocity, AnimationAndFacing) {
  struct cCase {
    int choice;
    bool opt6;
    int animation, priority;
    bool turned;
  };
  for (const cCase& c : {cCase{0, false, static_cast<int>(MoveAnimation::Move), 2, true},
                         {1, false, static_cast<int>(MoveAnimation::Stand), 1, true},
                         {2, false, -1, 0, true},
                         {0, true, static_cast<int>(MoveAnimation::Move), 2, false}}) {
    cMoveRig rig;
    cEdMove m = Move(1);  // 後: asks for a turn
    m.animationChoice = static_cast<std::int8_t>(c.choice);
    m.opt6 = c.opt6;
    rig.Install(MoveCommand(kCmdStraightMove, m));
    rig.Step();
    EXPECT_EQ(rig.mover.animation, c.animation) << c.choice;
    EXPECT_EQ(rig.mover.priority, c.priority) << c.choice;
    EXPECT_EQ(rig.mover.right, !c.turned) << c.choice;
  }
}

// With speed2 the velocity becomes an acceleration of v / N / 60 on the
// inertia: stronger by `scale` against the inertia, with the decay off
// otherwise, and never beyond speed2.
TEST(ApplyingAVelocity, InertialMovement) {
  struct cCase {
    double inertia, after;
    bool kept;
  };
  // N = 2: speed 40 is 2 dots a sub-step, speed2 30 is 1.5.
  const double acceleration = 2.0 / 2 / 60;
  for (const cCase& c : {cCase{0, acceleration, true},
                         {0.5, 0.5 + acceleration, true},
                         {-0.5, -0.5 + 3 * acceleration, false},
                         {1.49, 1.5, true},
                         {-3, -1.5 + 0, false}}) {
    cMoveRig rig;
    rig.Stage(2);
    cEdMove m = Move(0);
    m.hasSpeed2 = 1;
    m.speed2 = 30;
    m.scale = 3.0;
    rig.Install(MoveCommand(kCmdStraightMove, m));
    rig.mover.inertiaX = c.inertia;
    rig.Step();
    EXPECT_DOUBLE_EQ(rig.mover.inertiaX, c.after) << c.inertia;
    EXPECT_EQ(rig.mover.kept[0], c.kept) << c.inertia;
    EXPECT_EQ(rig.mover.velocityCalls, 0) << "inertia instead of velocity";
    EXPECT_EQ(rig.mover.inertiaY, 0);
  }
}

// Speeds and times are per frame and per tenth of a second: the same move
// covers the same ground whatever the number of sub-steps.
TEST(MovementScaling, SubStepsPerFrame) {
  for (const int n : {1, 10}) {
    cMoveRig rig;
    rig.Stage(n);
    rig.Install(MoveCommand(kCmdStraightMove, Move(0, 10), 1));
    EXPECT_EQ(rig.RunToEnd(), 6 * n);
    EXPECT_NEAR(rig.mover.box.left - 400, 6, 1e-9) << n;

    // Toward a point 10 dots away at 4 dots a frame.
    cMoveRig point;
    point.Stage(n);
    cEdMove m = Move(0);
    m.targetMode = 1;
    m.opt3 = 1;
    m.targetXdot = 10;
    point.Install(MoveCommand(kCmdStraightMove, m, 100));
    EXPECT_EQ(point.RunToEnd(), n == 1 ? 2 : 25) << n;
  }
}

// speedMode 1 finds the speed for a distance in the command's time, 2 the
// time for a distance at the command's speed.
TEST(MovementScaling, SpeedOrTimeFromDistance) {
  struct cCase {
    int mode, speed, distance;
    bool inDots, signedTime;
    int n;
    int ticks;
    double moved;
  };
  const cCase cases[] = {
      {1, 0, 2, false, false, 1, 6, 32},
      {1, 0, 2, false, false, 10, 60, 32},
      {1, 0, 20, true, false, 1, 6, 20},
      {2, 40, 2, false, false, 1, 8, 32},
      {2, 40, 2, false, false, 10, 80, 32},
      {2, -40, 2, false, false, 1, 8, -32},  // made positive: it backs away for 8
      {2, -40, 2, false, true, 1, 1, -4},    // a negative time runs once
      {2, 0, 2, false, false, 1, 1, 0},      // no speed: one tick, no division
  };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.Stage(c.n);
    rig.context.rules.signedTime = c.signedTime;
    cEdMove m = Move(0, c.speed);
    m.speedMode = static_cast<std::int8_t>(c.mode);
    m.distance = static_cast<std::int16_t>(c.distance);
    m.distanceInDots = c.inDots;
    rig.Install(MoveCommand(kCmdStraightMove, m, 1));
    EXPECT_EQ(rig.RunToEnd(), c.ticks) << c.mode << " " << c.speed << " n " << c.n;
    EXPECT_NEAR(rig.mover.box.left - 400, c.moved, 1e-9) << c.mode << " " << c.speed;
  }
  // A time of 0 runs one tick: the whole distance goes in it.
  cMoveRig rig;
  cEdMove m = Move(0);
  m.speedMode = 1;
  m.distance = 3;
  rig.Install(MoveCommand(kCmdStraightMove, m, 0));
  EXPECT_EQ(rig.RunToEnd(), 1);
  EXPECT_DOUBLE_EQ(rig.mover.box.left - 400, 48);
}

// Standing on row 11 (the box's bottom is 351), in the columns 12 and 13 of
// its left and right edges.
TEST(GroundTurnMove, TurnsAtLedges) {
  struct cCase {
    bool right;
    int speed;
    bool leftSolid, rightSolid, ignoreSign, fixed, opt6;
    bool rightAfter;
  };
  const cCase cases[] = {
      {true, 40, true, true, false, false, false, true},    // flat ground
      {true, 40, false, false, false, false, false, true},  // in the air
      {true, 40, true, false, false, false, false, false},  // the ledge ahead: back
      {false, 40, false, true, false, false, false, true},
      {true, 40, false, true, false, false, false, true},    // ground ahead only: on
      {true, -40, false, true, false, false, false, false},  // backing: sides exchanged
      {true, -40, false, true, true, false, false, true},    // unless the project says not
      {true, 40, true, false, false, true, false, false},    // turns even with 向き固定
      {true, 40, true, false, false, false, true, true},     // not with opt6
  };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.mover.flying = false;
    rig.mover.right = c.right;
    rig.mover.fixed = c.fixed;
    rig.mover.box = {400, 320, 431, 351};
    rig.context.rules.patrolIgnoresSign = c.ignoreSign;
    if (c.leftSolid) rig.mover.Solid(12, 11);
    if (c.rightSolid) rig.mover.Solid(13, 11);
    cEdMove m = Move(0, c.speed);
    m.opt6 = c.opt6;
    rig.Install(MoveCommand(kCmdGroundTurnMove, m, 10));
    rig.Step();
    const double f = c.right ? 1 : -1;
    EXPECT_DOUBLE_EQ(rig.mover.vx, f * c.speed / 10.0) << "this tick still goes on";
    EXPECT_EQ(rig.mover.vy, 0);
    EXPECT_EQ(rig.mover.right, c.rightAfter)
        << c.right << c.speed << c.leftSolid << c.rightSolid << c.ignoreSign;
  }
}

TEST(GroundTurnMove, KnockBackAndCharactersInTheWay) {
  struct cCase {
    bool right, knocked, contact, gone;
    double now, then;
    double vx;
    bool rightAfter;
  };
  const cCase cases[] = {
      {true, true, false, false, 0, 0, 4, true},                 // knocked over a ledge: no turn
      {true, false, true, false, 500, 510, -4 - 2 * 10, false},  // it came at us
      {true, false, true, false, 510, 500, -4 + 10, false},
      {false, false, true, false, 510, 500, 4 + 2 * 10, true},
      {false, false, true, false, 500, 510, 4 - 10, true},
      {true, false, true, true, 0, 0, -4, false},  // it has gone: just turn
  };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.mover.flying = false;
    rig.mover.right = c.right;
    rig.mover.box = {400, 320, 431, 351};
    rig.mover.Solid(12, 11);  // a ledge under the left edge
    if (c.knocked) rig.mover.knockX = -1;
    rig.mover.contact = c.contact;
    rig.mover.contactGone = c.gone;
    rig.mover.contactNow = c.now;
    rig.mover.contactThen = c.then;
    rig.Install(MoveCommand(kCmdGroundTurnMove, Move(0), 10));
    rig.Step();
    EXPECT_DOUBLE_EQ(rig.mover.vx, c.vx) << c.right << c.knocked << c.now << c.then;
    EXPECT_EQ(rig.mover.right, c.rightAfter) << c.right << c.knocked << c.now << c.then;
    EXPECT_FALSE(rig.mover.contact) << "the mark is taken";
  }
  // Flyers are not patrolling.
  cMoveRig rig;
  rig.Install(MoveCommand(kCmdGroundTurnMove, Move(0), 10));
  rig.Step();
  EXPECT_EQ(rig.mover.velocityCalls, 0);
}

TEST(ReturnOnScreenMove, MovesBackIntoTheView) {
  struct cCase {
    int direction;
    bool flying;
    double left, top;  // of the 32 x 32 picture
    double scrollSpeedX, scrollX, vx, vy;
  };
  const cCase cases[] = {
      // A view that does not scroll sideways.
      {2, true, 609, 200, 0, 0, -4, 0},
      {2, true, 608, 200, 0, 0, 0, 0},
      {0, true, 609, 200, 0, 0, -4, 0},  // 前 of a character facing left
      {3, true, -1, 200, 0, 0, 4, 0},    // right edge 30
      {3, true, 1, 200, 0, 0, 0, 0},     // right edge 32: in
      {6, true, 200, 449, 0, 0, 0, -4},
      {6, false, 200, 449, 0, 0, 0, 0},  // walkers stay on their ground
      {7, true, 200, -2, 0, 0, 0, 4},
      {8, true, 609, 449, 0, 0, -4, -4},
      {12, true, 609, 449, 0, 0, 0, 0},  // 入力方向 is not resolved here
      // Scrolling by one dot a sub-step, the vertical axis by 0.5.
      {2, true, 607, 200, 1, 100, -3, 0},
      {2, true, 607, 200, 1, 0, 0, 0},     // the view has not left the map's left end
      {2, true, 607, 200, 1, 1360, 0, 0},  // nor may it pass the right one
      {3, true, 1, 200, 1, 100, 5, 0},     // right edge 32 < 34
      {7, true, 200, 1, 1, 100, 0, 4.5},   // bottom 32 < 33.5
      {6, true, 200, 447, 1, 100, 0, -3.5},
  };
  for (const cCase& c : cases) {
    cMoveRig rig;
    rig.mover.right = false;
    rig.mover.flying = c.flying;
    rig.mover.screen = {c.left, c.top, c.left + 31, c.top + 31};
    rig.context.view = {c.scrollX, 50, c.scrollSpeedX, c.scrollSpeedX * 0.5, 2000, 1000};
    rig.Install(MoveCommand(kCmdReturnOnScreen, Move(c.direction), 10));
    rig.Step();
    EXPECT_DOUBLE_EQ(rig.mover.vx, c.vx) << c.direction << " at " << c.left << "," << c.top;
    EXPECT_DOUBLE_EQ(rig.mover.vy, c.vy) << c.direction << " at " << c.left << "," << c.top;
    EXPECT_FALSE(rig.mover.right) << "no turn";
  }
}

TEST(CancelMovement, StopsEverything) {
  cMoveRig rig;
  rig.Install(MoveCommand(kCmdCancelMovement, Move(0)));
  rig.Step();
  EXPECT_EQ(rig.mover.cancels, 1);
  EXPECT_EQ(rig.mover.releases, 1);
  EXPECT_EQ(rig.mover.velocityCalls, 0);
}

// A move command whose record is missing, or that runs with nobody to move,
// does nothing.
TEST(MovementCommands, WithoutRecordOrMover) {
  for (const int number : {kCmdStraightMove, kCmdGroundTurnMove, kCmdCircleMove, kCmdChargeMove,
                           kCmdHomingMove, kCmdReturnOnScreen, kCmdCancelMovement, kCmdWarp}) {
    cMoveRig rig;
    cFlowCommand c;
    c.command = static_cast<std::int8_t>(number);
    rig.Install(c);
    rig.Step();
    EXPECT_EQ(rig.mover.releases + rig.mover.velocityCalls + rig.mover.cancels, 0) << number;
    cMoveRig nobody;
    nobody.Install(MoveCommand(number, Move(0)));
    nobody.context.mover = nullptr;
    EXPECT_EQ(nobody.Step(), StepResult::Finished) << number;
  }
}

// The state hash sees what a running movement remembers.
TEST(MovementCommands, WorkEntersTheStateHash) {
  auto hashOf = [](const cCommandState& s) {
    cStateHasher h;
    s.AddToHash(h);
    return h.Value();
  };
  cCommandState a, b;
  a.remaining = b.remaining = 3;
  b.work.vx = 1;
  EXPECT_NE(hashOf(a), hashOf(b));
  b.work = a.work;
  b.work.sampleY = 2;
  EXPECT_NE(hashOf(a), hashOf(b));
  b.work = a.work;
  b.work.jumpStarted = true;
  EXPECT_NE(hashOf(a), hashOf(b));
  b.work = a.work;
  b.speed = -3;  // a jump's speed
  EXPECT_NE(hashOf(a), hashOf(b));
}

}  // namespace
}  // namespace vex
