#pragma once
#include <cstdint>

#include "stage/block_collision.h"
#include "stage/stage_tally.h"

namespace vex {

class cHero;

// Touch-effect results: the stage ends, or the hero dies.
inline constexpr std::int32_t kTouchStageEnd = 1;
inline constexpr std::int32_t kTouchHeroDies = 2;

inline constexpr int kSoundSpring = 10;

// Gives the hero an item by palette kind (1 common, 2 the stage's) and index;
// returns 0, kTouchStageEnd or kTouchHeroDies.
class cItemGiver {
 public:
  virtual ~cItemGiver() = default;
  virtual std::int32_t GiveItem(cHero& hero, std::int32_t kind, std::int32_t index) = 0;
  // The placed item a character carried, at its death.
  virtual std::int32_t GiveCarried(std::int32_t placedIndex) = 0;

 protected:
  cItemGiver() = default;
  cItemGiver(const cItemGiver&) = default;
  cItemGiver& operator=(const cItemGiver&) = default;
};

// What the block under the hero does to it: springs, no jumping, speed
// changes, conveyors and the items blocks give.
class cTouchEffects {
 public:
  cTouchEffects(const cBlockCollision& collision, const cMoveEnv& env, cStageTally& tally,
                cItemGiver& items);
  cTouchEffects(const cTouchEffects&) = delete;
  cTouchEffects& operator=(const cTouchEffects&) = delete;

  // Every sub-step before the hero moves (a flying hero feels nothing).
  std::int32_t Run(cHero& hero);
  // The item of the block the hero stands on, with its cool-down.
  std::int32_t BlockItem(cHero& hero);

 private:
  // The standing block, when it exists for the hero; null otherwise.
  const cBlockCell* StandingBlock(const cHero& hero) const;
  void Spring(cHero& hero, const cBlockCell& block);
  // Holds a hero that is about to step off onto ground just below it.
  void GroundStick(cHero& hero);

  const cBlockCollision& collision;
  const cMoveEnv& env;
  cStageTally& tally;
  cItemGiver& items;
};

}  // namespace vex
