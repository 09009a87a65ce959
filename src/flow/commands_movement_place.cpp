// Commands that turn, jump or place the character at once.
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

// Turns a character whose facing is held (向き固定); once per frame while it
// runs. Others turn by their moves.
class cChangeFacingCommand final : public cCommandKind {
 public:
  cChangeFacingCommand() : cCommandKind("向き変更", 1) {}

  CommandResult Run(const cFlowCommand& command, cCommandState& state,
                    cExecContext& context) const override {
    cMover* mover = context.Mover();
    if (!mover || !mover->FixedDirection()) return CommandResult::GoOn;
    if (state.work.ticks % std::max(context.MoveRules().subSteps, 1) != 0)
      return CommandResult::GoOn;
    // The command's sound goes with each turn once play has sounds.
    if (command.params.size() == 0) return CommandResult::GoOn;
    const std::int32_t how = command.params[0];
    if (how == 0 || how == 1) {
      mover->Face(how == 1);
    } else if (how >= 2 && how <= 9) {
      // Toward target 1..4 (even), or away from it (odd).
      const cMoverTarget target = TargetIn(*mover, (how - 2) / 2);
      if (!target.present) return CommandResult::GoOn;
      const bool toward = target.box.CentreX() > mover->Box().CentreX();
      mover->Face(how % 2 == 0 ? toward : !toward);
    } else if (how == 10 || how == 11) {
      const bool wallRight = mover->LastWallSide() == 1;
      mover->Face(how == 10 ? wallRight : !wallRight);
    }
    return CommandResult::GoOn;
  }
};

// The jump itself is the character's own operation; the command gives it the
// starting speed for the height and the time to reach the top.
class cJumpCommand final : public cCommandKind {
 public:
  cJumpCommand() : cCommandKind("ジャンプ", 5) {}

  void Prepare(const cFlowCommand& command, cCommandState& state,
               const cRunScale& scale) const override {
    const cMoveRules& rules = RulesOf(scale);
    const int n = std::max(scale.subSteps, 1);
    const double g = rules.gravity;
    // Half blocks, the low byte as a signed number.
    const std::int32_t raw = command.params.size() > 2 ? command.params[2] : 0;
    const double height = static_cast<std::int8_t>(static_cast<std::uint8_t>(raw & 0xFF)) * 16.0;
    std::int64_t tenths = 1;
    state.speed = 0;
    if (g > 0) {
      double jump = JumpSpeedForHeight(height, g);
      if (scale.hero && rules.scaledHeroJump) jump *= 0.99 - 0.025 * rules.gravityPerFrame;
      state.speed = jump;
      const std::int64_t toApex = TruncToInt(n - jump / g);
      const std::int64_t frames = toApex >= 0 ? toApex / n : (toApex - n + 1) / n;
      tenths = (frames >= 0 ? frames / 6 : (frames - 5) / 6) + 1;
    }
    state.time = ClampToInt(tenths * 6 * n);
  }

  CommandResult Run(const cFlowCommand& command, cCommandState& state,
                    cExecContext& context) const override {
    cMover* mover = context.Mover();
    if (!mover) return CommandResult::GoOn;
    mover->ReleasePins();
    // The jump counts its ticks in work.ticks, which grows after each one.
    mover->Jump(command, state);
    return CommandResult::GoOn;
  }
};

// Places the character at once; where it would stand in a wall it stays
// where it was.
class cWarpCommand final : public cMoveCommand {
 public:
  cWarpCommand() : cMoveCommand("ワープ", 0, kUsesMove) {}

 protected:
  void Tick(const cEdMove& move, cCommandState& state, cMover& mover,
            cExecContext& context) const override {
    const cDotBox old = mover.Box();
    const double halfWidth = (old.right - old.left + 1) / 2;
    const double halfHeight = (old.bottom - old.top + 1) / 2;
    const bool flying = mover.Flying();
    double left = old.left, top = old.top;
    const double distance =
        static_cast<double>(move.distance +
                            std::int64_t{move.distancePerClone} * mover.CloneValue()) *
        16;
    // From a target the direction is the target's: its 前 is where it faces.
    bool facesRight = mover.FacesRight(), flies = flying;
    const auto step = [&] {
      const int code =
          ResolveDirection(state.direction, facesRight, InputDirection(context), flies);
      const cVelocity d = DirectionVelocity(code, distance);
      left += d.x;
      top += d.y;
    };
    if (move.targetMode == 0) {
      step();
    } else if (move.targetMode >= 1 && move.targetMode <= 4) {
      const cMoverTarget target = TargetIn(mover, move.targetMode - 1);
      if (!target.present) return;
      facesRight = target.facesRight;
      flies = target.flying;
      left = target.box.CentreX() - halfWidth;
      top = target.box.CentreY() - halfHeight;
      step();
    } else if (move.targetMode == 5) {
      // Offsets from the position follow the present facing, the others the
      // facing the character was placed with.
      const bool mirror = move.opt3 == 0 ? mover.FacesRight() : mover.PlacedFacingRight();
      const cTargetOffset t =
          ResolveTarget(move.targetXbl, move.targetXdot, move.targetYbl, move.targetYdot,
                        mirror && move.mirrorTargetX, mirror && move.mirrorTargetY);
      if (move.opt3 == 0 || move.opt3 == 1) {
        left += t.x;
        top += t.y;
      } else if (move.opt3 == 2) {
        left = t.x + 16 + kStageMarginDots - halfWidth;
        top = t.y + 16 + kStageMarginDots - halfHeight;
      } else if (move.opt3 == 3) {
        const cMoverView view = context.MoverView();
        left = t.x + 16 + view.scrollX - halfWidth;
        top = t.y + 16 + view.scrollY - halfHeight;
      } else {
        return;
      }
    } else {
      return;
    }
    mover.MoveTo(left, top);
    if (mover.Blocked())
      mover.MoveTo(old.left, old.top);
    else if (!flying)
      mover.ClearFall();
    if (move.targetMode == 5 && move.opt3 == 2) mover.PinToScreen();
  }
};

}  // namespace

void RegisterPlacingMoves(cCommandCatalog& catalog) {
  catalog.AddCharacter(kCmdChangeFacing, std::make_unique<cChangeFacingCommand>());
  catalog.AddCharacter(kCmdJump, std::make_unique<cJumpCommand>());
  catalog.AddShared(kCmdWarp, std::make_unique<cWarpCommand>());
}

}  // namespace vex
