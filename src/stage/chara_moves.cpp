/*
 * Runs the characters' acts and moves in a sub-step and reports through StepEnd whether the caller
 * may go on. A mover fires its always flows, acts, passes the HP check when that is enabled, then
 * moves along X and after that along Y, with block collisions following each axis. For other
 * characters a fatal result leads to the death rule and removal, while for the hero it is only
 * reported upwards. Score, sounds and the stage-end request are shared through the tally.
 */
#include "stage/chara_moves.h"

#include <algorithm>
#include <utility>

#include "core/report_log.h"
#include "flow/item_commands.h"

namespace vex {

namespace {
constexpr std::int64_t kMaxStageScore = 999999;
}  // namespace

cCharaMoves::cCharaMoves(cCharaList& charas, cHero& hero, cMoveEnv& env, cBlockCollision& collision,
                         cBlockCharaContacts& contacts, cTouchEffects& touch, cStageTally& tally,
                         cItemGiver& items)
    : charas(charas),
      hero(hero),
      env(env),
      collision(collision),
      contacts(contacts),
      touch(touch),
      tally(tally),
      items(items) {}

void cCharaMoves::StartAlwaysFlows(cChara& c) {
  c.RunTrigger(TriggerKind::Always);
}

void cCharaMoves::RunDeathFlows(cChara& c) {
  c.RunTrigger(TriggerKind::Dying);
  c.StepDeathFlows();
}

StepEnd cCharaMoves::Die(cChara& c) {
  // The death flows run while the links are still in place and dead is not yet set, so they can
  // still reach the character's parent and targets.
  if (c.Alive()) RunDeathFlows(c);
  // Summed in 64 bits, then clamped: 999990 plus 50 gives 999999, and a negative score cannot take
  // the total below 0.
  tally.stageScore = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{tally.stageScore} + c.type.score, 0, kMaxStageScore));
  // Given once: a second death of the same character drops nothing.
  const std::int32_t drop = c.heldItem >= 0 ? items.GiveCarried(std::exchange(c.heldItem, -1)) : 0;
  // Returns before the links are cut and dead is set, so a stage end leaves the character as it
  // stands.
  if (tally.stageEndRequest == 1 || drop == kItemStageEnd) return StepEnd::StageEnd;
  charas.Unlink(c);
  c.dead = 1;
  return drop == kItemHeroDies ? StepEnd::HeroDeath : StepEnd::GoOn;
}

StepEnd cCharaMoves::DieAndRemove(cNpc& npc) {
  tally.sounds.Add(kSoundCharaDeath);
  const StepEnd end = Die(npc);
  // Only a stage end keeps the character in the list. If its item killed the hero, it is still
  // shown and removed before HeroDeath goes up.
  if (end == StepEnd::StageEnd) return end;
  if (shows) shows->ShowDeath(npc);
  charas.Remove(npc);
  return end;
}

StepEnd cCharaMoves::MoveNpcs(bool blockCharas) {
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd;) {
    // Read before the character acts. One summoned while the last node is handled is therefore not
    // reached until the next walk.
    const std::int32_t next = charas.Next(node);
    if (!charas.Removed(node)) {
      cNpc& npc = charas.At(node);
      if ((npc.type.isBlockChara != 0) == blockCharas && npc.active && npc.Alive() &&
          npc.processed) {
        if (const StepEnd end = MoveNpc(npc, blockCharas); end != StepEnd::GoOn) return end;
      }
    }
    node = next;
  }
  return StepEnd::GoOn;
}

StepEnd cCharaMoves::MoveNpc(cNpc& npc, bool blockChara) {
  StartAlwaysFlows(npc);
  if (npc.Act(env)) {
    // A true result from Act ends the character. With vanishFlag set it leaves without the death
    // rule: no death flows, score or item.
    if (!npc.vanishFlag) return DieAndRemove(npc);
    charas.Remove(npc);
    return StepEnd::GoOn;
  }
  if (tally.hpCheckEnabled) {
    if (npc.vanishFlag) {
      charas.Remove(npc);
      return StepEnd::GoOn;
    }
    if (npc.hp <= 0) return DieAndRemove(npc);
  }
  if (!blockChara && npc.riding) contacts.RideMove(npc);
  bool vanish = npc.MoveX(env) == kMoveLeftMap;
  bool fatal = collision.CollideX(npc) == kCollideFatal;
  npc.ApplyGravity(env);
  const std::int32_t moveY = npc.MoveY(env);
  fatal = fatal || moveY == kMoveFellOut;
  vanish = vanish || moveY == kMoveFlewOut;
  // The call stands before the || so that it runs even when fatal is already set; the other way
  // round, the collision would be skipped.
  fatal = collision.CollideY(npc) == kCollideFatal || fatal;
  if (!blockChara) {
    fatal = contacts.Contacts(npc) == kCollideFatal || fatal;
    // Only the blocked flags they leave count.
    collision.RecheckX(npc);
    collision.RecheckY(npc);
    fatal = fatal || npc.Squeezed();
  }
  // Death goes before vanishing: a character that left the map and was also crushed still gives
  // its score and item.
  if (fatal) return DieAndRemove(npc);
  if (vanish) {
    charas.Remove(npc);
    return StepEnd::GoOn;
  }
  npc.DecayKnockBack(env.judge.subSteps);
  return StepEnd::GoOn;
}

StepEnd cCharaMoves::CheckAllHP() {
  if (hero.hp <= 0) return StepEnd::HeroDeath;
  // Unlike MoveNpcs, this walk does not ask for active or processed, so characters that are not
  // moving die here too.
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd;) {
    const std::int32_t next = charas.Next(node);
    if (!charas.Removed(node)) {
      cNpc& npc = charas.At(node);
      if (npc.vanishFlag) {
        charas.Remove(npc);
      } else if (npc.hp <= 0 && npc.Alive()) {
        if (const StepEnd end = DieAndRemove(npc); end != StepEnd::GoOn) return end;
      }
    }
    node = next;
  }
  return StepEnd::GoOn;
}

bool cCharaMoves::SqueezeKillsHero() {
  if (!hero.Squeezed()) return false;
  if (hero.squeezeGrace > 0) {
    if (hero.savedRectValid) {
      hero.left = hero.savedRect[0];
      hero.top = hero.savedRect[1];
      hero.right = hero.savedRect[2];
      hero.bottom = hero.savedRect[3];
      // The saved rectangle serves once; a later squeeze within the grace period leaves the hero
      // where it is.
      hero.savedRectValid = 0;
    }
    return false;
  }
  hero.RestoreKeptRect();
  return true;
}

StepEnd cCharaMoves::HeroDies(const char* check) {
  ReportText(check);
  return StepEnd::HeroDeath;
}

void cCharaMoves::FollowHero() {
  cScrollAxis& x = env.bounds.X();
  cScrollAxis& y = env.bounds.Y();
  if (!x.autoOn) x.Follow(hero.left, hero.width);
  if (!y.autoOn) y.Follow(hero.top, hero.height);
}

StepEnd cCharaMoves::MoveHero() {
  StartAlwaysFlows(hero);
  if (hero.Act(env)) return StepEnd::HeroDeath;
  // Tested before the HP check, so a stage end requested by the flows or the act wins over a hero
  // with no HP left.
  if (tally.stageEndRequest == 1) return StepEnd::StageEnd;
  if (tally.stageEndRequest == 2) return StepEnd::HeroDeath;
  if (tally.hpCheckEnabled) {
    if (const StepEnd end = CheckAllHP(); end != StepEnd::GoOn) return end;
  }
  switch (touch.Run(hero)) {
    case kTouchStageEnd:
      return StepEnd::StageEnd;
    case kTouchHeroDies:
      return StepEnd::HeroDeath;
    default:
      break;
  }
  if (hero.riding) contacts.RideMove(hero);
  hero.MoveX(env);
  FollowHero();
  collision.ClampToScreenX(hero);
  const std::int32_t collideX = collision.CollideX(hero);
  FollowHero();
  if (collideX == kCollideFatal) return HeroDies("Dead 1");
  // The collision may have pushed the hero after the first clamp, so the clamp is repeated.
  collision.ClampToScreenX(hero);
  FollowHero();
  hero.ApplyGravity(env);
  const std::int32_t moveY = hero.MoveY(env);
  FollowHero();
  if (moveY == kMoveFellOut) return HeroDies("Dead 2");
  if (collision.ClampToScreenY(hero) == kCollideFatal) return HeroDies("Dead 3");
  const std::int32_t collideY = collision.CollideY(hero);
  FollowHero();
  if (collideY == kCollideFatal) return HeroDies("Dead 4");
  if (collision.ClampToScreenY(hero) == kCollideFatal) return HeroDies("Dead 5");
  if (SqueezeKillsHero()) return HeroDies("Dead SP");
  // Inside the grace period a squeezed hero is saved.
  const bool saved = hero.squeezeGrace > 0;
  const std::int32_t touched = contacts.Contacts(hero);
  FollowHero();
  if (touched == kCollideFatal && hero.Alive() && !saved) return HeroDies("Dead 6");
  if (hero.blockedL || hero.blockedR) {
    const std::int32_t recheck = collision.RecheckX(hero);
    FollowHero();
    if (recheck == kCollideFatal && hero.Alive()) {
      // In the grace period a fatal X recheck ends the whole frame, whereas a fatal contact or Y
      // recheck is passed over and the step goes on.
      if (saved) return StepEnd::EndFrame;
      return HeroDies("Dead 7");
    }
  }
  if (hero.blockedU || hero.blockedD) {
    const std::int32_t recheck = collision.RecheckY(hero);
    FollowHero();
    if (recheck == kCollideFatal && hero.Alive() && !saved) return HeroDies("Dead 8");
  }
  // Asked a second time because the contacts and rechecks can leave the hero squeezed after the
  // first test passed.
  if (SqueezeKillsHero()) {
    FollowHero();
    return HeroDies("Dead 9");
  }
  hero.DecayKnockBack(env.judge.subSteps);
  return StepEnd::GoOn;
}

}  // namespace vex
