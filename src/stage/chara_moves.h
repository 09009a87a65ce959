#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "stage/block_collision.h"
#include "stage/chara_list.h"
#include "stage/move_env.h"

namespace vex {

// How a step of a sub-step ends it.
enum class StepEnd {
  GoOn,
  StageEnd,   // the stage is over
  HeroDeath,  // the hero dies: the sub-steps stop
  EndFrame,   // nothing more happens this frame
};

// System sounds the simulation asks for in a frame, played by the scene after
// it. Fixed room: a frame that asks for more drops the rest (a sound already
// playing restarts anyway).
class cSoundRequests {
 public:
  void Add(int place) {
    if (count < places.size()) places[count++] = place;
  }
  std::span<const int> Pending() const { return {places.data(), count}; }
  void Clear() { count = 0; }

 private:
  std::array<int, 16> places{};
  std::size_t count = 0;
};

inline constexpr int kSoundHeroDeath = 8;
inline constexpr int kSoundCharaDeath = 9;

// The running values of the stage that characters' deaths and flows read
// and change.
struct cStageTally {
  std::int32_t stageScore = 0;  // 0..999999
  // 0 none, 1 the stage is to end, 2 the hero is to die.
  std::int32_t stageEndRequest = 0;
  // Once a flow made another character die or vanish, every sub-step checks
  // the HP of every character.
  bool hpCheckEnabled = false;
  cSoundRequests sounds;
};

// The characters' part of a sub-step: each acting character's act, moves and
// collisions in their order, and the deaths they lead to.
class cCharaMoves {
 public:
  cCharaMoves(cCharaList& charas, cHero& hero, const cMoveEnv& env, cBlockCollision& collision,
              cStageTally& tally);
  cCharaMoves(const cCharaMoves&) = delete;
  cCharaMoves& operator=(const cCharaMoves&) = delete;

  // Block characters first (others stand on them), then the hero, then the rest.
  StepEnd MoveBlockCharas() { return MoveNpcs(true); }
  StepEnd MoveHero();
  StepEnd MoveOtherCharas() { return MoveNpcs(false); }

  // The death rule: its death flows, its score, its links cut, dead. True when
  // the stage is over instead.
  bool Die(cChara& c);
  // The death rule for a character other than the hero, which then leaves the
  // world (its death effect plays on its own).
  StepEnd DieAndRemove(cNpc& npc);

 private:
  StepEnd MoveNpcs(bool blockCharas);
  StepEnd MoveNpc(cNpc& npc, bool blockChara);
  // Every character's HP, the hero's first.
  StepEnd CheckAllHP();
  // A squeeze kills the hero outside its grace period; inside it the hero is
  // put back where it was before its flying mode changed (once).
  bool SqueezeKillsHero();
  StepEnd HeroDies(const char* check);
  // Fires the character's 常時 flows (the flow engine).
  void StartAlwaysFlows(cChara& c);
  // Runs the character's 死亡した時 flows and its final act (the flow engine).
  void RunDeathFlows(cChara& c);

  cCharaList& charas;
  cHero& hero;
  const cMoveEnv& env;
  cBlockCollision& collision;
  cStageTally& tally;
};

}  // namespace vex
