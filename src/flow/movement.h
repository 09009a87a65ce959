#pragma once
// What the movement commands share: the base of the kinds that read a move
// record, the speeds and times they derive at install, and how a tick hands
// its velocity to the character.
#include "flow/aim.h"
#include "flow/command_kind.h"
#include "flow/mover.h"

namespace vex {

class cCommandCatalog;
class cCommandState;
class cEdMove;
class cExecContext;
struct cRunScale;

// A movement command that reads its move record: each tick first lets a
// character pinned to the screen follow the world again. A command without
// its record, or run with nobody to move, does nothing.
class cMoveCommand : public cCommandKind {
 public:
  using cCommandKind::cCommandKind;
  CommandResult Run(const cFlowCommand& command, cCommandState& state,
                    cExecContext& context) const final;

 protected:
  virtual void Tick(const cEdMove& move, cCommandState& state, cMover& mover,
                    cExecContext& context) const = 0;
};

// A movement command whose speed or time follows from its distance at
// install (speedMode 1 and 2).
class cDerivedMoveCommand : public cMoveCommand {
 public:
  using cMoveCommand::cMoveCommand;
  void Prepare(const cFlowCommand& command, cCommandState& state,
               const cRunScale& scale) const override;
};

// The upward (negative) speed that rises `heightDots` under `gravity` per
// sub-step, exact for the step-by-step integration; 0 without gravity (a
// negative height barely leaves the ground).
double JumpSpeedForHeight(double heightDots, double gravity);

// The stage's rules at install, or none: no gravity, every switch off.
const cMoveRules& RulesOf(const cRunScale& scale);

// The input direction (0..9) the acting flow remembered when it started.
int InputDirection(cExecContext& context);

// The character in target slot 0..3 of the mover; nobody for other slots.
cMoverTarget TargetIn(const cMover& mover, int slot);

// Sub-steps to cover `span` at `speed` per sub-step, truncated and, unless
// `signedTime`, made positive; 0 (one tick) when there is no speed.
std::int32_t TimeToCover(double span, double speed, bool signedTime);

// speedMode 1 (time and distance) gives the speed, 2 (speed and distance)
// the time; 0 keeps both.
void DeriveSpeedOrTime(const cEdMove& move, cCommandState& state, const cRunScale& scale);

// The end of every moving tick: the facing asked for (unless 向き固定 holds
// it and the command does not `force` it, or opt6 keeps it), the velocity or,
// with speed2, the inertial acceleration, and the basic animation.
void ApplyVelocity(cMover& mover, const cEdMove& move, const cCommandState& state, cVelocity v,
                   int facingRequest, bool force, int subSteps);

// The aim of 突撃移動 and 誘導移動 from the mover toward (toX, toY) on
// `target`: on both axes for a flyer with no lock, else along the one axis
// left free (a walker: x only).
cAimResult AimMover(const cEdMove& move, const cMover& mover, const cMoverTarget& target,
                    double toX, double toY, double speed, cExecContext& context);

// The families' other files.
void RegisterAimedMoves(cCommandCatalog& catalog);    // 円移動, 突撃移動, 誘導移動
void RegisterPlacingMoves(cCommandCatalog& catalog);  // 向き変更, ジャンプ, ワープ

}  // namespace vex
