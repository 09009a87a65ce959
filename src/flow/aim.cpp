/*
 * Turns direction codes, angles and aimed points into velocities, with x growing to the right and
 * y downward. A record's choice goes through ResolveDirection, which leaves the facing-dependent
 * part to ResolveFacingDirection and yields a code of the kind DirectionAngle and
 * DirectionVelocity take. AimAtPoint computes the plain aim first and then corrects it for the
 * auto-scroll. Intercept reads its speed from that plain velocity, so v must be filled in before
 * the call.
 */
#include "flow/aim.h"

#include <cmath>

#include "core/detmath.h"
#include "core/numeric.h"

namespace vex {

namespace {

// Input directions as the flow remembers them: none, then left, right, up,
// down, up-left, down-left, up-right, down-right; 9 (any) counts as none.
constexpr int kInputCodes[10] = {-1,         kDirLeft,     kDirRight,   kDirUp,        kDirDown,
                                 kDirUpLeft, kDirDownLeft, kDirUpRight, kDirDownRight, -1};

std::int8_t FacingOf(double vx) {
  if (vx > 0) return kFaceRight;
  if (vx < 0) return kFaceLeft;
  return kFaceKeep;
}

// Leading a target that moves with the auto-scroll at (Q, O) per sub-step
// while keeping the speed of the plain aim. False when there is no meeting
// point; `v` then holds what was found so far.
bool Intercept(const cAim& a, double dx, double dy, cVelocity& v) {
  const double Q = a.scrollX, O = a.scrollY;
  const double P = dx * dx, D = dy * dy;
  // R equals (dy * Q - dx * O) squared. With dx 0, dy 100, scroll (3, 0) and speed 5, R is 90000,
  // delta 64 and y -4, which gives v.y 4, T 25 and v.x 3.
  const double R = P * O * O + D * Q * Q - 2 * dx * dy * O * Q;
  const double U = std::sqrt(v.x * v.x + v.y * v.y);
  // Solving along the longer axis keeps the ratio P / D or D / P at 1 or below.
  if (std::abs(dy) >= std::abs(dx)) {
    if (D == 0) return false;
    const double W = P / D + 1;
    if (W == 0) return false;
    const double Y = (2 * O * P - 2 * dx * dy * Q) / D;
    const double delta = Y * Y - 4 * W * (R / D - U * U);
    // No real root: across the line of sight the scroll outruns the mover, as with dx 0, scroll
    // (6, 0) and speed 5, where delta is -44. The plain aim is still in v here.
    if (delta < 0) return false;
    const double y = (-Y - std::sqrt(delta)) / (2 * W);
    v.y = dy < 0 ? y : -y;
    if (O - v.y == 0) return false;
    const double T = (a.fromY - a.toY) / (O - v.y);
    if (T == 0) return false;
    v.x = (dx + T * Q) / T;
    return true;
  }
  if (P == 0) return false;
  const double W = D / P + 1;
  if (W == 0) return false;
  const double Y = (2 * D * Q - 2 * dx * dy * O) / P;
  const double delta = Y * Y - 4 * W * (R / P - U * U);
  if (delta < 0) return false;
  const double x = (-Y - std::sqrt(delta)) / (2 * W);
  v.x = dx < 0 ? x : -x;
  if (Q - v.x == 0) return false;
  const double T = (a.fromX - a.toX) / (Q - v.x);
  if (T == 0) return false;
  v.y = (dy + T * O) / T;
  return true;
}

}  // namespace

bool DirectionAngle(int code, int& degrees) {
  switch (code) {
    case kDirLeft:
      degrees = 0;
      return true;
    case kDirRight:
      degrees = 180;
      return true;
    case kDirUp:
      degrees = 90;
      return true;
    case kDirDown:
      degrees = 270;
      return true;
    case kDirUpLeft:
      degrees = 45;
      return true;
    case kDirDownLeft:
      degrees = 315;
      return true;
    case kDirUpRight:
      degrees = 135;
      return true;
    case kDirDownRight:
      degrees = 225;
      return true;
    default:
      return false;
  }
}

int DirectionSignX(int code) {
  switch (code) {
    case kDirLeft:
    case kDirUpLeft:
    case kDirDownLeft:
      return -1;
    case kDirRight:
    case kDirUpRight:
    case kDirDownRight:
      return 1;
    default:
      return 0;
  }
}

int DirectionSignY(int code) {
  switch (code) {
    case kDirUp:
    case kDirUpLeft:
    case kDirUpRight:
      return -1;
    case kDirDown:
    case kDirDownLeft:
    case kDirDownRight:
      return 1;
    default:
      return 0;
  }
}

cVelocity DirectionVelocity(int code, double speed) {
  const int sx = DirectionSignX(code), sy = DirectionSignY(code);
  // Speed 10 on a diagonal gives about 7.07 on each axis, so the total stays 10.
  const double axis = sx != 0 && sy != 0 ? speed * kDiagonal : speed;
  return {sx * axis, sy * axis};
}

// Both axes are negated because 0 degrees points left and y grows downward: 135 degrees has a
// negative cosine and a positive sine, so it moves right and up.
cVelocity VelocityAtAngle(double speed, double degrees) {
  return {-speed * CosDeg(degrees), -speed * SinDeg(degrees)};
}

int ResolveFacingDirection(int choice, bool facesRight) {
  switch (choice) {
    case kChoiceForward:
      return facesRight ? kDirRight : kDirLeft;
    case kChoiceBack:
      return facesRight ? kDirLeft : kDirRight;
    case kChoiceForwardY:
      return facesRight ? kDirDown : kDirUp;
    case kChoiceBackY:
      return facesRight ? kDirUp : kDirDown;
    default:
      return choice;
  }
}

int ResolveDirection(int choice, bool facesRight, int inputDirection, bool flying) {
  int code = choice;
  if (choice == kChoiceInput) {
    const int input = inputDirection >= 0 && inputDirection < 10 ? kInputCodes[inputDirection] : -1;
    // A missing or out-of-range input becomes "forward", so this has to run before the facing is
    // resolved.
    code = input < 0 ? kChoiceForward : input;
  }
  code = ResolveFacingDirection(code, facesRight);
  if (!flying) {
    if (code == kDirUpLeft || code == kDirDownLeft) return kDirLeft;
    if (code == kDirUpRight || code == kDirDownRight) return kDirRight;
  }
  return code;
}

std::int32_t ResolveAngle(std::int32_t angle, std::int32_t perClone, std::int32_t cloneValue,
                          bool mirror) {
  std::int64_t a = std::int64_t{perClone} * cloneValue + angle;
  // Mirroring swaps up and down: 90 becomes 270. It comes before the reduction so that 360 - 0
  // ends as 0, not 360.
  if (mirror) a = 360 - a;
  // Only the upper side is reduced: 370 becomes 10, while -10 stays -10.
  if (a >= 360) a %= 360;
  return ClampToInt(a);
}

cTargetOffset ResolveTarget(std::int32_t xBlocks, std::int32_t xDots, std::int32_t yBlocks,
                            std::int32_t yDots, bool negateX, bool negateY) {
  // A block is 32 dots, so 2 blocks and 5 dots make 69. The sum and its negation are done in 64
  // bits, and the result is clamped last.
  const std::int64_t x = std::int64_t{xBlocks} * 32 + xDots;
  const std::int64_t y = std::int64_t{yBlocks} * 32 + yDots;
  return {ClampToInt(negateX ? -x : x), ClampToInt(negateY ? -y : y)};
}

cPointVelocity VelocityTowardPoint(double dx, double dy, double speed, bool lockX, bool lockY) {
  cPointVelocity r;
  r.length = std::sqrt(dx * dx + dy * dy);
  if (r.length > 0) {
    // A locked axis does not pass its share to the other: (3, 4) at speed 10 gives (6, 8), but (0,
    // 8) with x locked.
    if (!lockX) r.v.x = dx / r.length * speed;
    if (!lockY) r.v.y = dy / r.length * speed;
  }
  return r;
}

cAimResult AimAtPoint(const cAim& a) {
  cAimResult r;
  const double dx = a.toX - a.fromX, dy = a.toY - a.fromY;
  const bool counts = a.scrollX != 0 || a.scrollY != 0;
  if (a.speed < 0) {
    // Fleeing runs along a diagonal whatever the real bearing, with equal parts on both axes that
    // together make the full speed. Equal coordinates flee toward the positive side, and arrival
    // is not reported.
    const double away = -a.speed / std::sqrt(2.0);
    r.v.x = a.fromX < a.toX ? -away : away;
    r.v.y = a.fromY < a.toY ? -away : away;
    r.facing = FacingOf(r.v.x);
    if (a.scrollForFlyingHero) {
      r.v.x += a.scrollX;
      r.v.y += a.scrollY;
    } else if (a.hasTarget && a.moverSync != a.targetSync) {
      r.v.x -= a.scrollX;
      r.v.y -= a.scrollY;
    }
    return r;
  }
  double L = std::sqrt(dx * dx + dy * dy);
  // On the point itself this yields a zero velocity instead of a division by zero.
  if (L == 0) L = 1;
  r.v = {a.speed * dx / L, a.speed * dy / L};
  if (a.scrollForFlyingHero) {
    r.v.x += a.scrollX;
    r.v.y += a.scrollY;
  } else if (a.hasTarget && !a.targetSync) {
    r.v.x -= a.scrollX;
    r.v.y -= a.scrollY;
  } else if (a.hasTarget && !a.moverSync && counts) {
    // Giving up leaves the facing alone and reports nothing.
    if (!Intercept(a, dx, dy, r.v)) return r;
  }
  r.facing = FacingOf(r.v.x);
  // Each axis is tested separately, limit included, against the speed without scroll: at speed 4,
  // offsets (4, -3) arrive and (5, 0) do not.
  if (a.arrive) r.arrived = !(std::abs(dx) > std::abs(a.speed) || std::abs(dy) > std::abs(a.speed));
  return r;
}

cAimResult AimAlongAxis(const cAim& a, int axis) {
  cAimResult r;
  const double from = axis == 0 ? a.fromX : a.fromY;
  const double to = axis == 0 ? a.toX : a.toY;
  const bool back = from >= to;
  double v = back ? -a.speed : a.speed;
  // Facing follows the side the point is on, even when a negative speed moves away from it. On the
  // y axis, up counts as left and down as right.
  r.facing = back ? kFaceLeft : kFaceRight;
  if (a.scrollForFlyingHero && a.hasTarget && !a.moverSync && a.targetSync)
    v += axis == 0 ? a.scrollX : a.scrollY;
  (axis == 0 ? r.v.x : r.v.y) = v;
  // Unlike in AimAtPoint the limit is excluded: speed 4 at distance 4 has not arrived.
  if (a.arrive) r.arrived = std::abs(a.speed) > std::abs(to - from);
  return r;
}

}  // namespace vex
