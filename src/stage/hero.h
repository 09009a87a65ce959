#pragma once
#include <cstdint>

#include "stage/chara.h"

namespace vex {

// The one character the player steers (through its flows' key conditions).
// It never leaves the world: when it dies it stays on the map, dead.
class cHero final : public cChara {
 public:
  cHero() { isNpc = 0; }

  // 飛行 as set by commands and status changes: the hit box of the new mode
  // replaces the old one in the same cell. `saveRect` keeps the old rectangle
  // for a squeeze in the grace period that follows.
  void SetFlying(std::int8_t setting, bool saveRect, const cMoveEnv& env);
  // Start of a sub-step: what the next sub-step compares with.
  void KeepStepState() {
    prevDirection = direction;
    prevStandBlock = lastStandBlock;
    itemThisStep = 0;
  }

  void AddToHash(cStateHasher& hash) const override;

  std::int32_t readInput = 0, discardInput = 0;
  std::int32_t jumpCounter = 0;
  std::int32_t jumpReady = 1;  // a jump may start from the first play frame on
  std::int32_t jumpForbidden = 0, jumpHandled = 0;
  // The touch effect of the standing block that is running.
  std::int32_t effectKind = 0;
  double effectValue = 0;
  std::int32_t effectLeft = 0;
  std::int32_t itemCooldown = 0;
  std::int32_t itemThisStep = 0;  // a block's item was given in this sub-step
  std::int32_t prevDirection = 0;
  std::int32_t prevStandBlock = kNoCell;

  void Jump(const cJumpTick& tick) override;

 protected:
  std::int32_t BoundX(const cMoveEnv& env) override;
  std::int32_t BoundY(const cMoveEnv& env) override;
  void BeginAct(const cMoveEnv& env) override;
  void AfterFlows() override {
    if (context) context->FinishHeroFlows();
  }
  void EndAct() override;
  void SlowInertiaX(const cMoveEnv& env) override;
};

}  // namespace vex
