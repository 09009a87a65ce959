// Commands that move or turn the character. None of them moves it itself:
// each tick adds a velocity (or an inertial acceleration) for the sub-step,
// and the character's own move, gravity and block collision carry it out.
#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "flow/command_catalog.h"
#include "flow/command_state.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/movement.h"

namespace vex {

namespace {

std::int8_t FacingOfCode(int code) {
  const int sx = DirectionSignX(code);
  return sx < 0 ? kFaceLeft : sx > 0 ? kFaceRight : kFaceKeep;
}

class cStraightMoveCommand final : public cDerivedMoveCommand {
 public:
  cStraightMoveCommand() : cDerivedMoveCommand("直線移動", 0, kUsesMove) {}

 protected:
  void Tick(const cEdMove& move, cCommandState& state, cMover& mover,
            cExecContext& context) const override {
    const cMoveRules& rules = context.MoveRules();
    cCommandWork& w = state.work;
    const bool facesRight = mover.FacesRight();
    if (!w.begun) {
      w.begun = true;
      w.angle = ResolveAngle(move.angle, move.anglePerClone, mover.CloneValue(),
                             move.mirrorAngle && mover.PlacedFacingRight());
      const std::int8_t facing = move.targetMode == 1 ? TowardPoint(move, state, mover, context)
                                                      : ByDirection(state, mover, context);
      w.facingRequest = mover.FixedDirection() ? std::int8_t{kFaceKeep} : facing;
    } else if (move.followFacing && mover.FixedDirection() && facesRight != w.facedRight &&
               (move.targetMode != 1 || rules.followFacingPoint)) {
      // Turned by another command: the move turns with the character.
      w.vx = -w.vx;
      w.vy = -w.vy;
    }
    w.facedRight = facesRight;
    cVelocity v{w.vx, w.vy};
    if (!mover.Flying()) v.y = 0;
    if (!rules.oldLocks) {
      if (move.lockX) v.x = 0;
      if (move.lockY) v.y = 0;
    }
    ApplyVelocity(mover, move, state, v, w.facingRequest, false, rules.subSteps);
  }

 private:
  static std::int8_t ByDirection(cCommandState& state, const cMover& mover, cExecContext& context) {
    cCommandWork& w = state.work;
    const int code = ResolveDirection(state.direction, mover.FacesRight(), InputDirection(context),
                                      mover.Flying());
    cVelocity v;
    int degrees = 0;
    if (w.angle == 0)
      v = DirectionVelocity(code, state.speed);
    else if (DirectionAngle(code, degrees))
      v = VelocityAtAngle(state.speed, degrees + w.angle);
    w.vx = v.x;
    w.vy = v.y;
    return FacingOfCode(code);
  }

  // The velocity toward the target point; with opt4 the command ends when
  // the point is reached, and with opt5 too a point nearer than one step
  // stops the mover instead of letting it overshoot.
  static std::int8_t TowardPoint(const cEdMove& move, cCommandState& state, const cMover& mover,
                                 cExecContext& context) {
    cCommandWork& w = state.work;
    const bool mirror = mover.PlacedFacingRight();
    const cTargetOffset t =
        ResolveTarget(move.targetXbl, move.targetXdot, move.targetYbl, move.targetYdot,
                      mirror && move.mirrorTargetX, mirror && move.mirrorTargetY);
    w.targetX = t.x;
    w.targetY = t.y;
    const cDotBox box = mover.Box();
    const double cx = box.CentreX(), cy = box.CentreY();
    double px = cx, py = cy;
    switch (move.opt3) {
      case 0:  // from the placement
        px = mover.PlacementX() + t.x;
        py = mover.PlacementY() + t.y;
        break;
      case 1:  // from the centre
        px = cx + t.x;
        py = cy + t.y;
        break;
      case 2:  // a block of the stage, at its centre
        px = t.x + 16 + kStageMarginDots;
        py = t.y + 16 + kStageMarginDots;
        break;
      case 3: {  // a block of the screen
        const cMoverView view = context.MoverView();
        px = t.x + 16 + view.scrollX;
        py = t.y + 16 + view.scrollY;
        break;
      }
      default:
        break;
    }
    const double dx = move.opt1 ? px - cx : 0;
    const double dy = move.opt2 ? py - cy : 0;
    const cPointVelocity p = VelocityTowardPoint(dx, dy, state.speed, move.lockX, move.lockY);
    w.vx = p.v.x;
    w.vy = p.v.y;
    std::int8_t facing = w.vx < -1e-8 ? kFaceLeft : w.vx > 1e-8 ? kFaceRight : kFaceKeep;
    if (move.opt4 && state.speed != 0) {
      const std::int32_t ticks = TruncToInt(p.length / std::abs(state.speed));
      state.remaining = ticks;
      if (move.opt5 && ticks < 1) {
        if (move.opt1) w.vx = 0;
        if (move.opt2) w.vy = 0;
        facing = kFaceKeep;
      }
    }
    return facing;
  }
};

// Walks and turns round at the end of the ground and at characters in the
// way; the turn happens even with 向き固定.
class cGroundTurnMoveCommand final : public cDerivedMoveCommand {
 public:
  cGroundTurnMoveCommand() : cDerivedMoveCommand("地上折り返し移動", 0, kUsesMove) {}

 protected:
  void Tick(const cEdMove& move, cCommandState& state, cMover& mover,
            cExecContext& context) const override {
    if (mover.Flying()) return;
    const cMoveRules& rules = context.MoveRules();
    const bool right = mover.FacesRight();
    const double f = right ? 1 : -1;
    const std::int8_t turn = right ? kFaceLeft : kFaceRight;
    double vx = f * state.speed;
    std::int8_t facing = kFaceKeep;
    double leftNow = 0, leftThen = 0;
    bool gone = false;
    if (mover.KnockX() != 0 || mover.KnockY() != 0) {
      // Knocked back: keep walking, no turn.
    } else if (mover.TakeSideContact(leftNow, leftThen, gone) || gone) {
      facing = turn;
      vx = -f * state.speed;
      if (!gone) {
        // Follow the other character's own motion since the contact, twice
        // when it comes toward us.
        const double d = leftNow - leftThen;
        const int k = (right && d < 0) || (!right && d > 0) ? 2 : 1;
        vx += k * d;
      }
    } else {
      facing = GroundTurn(mover, state.speed < 0 && !rules.patrolIgnoresSign);
    }
    ApplyVelocity(mover, move, state, {vx, 0}, facing, true, rules.subSteps);
  }

 private:
  // Faces the side whose cell under the feet is solid when only one is.
  static std::int8_t GroundTurn(const cMover& mover, bool exchange) {
    const cDotBox box = mover.Box();
    const double below = box.bottom + 1.1;
    int y = TruncToInt(below);
    if (y > below) --y;  // rounded down
    int row = (y >= 0 ? y : y - 31) / 32;
    row = std::clamp(row, 0, std::max(mover.MapRows() - 1, 0));
    const bool leftSolid = mover.SolidAt(box.left, row * 32.0);
    const bool rightSolid = mover.SolidAt(box.right, row * 32.0);
    if (leftSolid == rightSolid) return kFaceKeep;
    const bool faceRight = rightSolid != exchange;
    return faceRight ? kFaceRight : kFaceLeft;
  }
};

// Moves back into the view toward the side it chooses while its picture is
// outside; the auto-scroll is added so it keeps up with a moving view.
class cReturnOnScreenCommand final : public cDerivedMoveCommand {
 public:
  cReturnOnScreenCommand() : cDerivedMoveCommand("画面外回避移動", 0, kUsesMove) {}

 protected:
  void Tick(const cEdMove& move, cCommandState& state, cMover& mover,
            cExecContext& context) const override {
    const int code = ResolveFacingDirection(state.direction, mover.FacesRight());
    const int sx = DirectionSignX(code), sy = DirectionSignY(code);
    const cDotBox b = mover.ScreenBox();
    const cMoverView view = context.MoverView();
    const double v = state.speed;
    cVelocity vel;
    if (view.speedX == 0) {
      if (sx < 0 && b.left > 608) vel.x = -v;
      if (sx > 0 && b.right < 32) vel.x = v;
      if (sy < 0 && b.top > 448) vel.y = -v;
      if (sy > 0 && b.bottom < 32) vel.y = v;
    } else {
      const double c = view.speedX, e = view.speedY;
      const double X = view.scrollX, Y = view.scrollY;
      const double lastX = view.extentX - 640, lastY = view.extentY - 480;
      if (sx < 0 && b.left > 608 - std::abs(c + 1) && X > 0 && c + X <= lastX) vel.x = c - v;
      if (sx > 0 && b.right < std::abs(c + 1) + 32 && c + X > 0 && X < lastX) vel.x = c + v;
      if (sy < 0 && b.top > 448 - std::abs(e + 1) && Y > 0 && e + Y <= lastY) vel.y = e - v;
      if (sy > 0 && b.bottom < std::abs(e + 1) + 32 && e + Y > 0 && Y < lastY) vel.y = e + v;
    }
    if (!mover.Flying()) vel.y = 0;
    ApplyVelocity(mover, move, state, vel, kFaceKeep, false, context.MoveRules().subSteps);
  }
};

class cCancelMovementCommand final : public cMoveCommand {
 public:
  cCancelMovementCommand() : cMoveCommand("移動の無効化", 0, kUsesMove) {}

 protected:
  void Tick(const cEdMove&, cCommandState&, cMover& mover, cExecContext&) const override {
    mover.CancelMotion();
  }
};

}  // namespace

void RegisterMovementCommands(cCommandCatalog& catalog) {
  catalog.AddCharacter(kCmdStraightMove, std::make_unique<cStraightMoveCommand>());
  catalog.AddCharacter(kCmdGroundTurnMove, std::make_unique<cGroundTurnMoveCommand>());
  catalog.AddCharacter(kCmdReturnOnScreen, std::make_unique<cReturnOnScreenCommand>());
  catalog.AddCharacter(kCmdCancelMovement, std::make_unique<cCancelMovementCommand>());
  RegisterAimedMoves(catalog);
  RegisterPlacingMoves(catalog);
}

}  // namespace vex
