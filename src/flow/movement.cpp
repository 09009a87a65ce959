/*
 * Shared groundwork of the move commands: it derives a missing speed or time, aims a mover at a
 * point and applies the resulting velocity. Prepare fills in the command state from the distance
 * before the command runs; Run then releases the mover's pins and hands the work to Tick. AimMover
 * and ApplyVelocity read the mover's state and the command's options, and velocity reaches the
 * mover either directly or through its inertia.
 */
#include "flow/movement.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "flow/command_state.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/flow_runner.h"

namespace vex {

CommandResult cMoveCommand::Run(const cFlowCommand& command, cCommandState& state,
                                cExecContext& context) const {
  cMover* mover = context.Mover();
  if (!command.move || !mover) return CommandResult::GoOn;
  mover->ReleasePins();
  Tick(*command.move, state, *mover, context);
  return CommandResult::GoOn;
}

// The static default outlives the call, so the returned reference stays valid when the scale
// carries no rules.
const cMoveRules& RulesOf(const cRunScale& scale) {
  static const cMoveRules none;
  return scale.move ? *scale.move : none;
}

int InputDirection(cExecContext& context) {
  const cFlowOwner owner = context.FlowOwner(0);
  const std::int32_t flow = context.Acting().flow;
  if (!owner.runner || flow < 0) return 0;
  const std::vector<cFlowState>& states = owner.runner->States();
  if (static_cast<std::size_t>(flow) >= states.size()) return 0;
  return states[static_cast<std::size_t>(flow)].inputDirection;
}

cMoverTarget TargetIn(const cMover& mover, int slot) {
  if (slot < 0 || slot > 3) return {};
  return mover.Target(slot);
}

// A span of -32 at speed 2 gives -16, returned as 16 unless signedTime is set. The negation is
// done in 64 bits because the lowest 32-bit value has no positive counterpart.
std::int32_t TimeToCover(double span, double speed, bool signedTime) {
  if (speed == 0) return 0;
  const std::int32_t t = TruncToInt(span / speed);
  return signedTime || t >= 0 ? t : ClampToInt(-std::int64_t{t});
}

// Solves u * (u - g) / (2 * g) = height for the upward speed u and returns it negated. Gravity 1
// and height 10 give -(1 + 9) / 2 = -5: slowed by 1 before each step, the rise is 4 + 3 + 2 + 1 =
// 10 dots.
double JumpSpeedForHeight(double heightDots, double gravity) {
  if (!(gravity > 0)) return 0;
  return -(gravity + std::sqrt(std::max(0.0, gravity * (gravity + 8 * heightDots)))) / 2;
}

void cDerivedMoveCommand::Prepare(const cFlowCommand& command, cCommandState& state,
                                  const cRunScale& scale) const {
  if (command.move) DeriveSpeedOrTime(*command.move, state, scale);
}

void DeriveSpeedOrTime(const cEdMove& move, cCommandState& state, const cRunScale& scale) {
  if (move.speedMode != 1 && move.speedMode != 2) return;
  // Distance 3 with 1 more per clone and clone value 2 makes 5 half blocks, 80 dots; in mode 1 a
  // time of 20 then gives speed 4.
  double distance = static_cast<double>(std::int64_t{move.distance} +
                                        std::int64_t{move.distancePerClone} * scale.cloneValue);
  if (!move.distanceInDots) distance *= 16;  // half blocks
  if (move.speedMode == 1)
    state.speed =
        distance / (state.time != 0 ? state.time : 1);  // a command runs one tick at least
  else
    state.time = TimeToCover(distance, state.speed, RulesOf(scale).signedTime);
}

void ApplyVelocity(cMover& mover, const cEdMove& move, const cCommandState& state, cVelocity v,
                   int facingRequest, bool force, int subSteps) {
  // force overrides the mover's fixed direction, but opt6 still prevents turning.
  if ((force || !mover.FixedDirection()) && !move.opt6) {
    if (facingRequest == kFaceLeft) mover.Face(false);
    if (facingRequest == kFaceRight) mover.Face(true);
  }
  if (!move.hasSpeed2) {
    mover.AddVelocity(v.x, v.y);
  } else {
    const int n = std::max(subSteps, 1);
    const double limit = std::abs(state.speed2);
    double inertia[2] = {mover.InertiaX(), mover.InertiaY()};
    const double velocity[2] = {v.x, v.y};
    for (int axis = 0; axis < 2; ++axis) {
      // Here the velocity acts as an acceleration, spread over 60 frames and their sub-steps:
      // velocity 6 with one sub-step adds 0.1 per call.
      double acceleration = velocity[axis] / n / 60;
      const bool against =
          (inertia[axis] < 0 && velocity[axis] > 0) || (inertia[axis] > 0 && velocity[axis] < 0);
      if (against)
        acceleration *= move.scale;  // braking or turning round
      else
        mover.KeepInertia(axis);
      // speed2 may be negative; its absolute value keeps the lower bound of the clamp below the
      // upper one.
      inertia[axis] = std::clamp(inertia[axis] + acceleration, -limit, limit);
    }
    mover.SetInertia(inertia[0], inertia[1]);
  }
  if (move.animationChoice == 0)
    mover.RequestAnimation(MoveAnimation::Move, 2);
  else if (move.animationChoice == 1)
    mover.RequestAnimation(MoveAnimation::Stand, 1);
}

cAimResult AimMover(const cEdMove& move, const cMover& mover, const cMoverTarget& target,
                    double toX, double toY, double speed, cExecContext& context) {
  const cDotBox from = mover.ScreenBox();
  const cMoverView view = context.MoverView();
  cAim aim;
  aim.fromX = from.CentreX();
  aim.fromY = from.CentreY();
  aim.toX = toX;
  aim.toY = toY;
  aim.speed = speed;
  aim.hasTarget = target.present;
  aim.targetSync = target.syncScroll;
  aim.moverSync = mover.SyncScroll();
  aim.arrive = move.opt4 != 0;
  aim.scrollX = view.speedX;
  aim.scrollY = view.speedY;
  aim.scrollForFlyingHero = context.MoveRules().scrollForFlyingHero;
  // A flying mover aims freely, along its one unlocked axis, or not at all when both are locked.
  // Otherwise it aims along x alone, and lockY plays no part.
  if (mover.Flying()) {
    if (!move.lockX && !move.lockY) return AimAtPoint(aim);
    if (!move.lockX) return AimAlongAxis(aim, 0);
    if (!move.lockY) return AimAlongAxis(aim, 1);
    return {};
  }
  return move.lockX ? cAimResult{} : AimAlongAxis(aim, 0);
}

}  // namespace vex
