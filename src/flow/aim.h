#pragma once
// The geometry that moves characters and homing shots: direction codes and
// their angles, the resolution of a move record's direction, angle and target,
// and aiming at a point. Plain values in, plain values out.
#include <cstdint>

namespace vex {

// Direction codes after resolution; other values move nowhere.
enum DirectionCode : int {
  kDirLeft = 2,
  kDirRight = 3,
  kDirUp = 6,
  kDirDown = 7,
  kDirUpLeft = 8,
  kDirDownLeft = 9,
  kDirUpRight = 10,
  kDirDownRight = 11,
};

// Direction choices of a move record that depend on the mover.
enum DirectionChoice : int {
  kChoiceForward = 0,   // 前
  kChoiceBack = 1,      // 後
  kChoiceForwardY = 4,  // 前Y
  kChoiceBackY = 5,     // 後Y
  kChoiceInput = 12,    // 入力方向
};

// What a move asks of the mover's facing.
enum FacingRequest : std::int8_t { kFaceKeep = 0, kFaceLeft = 1, kFaceRight = 2 };

// Each axis of a diagonal step: 1 / sqrt 2.
inline constexpr double kDiagonal = 0.7071067811865476;
// The one degree-to-radian factor of movement.
inline constexpr double kDegToRad = 0.017453292519943278;
// Dots of empty margin around the stage on each side of the map.
inline constexpr double kStageMarginDots = 320;

struct cVelocity {
  double x = 0, y = 0;
  bool operator==(const cVelocity&) const = default;
};

// The angle of a code in degrees (left 0, up 90, right 180, down 270); false
// for a value that is no code.
bool DirectionAngle(int code, int& degrees);
// The sign of each axis a code moves along: -1, 0 or +1.
int DirectionSignX(int code);
int DirectionSignY(int code);
// `speed` along a code, each axis of a diagonal at speed x kDiagonal; none for
// a value that is no code.
cVelocity DirectionVelocity(int code, double speed);
// Speed `speed` at `degrees`: (-speed cos a, -speed sin a).
cVelocity VelocityAtAngle(double speed, double degrees);

// A move record's direction choice as a code: 前/後 and their Y forms by the
// facing, 入力方向 by the flow's input direction (0..9), and a walker's
// diagonals made horizontal.
int ResolveDirection(int choice, bool facesRight, int inputDirection, bool flying);
// Only 前, 後, 前Y and 後Y are resolved; every other value stays as it is.
int ResolveFacingDirection(int choice, bool facesRight);

// angle + perClone x clone, turned round (360 - a) when `mirror`, then
// brought below 360.
std::int32_t ResolveAngle(std::int32_t angle, std::int32_t perClone, std::int32_t cloneValue,
                          bool mirror);

// Target offsets in dots from blocks and dots, each negated on request.
struct cTargetOffset {
  std::int32_t x = 0, y = 0;
};
cTargetOffset ResolveTarget(std::int32_t xBlocks, std::int32_t xDots, std::int32_t yBlocks,
                            std::int32_t yDots, bool negateX, bool negateY);

// `speed` along (dx, dy); a locked axis gets 0. `length` is the distance, 0
// when there is none (and then so is the velocity).
struct cPointVelocity {
  cVelocity v;
  double length = 0;
};
cPointVelocity VelocityTowardPoint(double dx, double dy, double speed, bool lockX, bool lockY);

// A mover aiming at a point, maybe on a target character, while the view may
// scroll by itself.
struct cAim {
  double fromX = 0, fromY = 0;  // the mover's picture centre
  double toX = 0, toY = 0;      // the point aimed at
  double speed = 0;             // negative: flee from the point
  bool hasTarget = false;
  bool targetSync = false;  // the target moves with the auto-scroll
  bool moverSync = false;   // the mover does
  bool arrive = false;      // report arrival
  // The auto-scroll speeds per sub-step, 0 for an axis that is off or at its limit.
  double scrollX = 0, scrollY = 0;
  bool scrollForFlyingHero = false;  // the project adds the scroll to every aim
};

struct cAimResult {
  cVelocity v;
  std::int8_t facing = kFaceKeep;
  bool arrived = false;
};

// Aim at the point on both axes, leading a scrolling target when the mover
// does not scroll with it.
cAimResult AimAtPoint(const cAim& aim);
// Aim along one axis only (0 x, 1 y), the other one locked.
cAimResult AimAlongAxis(const cAim& aim, int axis);

}  // namespace vex
