#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "stage/block_chara_contacts.h"
#include "stage/block_collision.h"
#include "stage/chara_list.h"
#include "stage/move_env.h"
#include "stage/show_requests.h"
#include "stage/stage_tally.h"
#include "stage/touch_effects.h"

namespace vex {

// How a step of a sub-step ends it.
enum class StepEnd {
  GoOn,
  StageEnd,   // the stage is over
  HeroDeath,  // the hero dies: the sub-steps stop
  EndFrame,   // nothing more happens this frame
};

// The characters' part of a sub-step: each acting character's act, moves and
// collisions in their order, and the deaths they lead to.
class cCharaMoves {
 public:
  cCharaMoves(cCharaList& charas, cHero& hero, cMoveEnv& env, cBlockCollision& collision,
              cBlockCharaContacts& contacts, cTouchEffects& touch, cStageTally& tally,
              cItemGiver& items);
  cCharaMoves(const cCharaMoves&) = delete;
  cCharaMoves& operator=(const cCharaMoves&) = delete;

  // Block characters first (others stand on them), then the hero, then the rest.
  StepEnd MoveBlockCharas() { return MoveNpcs(true); }
  StepEnd MoveHero();
  StepEnd MoveOtherCharas() { return MoveNpcs(false); }

  // The death rule: its death flows, its score, its carried item given, its
  // links cut, dead. StageEnd when the stage is over instead; HeroDeath when
  // the carried item killed the hero.
  StepEnd Die(cChara& c);
  // The death rule for a character other than the hero, which then leaves the
  // world (its death effect plays on its own).
  StepEnd DieAndRemove(cNpc& npc);
  // Deaths are shown through it.
  void SetShowRequests(cShowRequests* requests) { shows = requests; }

 private:
  StepEnd MoveNpcs(bool blockCharas);
  StepEnd MoveNpc(cNpc& npc, bool blockChara);
  // Every character's HP, the hero's first.
  StepEnd CheckAllHP();
  // A squeeze kills the hero outside its grace period; inside it the hero is
  // put back where it was before its flying mode changed (once).
  bool SqueezeKillsHero();
  StepEnd HeroDies(const char* check);
  // The window follows the hero on the axes that do not scroll by themselves.
  void FollowHero();
  // Fires the character's 常時 flows.
  void StartAlwaysFlows(cChara& c);
  // Runs the character's 死亡した時 flows and its final act.
  void RunDeathFlows(cChara& c);

  cCharaList& charas;
  cHero& hero;
  cMoveEnv& env;
  cBlockCollision& collision;
  cBlockCharaContacts& contacts;
  cTouchEffects& touch;
  cStageTally& tally;
  cItemGiver& items;
  cShowRequests* shows = nullptr;
};

}  // namespace vex
