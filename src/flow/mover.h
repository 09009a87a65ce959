#pragma once
// The acting character as movement commands see it: where it is, how it
// moves in this sub-step, and what lies around it. The stage implements it
// over its characters, so movement commands never see the stage.
#include <cstdint>

namespace vex {

class cCommandState;
class cFlowCommand;

// A rectangle in dots, edges included.
struct cDotBox {
  double left = 0, top = 0, right = -1, bottom = -1;
  double CentreX() const { return left + (right - left + 1) / 2; }
  double CentreY() const { return top + (bottom - top + 1) / 2; }
};

// Another character as a mover aims at it.
struct cMoverTarget {
  bool present = false;  // the slot names a character still in the world
  bool dead = false;
  cDotBox box;        // its hit rectangle, map dots
  cDotBox screenBox;  // its picture rectangle, screen dots
  bool syncScroll = false;
  bool isHero = false;
  // What a direction resolved for the target goes by.
  bool facesRight = false;
  bool flying = false;
};

// The view as movers see it: scroll position, the auto-scroll speed of each
// axis per sub-step (0 when it is off or at its limit), the map's extents.
struct cMoverView {
  double scrollX = 0, scrollY = 0;
  double speedX = 0, speedY = 0;
  double extentX = 0, extentY = 0;
};

// The stage's rules for movement: gravity and the project's switches.
struct cMoveRules {
  int subSteps = 1;
  double gravity = 0;                // dots per sub-step per sub-step
  double gravityPerFrame = 0;        // as the stage stores it
  bool signedTime = false;           // sysFlag695: derived times keep their sign
  bool followFacingPoint = false;    // sysFlag783: followFacing also for target points
  bool oldLocks = false;             // sysFlag773: locks do not zero the velocity
  bool scrollForFlyingHero = false;  // sysFlag214
  bool patrolIgnoresSign = false;    // sysFlag805
  bool chargeAngle = false;          // sysFlag728: the other angle convention
  bool scaledHeroJump = false;       // sysFlag845c
};

// Basic animations a movement requests, and how strongly.
enum class MoveAnimation : std::int8_t { Stand = 0, Move = 1 };

class cMover {
 public:
  // Where and what it is.
  virtual cDotBox Box() const = 0;        // hit rectangle, map dots
  virtual cDotBox ScreenBox() const = 0;  // picture rectangle, screen dots
  virtual bool FacesRight() const = 0;
  virtual bool Flying() const = 0;
  virtual bool FixedDirection() const = 0;  // 向き固定
  virtual bool PlacedFacingRight() const = 0;
  // The top-left of its placement's cell, map dots.
  virtual double PlacementX() const = 0;
  virtual double PlacementY() const = 0;
  virtual bool SyncScroll() const = 0;
  virtual std::int32_t CloneValue() const = 0;
  virtual bool IsHero() const = 0;

  // Its motion in this sub-step.
  virtual void Face(bool right) = 0;
  virtual void AddVelocity(double vx, double vy) = 0;
  virtual double InertiaX() const = 0;
  virtual double InertiaY() const = 0;
  virtual void SetInertia(double x, double y) = 0;
  // The inertia of an axis (0 x, 1 y) does not decay in this sub-step.
  virtual void KeepInertia(int axis) = 0;
  virtual double KnockX() const = 0;
  virtual double KnockY() const = 0;
  // 移動の無効化: every motion stops and gravity skips this sub-step.
  virtual void CancelMotion() = 0;
  // Asks for 立ち/飛行 (Stand) or 移動/飛行移動 (Move); a weaker request
  // never replaces a stronger one of the same sub-step.
  virtual void RequestAnimation(MoveAnimation animation, int priority) = 0;
  virtual void ReleasePins() = 0;
  // Its picture stays where it is on the screen for the rest of the frame.
  virtual void PinToScreen() = 0;

  // Placing it at once ("ワープ").
  virtual void MoveTo(double left, double top) = 0;
  // Its rectangle touches a block or a solid character.
  virtual bool Blocked() const = 0;
  virtual void ClearFall() = 0;

  // What is around it.
  virtual cMoverTarget Target(int slot) const = 0;  // slot 0..3
  // The block in the cell under the dot is solid for it.
  virtual bool SolidAt(double x, double y) const = 0;
  virtual std::int32_t MapRows() const = 0;
  // The side of its last block contact: 0 left, 1 right.
  virtual std::int32_t LastWallSide() const = 0;
  // A character that stopped it sideways in this sub-step: its left edge
  // now and at the contact; false when none (the mark is taken either way;
  // `gone` when that character has left the world).
  virtual bool TakeSideContact(double& leftNow, double& leftThen, bool& gone) = 0;
  // The character's own jump operation, for one tick of `command`.
  virtual void Jump(const cFlowCommand& command, cCommandState& state) = 0;

 protected:
  cMover() = default;
  cMover(const cMover&) = default;
  cMover& operator=(const cMover&) = default;
  ~cMover() = default;
};

}  // namespace vex
