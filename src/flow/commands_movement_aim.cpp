// Moves that go round a circle or head for another character.
#include <algorithm>
#include <cmath>

#include "core/detmath.h"
#include "core/numeric.h"
#include "flow/command_catalog.h"
#include "flow/command_state.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/movement.h"

namespace vex {

namespace {

// The circle's phases run at the angular speed kept in the state's speed;
// x follows one phase and, for a flyer, y the other, a quarter turn apart in
// the sense of rotation.
class cCircleMoveCommand final : public cMoveCommand {
 public:
  cCircleMoveCommand() : cMoveCommand("円移動", 0, kUsesMove) {}

  // With speedMode 1 the speed follows from the time: 0 to 360 degrees over a time of 60 gives 6
  // degrees a tick, and a time of 0 counts as 1. With speedMode 2 the time follows from the speed;
  // other modes leave both alone.
  void Prepare(const cFlowCommand& command, cCommandState& state,
               const cRunScale& scale) const override {
    if (!command.move) return;
    const cEdMove& m = *command.move;
    const std::int64_t clone = scale.cloneValue;
    // Half blocks of 16 dots, held to 0..20: 3 plus 2 per clone at clone value 4 makes 11, a
    // radius of 176. A negative sum becomes 0, and Tick then does nothing.
    const std::int64_t halfBlocks =
        std::clamp<std::int64_t>(m.extra + m.extraPerClone * clone, 0, 20);
    state.radius = static_cast<double>(halfBlocks * 16);
    // The half turn of a mirrored circle is added at its first tick: the
    // span between the angles does not depend on it.
    const std::int64_t start = m.angle + m.anglePerClone * clone;
    const std::int64_t end = m.distance + m.distancePerClone * clone;
    state.startAngle = static_cast<double>(start);
    const double span = static_cast<double>(end > start ? end - start : start - end);
    if (m.speedMode == 1)
      state.speed = span / (state.time != 0 ? state.time : 1);
    else if (m.speedMode == 2)
      state.time = TimeToCover(span, state.speed, RulesOf(scale).signedTime);
  }

 protected:
  void Tick(const cEdMove& move, cCommandState& state, cMover& mover,
            cExecContext& context) const override {
    if (state.radius <= 0) return;
    cCommandWork& w = state.work;
    const bool mirrored = mover.PlacedFacingRight();
    if (!w.begun) {
      w.begun = true;
      w.angleX = w.angleY = (mirrored && move.mirrorTargetX ? 180 : 0) + state.startAngle;
    }
    bool anticlockwise = false;  // 右回り
    switch (state.direction) {
      case 1:  // 左回り
        anticlockwise = true;
        break;
      case 2:  // 左向きなら右回り、右向きなら左回り
        anticlockwise = mover.FacesRight();
        break;
      case 3:  // 左向きなら左回り、右向きなら右回り
        anticlockwise = !mover.FacesRight();
        break;
      default:
        break;
    }
    const double omega = state.speed;
    // Peak speed in dots a tick: a radius of 160 at 6 degrees a tick gives about 16.8.
    const double scale = kDegToRad * state.radius * omega;
    cVelocity v;
    if (!move.lockX) v.x = -(scale * CosDeg(w.angleX));
    w.angleX += omega;
    if (w.angleX >= 360) w.angleX -= 360;
    if (mover.Flying()) {
      // At phase 0 the move goes left at full speed with y still; at phase 90 x is still and y
      // runs at full speed, down for anticlockwise, up otherwise. angleY advances only while
      // flying, so on the ground it waits while angleX goes on.
      if (!move.lockY) v.y = -(scale * CosDeg(w.angleY + (anticlockwise ? 90 : 270)));
      if (mirrored && move.mirrorTargetY) v.y = -v.y;
      w.angleY += omega;
      if (w.angleY >= 360) w.angleY -= 360;
    }
    ApplyVelocity(mover, move, state, v, kFaceKeep, false, context.MoveRules().subSteps);
  }
};

// Charges at the target in the direction found at the first tick, turned by
// the command's angle.
class cChargeMoveCommand final : public cDerivedMoveCommand {
 public:
  cChargeMoveCommand() : cDerivedMoveCommand("突撃移動", 0, kUsesMove) {}

 protected:
  void Tick(const cEdMove& move, cCommandState& state, cMover& mover,
            cExecContext& context) const override {
    cCommandWork& w = state.work;
    const cMoverTarget target = TargetIn(mover, move.targetSlot);
    if (!target.present) {
      // Losing the target after the start stops the charge for good: begun stays set, so a target
      // that comes back is not aimed at again. Before the start, the aim simply waits for a
      // target.
      w.vx = w.vy = 0;
      return;
    }
    if (target.dead) return;
    const bool flying = mover.Flying();
    if (!w.begun) {
      w.begun = true;
      const bool mirror = mover.PlacedFacingRight();
      w.angle = ResolveAngle(move.angle, move.anglePerClone, mover.CloneValue(),
                             move.mirrorAngle && mirror);
      const cTargetOffset t =
          ResolveTarget(move.targetXbl, move.targetXdot, move.targetYbl, move.targetYdot,
                        mirror && move.mirrorTargetX, mirror && move.mirrorTargetY);
      w.targetX = t.x;
      w.targetY = t.y;
      const cAimResult aim = AimMover(move, mover, target, target.screenBox.CentreX() + t.x,
                                      target.screenBox.CentreY() + t.y, state.speed, context);
      cVelocity v = aim.v;
      if (w.angle != 0) {
        const double turn = context.MoveRules().chargeAngle ? 180 : 90;
        // Only the direction of the aim survives; the length is state.speed again. An aim along +x
        // is 0 degrees, so an angle of 30 asks for 120, or 210 under chargeAngle.
        v = VelocityAtAngle(state.speed, Atan2Deg(v.y, v.x) + turn + w.angle);
      }
      w.vx = v.x;
      w.vy = flying ? v.y : 0;
      w.facingRequest = aim.facing;
    }
    // Flying is checked again each tick: a mover that lands loses its vertical speed, while one
    // that started on the ground has 0 stored and gains none by taking off.
    ApplyVelocity(mover, move, state, {w.vx, flying ? w.vy : 0}, w.facingRequest, false,
                  context.MoveRules().subSteps);
  }
};

// Homes in on the target, aiming every tick; a poor homing (a delay of B
// sub-steps) aims at where the target was when it last looked, B sub-steps
// before.
class cHomingMoveCommand final : public cMoveCommand {
 public:
  cHomingMoveCommand() : cMoveCommand("誘導移動", 0, kUsesMove) {}

  void Prepare(const cFlowCommand& command, cCommandState& state,
               const cRunScale& scale) const override {
    if (!command.move) return;
    const cEdMove& m = *command.move;
    // The delay is counted in ticks and travels to Tick in state.radius, as there is no circle
    // here: 2 plus 1 per clone at clone value 3, with 4 sub-steps, gives 20.
    const std::int64_t delay =
        (m.extra + std::int64_t{m.extraPerClone} * scale.cloneValue) * std::max(scale.subSteps, 1);
    state.radius = static_cast<double>(ClampToInt(delay));
  }

 protected:
  void Tick(const cEdMove& move, cCommandState& state, cMover& mover,
            cExecContext& context) const override {
    cCommandWork& w = state.work;
    const cMoverTarget target = TargetIn(mover, move.targetSlot);
    // Returning here also skips tickCount, so the delay stands still while there is no living
    // target.
    if (!target.present || target.dead) return;
    if (!w.begun) {
      w.begun = true;
      const bool mirror = mover.PlacedFacingRight();
      const cTargetOffset t =
          ResolveTarget(move.targetXbl, move.targetXdot, move.targetYbl, move.targetYdot,
                        mirror && move.mirrorTargetX, mirror && move.mirrorTargetY);
      w.targetX = t.x;
      w.targetY = t.y;
    }
    const double px = target.screenBox.CentreX() + w.targetX;
    const double py = target.screenBox.CentreY() + w.targetY;
    const std::int32_t delay = TruncToInt(state.radius);
    if (delay <= 0) {
      w.aimX = px;
      w.aimY = py;
    } else if (w.tickCount == 0) {
      w.aimX = w.sampleX = px;
      w.aimY = w.sampleY = py;
    } else if (w.tickCount % delay == 0) {
      // The old sample must be used before it is replaced, or the lag would vanish. With a delay
      // of 20, ticks 0 to 39 aim at the place seen at tick 0, and ticks 40 to 59 at the one seen
      // at tick 20.
      w.aimX = w.sampleX;
      w.aimY = w.sampleY;
      w.sampleX = px;
      w.sampleY = py;
    }
    const cAimResult aim = AimMover(move, mover, target, w.aimX, w.aimY, state.speed, context);
    ApplyVelocity(mover, move, state, aim.v, aim.facing, false, context.MoveRules().subSteps);
    ++w.tickCount;
  }
};

}  // namespace

// These objects hold no fields of their own; progress lives in each command's cCommandState.
void RegisterAimedMoves(cCommandCatalog& catalog) {
  catalog.AddCharacter(kCmdCircleMove, std::make_unique<cCircleMoveCommand>());
  catalog.AddCharacter(kCmdChargeMove, std::make_unique<cChargeMoveCommand>());
  catalog.AddCharacter(kCmdHomingMove, std::make_unique<cHomingMoveCommand>());
}

}  // namespace vex
