#include "flow/aim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vex {
namespace {

TEST(Aim, DirectionCodesMoveAlongTheirAngles) {
  struct cCase {
    int code, degrees, sx, sy;
  };
  for (const cCase& c : {cCase{kDirLeft, 0, -1, 0},
                         {kDirRight, 180, 1, 0},
                         {kDirUp, 90, 0, -1},
                         {kDirDown, 270, 0, 1},
                         {kDirUpLeft, 45, -1, -1},
                         {kDirDownLeft, 315, -1, 1},
                         {kDirUpRight, 135, 1, -1},
                         {kDirDownRight, 225, 1, 1}}) {
    int degrees = -1;
    ASSERT_TRUE(DirectionAngle(c.code, degrees)) << c.code;
    EXPECT_EQ(degrees, c.degrees) << c.code;
    // The code's own velocity: the full speed, or g of it on each axis.
    const double axis = c.sx != 0 && c.sy != 0 ? 4 * kDiagonal : 4;
    EXPECT_EQ(DirectionVelocity(c.code, 4), (cVelocity{c.sx * axis, c.sy * axis})) << c.code;
    // The same direction by its angle.
    const cVelocity a = VelocityAtAngle(4, c.degrees);
    EXPECT_NEAR(a.x, c.sx * axis, 1e-15) << c.code;
    EXPECT_NEAR(a.y, c.sy * axis, 1e-15) << c.code;
  }
  for (const int notCode : {-1, 0, 1, 4, 5, 12, 13}) {
    int degrees = -1;
    EXPECT_FALSE(DirectionAngle(notCode, degrees)) << notCode;
    EXPECT_EQ(DirectionVelocity(notCode, 4), cVelocity{}) << notCode;
  }
}

TEST(Aim, DirectionChoicesResolveByFacingInputAndFlight) {
  struct cCase {
    int choice;
    bool right;
    int input;
    bool flying;
    int code;
  };
  const cCase cases[] = {
      {kChoiceForward, true, 0, true, kDirRight},
      {kChoiceForward, false, 0, true, kDirLeft},
      {kChoiceBack, true, 0, true, kDirLeft},
      {kChoiceBack, false, 0, true, kDirRight},
      {kChoiceForwardY, true, 0, true, kDirDown},
      {kChoiceForwardY, false, 0, true, kDirUp},
      {kChoiceBackY, true, 0, true, kDirUp},
      {kChoiceBackY, false, 0, false, kDirDown},
      {kDirUp, true, 0, false, kDirUp},  // plain codes pass, vertical ones for walkers too
      {kDirUpLeft, true, 0, true, kDirUpLeft},
      // Walkers move diagonals along the ground.
      {kDirUpLeft, true, 0, false, kDirLeft},
      {kDirDownLeft, true, 0, false, kDirLeft},
      {kDirUpRight, false, 0, false, kDirRight},
      {kDirDownRight, false, 0, false, kDirRight},
      {13, true, 0, true, 13},
      // 入力方向: entries 1..8, none and "any" going forward.
      {kChoiceInput, true, 0, true, kDirRight},
      {kChoiceInput, false, 0, true, kDirLeft},
      {kChoiceInput, true, 1, true, kDirLeft},
      {kChoiceInput, true, 2, true, kDirRight},
      {kChoiceInput, true, 3, true, kDirUp},
      {kChoiceInput, true, 4, true, kDirDown},
      {kChoiceInput, true, 5, true, kDirUpLeft},
      {kChoiceInput, true, 6, true, kDirDownLeft},
      {kChoiceInput, true, 7, true, kDirUpRight},
      {kChoiceInput, true, 8, true, kDirDownRight},
      {kChoiceInput, false, 9, true, kDirLeft},
      {kChoiceInput, true, 9, true, kDirRight},
      {kChoiceInput, true, 10, true, kDirRight},
      {kChoiceInput, true, -3, true, kDirRight},
      {kChoiceInput, true, 7, false, kDirRight},
      {kChoiceInput, false, 6, false, kDirLeft},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(ResolveDirection(c.choice, c.right, c.input, c.flying), c.code)
        << c.choice << " right " << c.right << " input " << c.input << " flying " << c.flying;
  // Without the input and walking rules only the facing choices change.
  EXPECT_EQ(ResolveFacingDirection(kChoiceBackY, false), kDirDown);
  EXPECT_EQ(ResolveFacingDirection(kChoiceInput, true), kChoiceInput);
  EXPECT_EQ(ResolveFacingDirection(kDirUpLeft, true), kDirUpLeft);
}

TEST(Aim, AnglesAndTargetsResolve) {
  struct cAngle {
    int angle, perClone, clone;
    bool mirror;
    int result;
  };
  for (const cAngle& c : {cAngle{30, 0, 0, false, 30},
                          {30, 0, 0, true, 330},
                          {0, 0, 0, true, 0},  // 360 brought below 360
                          {350, 10, 3, false, 20},
                          {725, 0, 0, false, 5},
                          {-30, 0, 0, false, -30},  // only large angles are brought down
                          {-30, 0, 0, true, 30},
                          {10, 30000, 100000, false, (10 + 3000000000LL) % 360}})
    EXPECT_EQ(ResolveAngle(c.angle, c.perClone, c.clone, c.mirror), c.result)
        << c.angle << " + " << c.perClone << " x " << c.clone << " mirror " << c.mirror;

  const cTargetOffset plain = ResolveTarget(2, 5, -1, 3, false, false);
  EXPECT_EQ(plain.x, 69);
  EXPECT_EQ(plain.y, -29);
  const cTargetOffset mirrored = ResolveTarget(2, 5, -1, 3, true, true);
  EXPECT_EQ(mirrored.x, -69);
  EXPECT_EQ(mirrored.y, 29);
}

TEST(Aim, VelocityTowardAPoint) {
  const cPointVelocity p = VelocityTowardPoint(3, -4, 10, false, false);
  EXPECT_DOUBLE_EQ(p.v.x, 6);
  EXPECT_DOUBLE_EQ(p.v.y, -8);
  EXPECT_DOUBLE_EQ(p.length, 5);
  // A lock zeroes its axis without giving the speed to the other one.
  const cPointVelocity locked = VelocityTowardPoint(3, -4, 10, true, false);
  EXPECT_EQ(locked.v.x, 0);
  EXPECT_DOUBLE_EQ(locked.v.y, -8);
  const cPointVelocity there = VelocityTowardPoint(0, 0, 10, false, false);
  EXPECT_EQ(there.v, cVelocity{});
  EXPECT_EQ(there.length, 0);
}

cAim AimFrom(double fromX, double fromY, double toX, double toY, double speed) {
  cAim a;
  a.fromX = fromX;
  a.fromY = fromY;
  a.toX = toX;
  a.toY = toY;
  a.speed = speed;
  return a;
}

TEST(Aim, PlainAimAndArrival) {
  cAim a = AimFrom(0, 0, -30, 40, 5);
  a.arrive = true;
  cAimResult r = AimAtPoint(a);
  EXPECT_DOUBLE_EQ(r.v.x, -3);
  EXPECT_DOUBLE_EQ(r.v.y, 4);
  EXPECT_EQ(r.facing, kFaceLeft);
  EXPECT_FALSE(r.arrived);
  // Within one step on both axes.
  a.toX = 5;
  a.toY = -5;
  r = AimAtPoint(a);
  EXPECT_TRUE(r.arrived);
  EXPECT_EQ(r.facing, kFaceRight);
  // Already there: no direction, no turn.
  r = AimAtPoint(AimFrom(7, 7, 7, 7, 5));
  EXPECT_EQ(r.v, cVelocity{});
  EXPECT_EQ(r.facing, kFaceKeep);
  EXPECT_FALSE(r.arrived);  // only asked for
}

TEST(Aim, FleeingGoesDiagonallyAwayAndNeverArrives) {
  cAim a = AimFrom(0, 0, 10, -10, -2);
  a.arrive = true;
  const cAimResult r = AimAtPoint(a);
  EXPECT_DOUBLE_EQ(r.v.x, -2 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(r.v.y, 2 / std::sqrt(2.0));
  EXPECT_EQ(r.facing, kFaceLeft);
  EXPECT_FALSE(r.arrived);
  // From the point itself both axes go the positive way.
  const cAimResult on = AimAtPoint(AimFrom(3, 3, 3, 3, -2));
  EXPECT_GT(on.v.x, 0);
  EXPECT_GT(on.v.y, 0);
  EXPECT_EQ(on.facing, kFaceRight);
}

// The scroll terms by who moves with the auto-scroll: added with the project
// switch, subtracted where the mover must work against it, nothing where both
// scroll alike.
TEST(Aim, ScrollTerms) {
  struct cCase {
    double speed;
    bool hasTarget, moverSync, targetSync, flyingHero;
    double scrollTerm;  // multiple of (Sx, Sy) in the result
  };
  const cCase cases[] = {
      {5, false, false, false, false, 0}, {5, false, true, false, false, 0},
      {5, true, true, true, false, 0},    {5, true, true, false, false, -1},
      {5, true, false, false, false, -1}, {5, true, false, false, true, 1},
      {5, false, false, false, true, 1},  {-5, true, true, true, false, 0},
      {-5, true, false, false, false, 0}, {-5, true, true, false, false, -1},
      {-5, true, false, true, false, -1}, {-5, false, true, false, false, 0},
      {-5, false, false, false, true, 1},
  };
  for (const cCase& c : cases) {
    cAim a = AimFrom(0, 0, 30, 40, c.speed);
    const cAimResult still = AimAtPoint(a);
    a.hasTarget = c.hasTarget;
    a.moverSync = c.moverSync;
    a.targetSync = c.targetSync;
    a.scrollForFlyingHero = c.flyingHero;
    a.scrollX = 0.5;
    a.scrollY = -0.25;
    const cAimResult r = AimAtPoint(a);
    EXPECT_DOUBLE_EQ(r.v.x, still.v.x + c.scrollTerm * 0.5)
        << c.speed << c.hasTarget << c.moverSync << c.targetSync << c.flyingHero;
    EXPECT_DOUBLE_EQ(r.v.y, still.v.y - c.scrollTerm * 0.25)
        << c.speed << c.hasTarget << c.moverSync << c.targetSync << c.flyingHero;
  }
}

// A mover that does not scroll aiming at a target that does leads it: the two
// paths cross at the same tick. For a target ahead (right, or below on the
// mostly vertical axis) the mover keeps its speed; for one behind, the rule
// mirrors the root found for ahead, which meets the target at another speed.
TEST(Aim, InterceptionLeadsAScrollingTarget) {
  struct cCase {
    double fromX, fromY, toX, toY, speed, sx, sy;
    bool keepsSpeed;
  };
  for (const cCase& c : {cCase{0, 0, 100, 300, 3, 1, 0, true},  // mostly vertical
                         {0, 0, 300, -100, 3, 0, 0.5, true},    // mostly horizontal
                         {50, 50, -250, 20, 2.5, -0.75, 1, false}}) {
    cAim a = AimFrom(c.fromX, c.fromY, c.toX, c.toY, c.speed);
    a.hasTarget = a.targetSync = true;
    a.scrollX = c.sx;
    a.scrollY = c.sy;
    const cAimResult r = AimAtPoint(a);
    const double speed = std::sqrt(r.v.x * r.v.x + r.v.y * r.v.y);
    if (c.keepsSpeed)
      EXPECT_NEAR(speed, c.speed, 1e-9) << c.toX;
    else
      EXPECT_NEAR(speed, 2.3084538106351515, 1e-9) << c.toX;
    const double tx = (c.toX - c.fromX) / (r.v.x - c.sx);
    const double ty = (c.toY - c.fromY) / (r.v.y - c.sy);
    EXPECT_NEAR(tx, ty, 1e-6) << c.toX;
    EXPECT_GT(tx, 0) << c.toX;
    EXPECT_EQ(r.facing, r.v.x > 0 ? kFaceRight : kFaceLeft) << c.toX;
  }
}

// No meeting point: the plain aim stands, the facing is left alone and
// nothing arrives.
TEST(Aim, InterceptionGivesUp) {
  cAim a = AimFrom(0, 0, 40, 30, 1);
  a.hasTarget = a.targetSync = true;
  a.arrive = true;
  a.scrollX = 5;  // running away far faster than the mover
  const cAimResult r = AimAtPoint(a);
  EXPECT_DOUBLE_EQ(r.v.x, 0.8);
  EXPECT_DOUBLE_EQ(r.v.y, 0.6);
  EXPECT_EQ(r.facing, kFaceKeep);
  EXPECT_FALSE(r.arrived);
  // On the point itself: no axis to solve along.
  cAim on = AimFrom(5, 5, 5, 5, 1);
  on.hasTarget = on.targetSync = true;
  on.scrollY = 1;
  on.arrive = true;
  EXPECT_FALSE(AimAtPoint(on).arrived);
  EXPECT_EQ(AimAtPoint(on).v, cVelocity{});
}

TEST(Aim, AlongOneAxis) {
  cAim a = AimFrom(10, 0, 4, 100, 3);
  a.arrive = true;
  cAimResult r = AimAlongAxis(a, 0);
  EXPECT_EQ(r.v, (cVelocity{-3, 0}));
  EXPECT_EQ(r.facing, kFaceLeft);
  EXPECT_FALSE(r.arrived);
  r = AimAlongAxis(a, 1);
  EXPECT_EQ(r.v, (cVelocity{0, 3}));
  EXPECT_EQ(r.facing, kFaceRight);
  // Equal coordinates count as behind; arrival within one step.
  a.toX = 10;
  r = AimAlongAxis(a, 0);
  EXPECT_EQ(r.v.x, -3);
  EXPECT_TRUE(r.arrived);
  a.toX = 13;
  EXPECT_FALSE(AimAlongAxis(a, 0).arrived);
  a.toX = 12.5;
  EXPECT_TRUE(AimAlongAxis(a, 0).arrived);
  // The scroll joins only under the project switch, for a mover that does
  // not scroll aiming at a target that does.
  a.toX = 40;
  a.scrollX = 0.5;
  a.hasTarget = a.targetSync = true;
  EXPECT_EQ(AimAlongAxis(a, 0).v.x, 3);
  a.scrollForFlyingHero = true;
  EXPECT_EQ(AimAlongAxis(a, 0).v.x, 3.5);
  a.moverSync = true;
  EXPECT_EQ(AimAlongAxis(a, 0).v.x, 3);
}

}  // namespace
}  // namespace vex
