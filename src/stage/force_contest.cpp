/*
 * Settles what happens when different forces meet: bodies against bodies, shots against shots and,
 * when asked, shots against characters. Members of the same force are not compared with each
 * other. A touch or hit runs triggers that may move or remove anyone, so the code walks copied id
 * lists, looks characters up again by id and drops cached ranges afterwards. A result other than
 * GoOn travels straight up through Run and skips the contests that remain.
 */
#include "stage/force_contest.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "core/numeric.h"
#include "data/stage_data.h"
#include "data/system_data.h"
#include "stage/touch_effects.h"

namespace vex {

namespace {

// Turns frames into sub-steps, the unit the contest timers are set in: 30 frames at 4 sub-steps
// give 120. The product is taken in 64 bits and clamped, so large stage values cannot overflow.
std::int32_t Steps(std::int32_t frames, std::int32_t subSteps) {
  return ClampToInt(std::int64_t{frames} * subSteps);
}

StepEnd ItemEnd(std::int32_t result) {
  if (result == kTouchStageEnd) return StepEnd::StageEnd;
  if (result == kTouchHeroDies) return StepEnd::HeroDeath;
  return StepEnd::GoOn;
}

}  // namespace

cContestRules cContestRules::From(const cStageData& stage, const cSystemData& system,
                                  std::int32_t subSteps) {
  cContestRules r;
  r.onScreenOnly = stage.contestOnScreenOnly != 0;
  // Immunity holds against one attacker's id, while invincibility goes into damageTimer, which
  // makes Hit turn away harmful shots from anyone.
  r.heroImmunity = Steps(stage.contestParam[0], subSteps);
  r.heroInvincibility = Steps(stage.contestParam[1], subSteps);
  r.charaImmunity = Steps(stage.contestParam[2], subSteps);
  r.charaInvincibility = Steps(stage.contestParam[3], subSteps);
  r.immediateContactTriggers = system.ImmediateContactTriggers();
  r.harmlessShotsOnlyTrigger = system.HarmlessShotsOnlyTrigger();
  return r;
}

cForceContest::cForceContest(cCharaList& charas, cHero& hero, cShotList& shots, cCharaMoves& moves,
                             const cMoveEnv& env, cStageTally& tally, cItemGiver& items)
    : charas(charas),
      hero(hero),
      shots(shots),
      moves(moves),
      env(env),
      tally(tally),
      items(items) {}

StepEnd cForceContest::Run(bool shotsAgainstCharas) {
  if (const StepEnd end = BodyContacts(); end != StepEnd::GoOn) return end;
  ShotsAgainstShots();
  if (shotsAgainstCharas) return ShotsAgainstCharas();
  return StepEnd::GoOn;
}

void cForceContest::Snapshot(std::int32_t force, std::vector<std::int32_t>& out) const {
  const std::vector<std::int32_t>& members = charas.ForceList(force);
  // A copy, since triggers may change the force's own list during the walk. The buffers are
  // members reused by several passes, so one pass must not start inside another.
  out.assign(members.begin(), members.end());
}

bool cForceContest::Contender(const cChara* c) const {
  return c && c->active && c->Alive() && (!rules.onScreenOnly || c->onScreen);
}

cHitRange cForceContest::ContactOf(const cChara& c) const {
  return ContactRange(c, c.isNpc ? env.charaRanges : env.heroRanges);
}

cHitRange cForceContest::ShotRangeOf(const cChara& c) const {
  return ShotRange(c, c.isNpc ? env.charaRanges : env.heroRanges);
}

std::int32_t cForceContest::Credited(const cChara& attacker) const {
  // With creditParent set and parent 3, character 7 is credited as 3 for as long as 3 can be
  // found, and as 7 after that.
  if (attacker.creditParent && charas.Find(attacker.parent)) return attacker.parent;
  return attacker.id;
}

StepEnd cForceContest::BodyContacts() {
  for (std::int32_t i = 0; i < kForceCount; ++i) {
    if (charas.ForceList(i).empty()) continue;
    for (std::int32_t j = i + 1; j < kForceCount; ++j) {
      if (charas.ForceList(j).empty()) continue;
      // Members who join during this pair of forces wait for a later snapshot. One who leaves the
      // force but stays in the world is still tested, because only Contender is asked.
      Snapshot(i, first);
      Snapshot(j, second);
      for (const std::int32_t aId : first) {
        // Only a touch (its triggers) can move, change or remove the first one.
        cChara* a = nullptr;
        std::optional<cHitRange> aRange;
        for (const std::int32_t bId : second) {
          // Looked up on the first round and again after each touch. If the touch killed or
          // removed it, the break ends its turn.
          if (!a) {
            a = charas.Find(aId);
            if (!Contender(a) || a->type.isBlockChara) break;
          }
          cChara* b = charas.Find(bId);
          if (!Contender(b) || b->type.isBlockChara) continue;
          if (!aRange) aRange = ContactOf(*a);
          if (!RangesTouch(*aRange, ContactOf(*b))) continue;
          // The touch may move the first character, so its range is worked out again for the next
          // opponent.
          aRange.reset();
          const StepEnd end = Touch(*a, *b);
          a = nullptr;
          if (end != StepEnd::GoOn) return end;
        }
      }
    }
  }
  return StepEnd::GoOn;
}

void cForceContest::TouchTriggers(cChara& victim, const cChara& attacker) {
  const std::int32_t partner = Credited(attacker);
  victim.RunTrigger(TriggerKind::TouchChara, partner);
  // The parent gets the attack triggers as if the attack were its own. An attacker credited to
  // itself gets none.
  if (partner != attacker.id)
    if (cChara* parent = charas.Find(partner))
      parent->RunTrigger(TriggerKind::AttackHit, victim.id, attacker.creditAttack);
}

void cForceContest::BodyHit(cChara& victim, const cChara& attacker, double dirX, double dirY,
                            bool& damaged, bool& knocked) {
  const std::int32_t power = attacker.type.bodyPower;
  damaged = false;
  if (power != 0) {
    const std::int32_t amount = DamageAfterDefence(power, victim.type.defence);
    const std::int32_t before = victim.hp;
    victim.ChangeHP(-std::int64_t{amount}, false, true);
    // Compares HP instead of trusting the amount, since ChangeHP may take nothing, as with an
    // invincible victim. The Damaged triggers depend on this flag.
    damaged = victim.hp < before;
    ShowDamage(attacker.type.effectNo, victim, amount);
  }
  knocked = victim.ApplyImpact(attacker.type.bodyImpact, dirX, dirY, attacker.direction,
                               env.judge.subSteps);
}

void cForceContest::BodyHitTriggers(cChara& victim, const cChara& attacker, bool damaged,
                                    bool knocked) {
  const std::int32_t partner = Credited(attacker);
  cChara* parent = partner != attacker.id ? charas.Find(partner) : nullptr;
  if (damaged) {
    victim.RunTrigger(TriggerKind::Damaged, partner);
    if (parent) parent->RunTrigger(TriggerKind::AttackDamaged, victim.id, attacker.creditAttack);
  }
  if (knocked) {
    victim.RunTrigger(TriggerKind::Impacted, partner);
    if (parent) parent->RunTrigger(TriggerKind::AttackImpacted, victim.id, attacker.creditAttack);
  }
}

StepEnd cForceContest::Touch(cChara& a, cChara& b) {
  // Both sides are read before any trigger runs, so the triggers of one cannot change whether the
  // other is open to this touch.
  const bool aOpen = !a.ImmuneTo(b.id);
  const bool bOpen = !b.ImmuneTo(a.id);
  if (aOpen) TouchTriggers(a, b);
  if (bOpen) TouchTriggers(b, a);
  // Touch triggers fire even for a harmless body; being hurt also needs the other side to have
  // power or impact.
  const bool aHurt = aOpen && (b.type.bodyPower != 0 || b.type.bodyImpact != 0);
  const bool bHurt = bOpen && (a.type.bodyPower != 0 || a.type.bodyImpact != 0);
  // Each pushes the way it moved before either was pushed; a walker pushes
  // down only when it falls fast (a stomp).
  const auto direction = [this](const cChara& c, double& x, double& y) {
    x = c.vx;
    y = c.vy;
    // With 4 sub-steps and a gravity of 0.25 per step the limit is 8: a walker falling at 5 pushes
    // only sideways, one falling at 9 also pushes down. A rising walker has a negative y, so it
    // loses that part too.
    const double stomp = 8.0 * env.judge.subSteps * env.judge.gravityPerStep;
    if (!c.flying && y < stomp) y = 0;
  };
  double aX = 0, aY = 0, bX = 0, bY = 0;
  direction(a, aX, aY);
  direction(b, bX, bY);
  bool aDamaged = false, aKnocked = false, bDamaged = false, bKnocked = false;
  if (aHurt) {
    BodyHit(a, b, bX, bY, aDamaged, aKnocked);
    if (rules.immediateContactTriggers) BodyHitTriggers(a, b, aDamaged, aKnocked);
  }
  if (bHurt) {
    BodyHit(b, a, aX, aY, bDamaged, bKnocked);
    if (rules.immediateContactTriggers) BodyHitTriggers(b, a, bDamaged, bKnocked);
  }
  // Here both bodies have taken their damage and impact before the triggers of either run. In
  // immediate mode the triggers of a finish before b is hit, and can alter that hit.
  if (!rules.immediateContactTriggers) {
    if (aHurt) BodyHitTriggers(a, b, aDamaged, aKnocked);
    if (bHurt) BodyHitTriggers(b, a, bDamaged, bKnocked);
  }
  if (!aHurt && !bHurt) return StepEnd::GoOn;
  tally.sounds.Add(kSoundHit);
  // The attacker of each side is remembered by id: the other side may leave the world.
  const std::int32_t aId = a.id, bId = b.id;
  if (aHurt) {
    if (const StepEnd end = Aftermath(a, charas.Find(bId), true); end != StepEnd::GoOn) return end;
  }
  if (bHurt) {
    cChara* bNow = charas.Find(bId);
    // If a has just died, the lookup gives null: b still gets its invincibility time but no
    // immunity entry.
    if (bNow) return Aftermath(*bNow, charas.Find(aId), true);
  }
  return StepEnd::GoOn;
}

StepEnd cForceContest::Aftermath(cChara& victim, const cChara* attacker, bool startImmunity) {
  if (victim.hp > 0) {
    StartInvincibility(victim, attacker, startImmunity);
    return StepEnd::GoOn;
  }
  // The hero's death is only reported, for the caller to handle. This must return before the cast
  // below, which holds only for a cNpc.
  if (!victim.isNpc) return StepEnd::HeroDeath;
  // The list's node holds the character; the death rule takes it out of play.
  return moves.DieAndRemove(static_cast<cNpc&>(victim));
}

void cForceContest::ShowDamage(std::int32_t effect, const cChara& victim, std::int32_t amount) {
  // An invincible victim takes nothing, so nothing is shown.
  if (shows && effect > 0 && victim.type.invincible == 0) shows->ShowDamage(effect, victim, amount);
}

void cForceContest::StartInvincibility(cChara& c, const cChara* attacker, bool immunity) const {
  const bool isHero = c.isNpc == 0;
  c.damageTimer = isHero ? rules.heroInvincibility : rules.charaInvincibility;
  // Only body contacts ask for immunity. Shot hits pass null, since the shot's own hit list
  // prevents repeats.
  if (immunity && attacker)
    c.AddImmunity(attacker->id, isHero ? rules.heroImmunity : rules.charaImmunity);
}

void cForceContest::ShotsAgainstShots() {
  for (std::int32_t i = 0; i < kForceCount; ++i) {
    const std::vector<std::int32_t>& mine = shots.ForceList(i);
    if (mine.empty()) continue;
    for (std::int32_t j = i + 1; j < kForceCount; ++j) {
      const std::vector<std::int32_t>& theirs = shots.ForceList(j);
      if (theirs.empty()) continue;
      for (const std::int32_t sNode : mine) {
        // Shots break while both lists are being walked, so the loops rely on Remove leaving the
        // lists in place and test each node again.
        if (shots.Removed(sNode)) continue;
        for (const std::int32_t tNode : theirs) {
          if (shots.Removed(tNode)) continue;
          const cShot& s = shots.At(sNode);
          const cShot& t = shots.At(tNode);
          if (!s.cancellable && !t.cancellable) continue;
          if (!RangesTouch(shots.RangeOf(sNode), shots.RangeOf(tNode))) continue;
          // Only cancellable shots break, the weaker first; equals break together.
          const bool sBreaks = s.cancellable && (!t.cancellable || s.strength <= t.strength);
          // If both can be cancelled, strength 3 against 5 breaks only the 3, and 4 against 4
          // breaks both. Against a shot that cannot be cancelled, the cancellable one breaks
          // whatever its strength.
          const bool tBreaks = t.cancellable && (!s.cancellable || t.strength <= s.strength);
          if (tBreaks) shots.Remove(tNode);
          if (sBreaks) {
            shots.Remove(sNode);
            // A broken shot meets no one else, while one that survived goes on to the next
            // opponent.
            break;
          }
        }
      }
    }
  }
}

std::uint32_t cForceContest::ForcesWithCharas() const {
  // Bit v stands for force v: members in forces 0 and 2 give binary 101.
  std::uint32_t mask = 0;
  for (std::int32_t v = 0; v < kForceCount; ++v)
    if (!charas.ForceList(v).empty()) mask |= 1u << v;
  return mask;
}

StepEnd cForceContest::ShotsAgainstCharas() {
  forceShotBoxKnown.fill(false);
  // Only a hit changes the forces' members or a shot; until one, the forces
  // with members and each shot's range are known.
  std::uint32_t withCharas = ForcesWithCharas();
  // A hit's destroy mark goes with its shot before the shot meets the next
  // force; only a contest that ended early can have left marks behind.
  const bool marksLeft = marksMayBeLeft;
  for (std::int32_t u = 0; u < kForceCount; ++u) {
    // Shots fired by death flows meanwhile wait for the next sub-step.
    const std::size_t count = shots.ForceList(u).size();
    for (std::size_t k = 0; k < count; ++k) {
      // The list is fetched anew each time, because a hit may fire shots into it and a held
      // reference to an element could dangle when it grows.
      const std::int32_t node = shots.ForceList(u)[k];
      if (shots.Removed(node)) continue;
      if (rules.onScreenOnly && !shots.At(node).onScreen) continue;
      cHitRange range = shots.RangeOf(node);
      // The other forces with members, in force order.
      std::uint32_t rest = withCharas & ~(1u << u);
      while (rest != 0 && !shots.Removed(node)) {
        const auto v = static_cast<std::int32_t>(std::countr_zero(rest));
        // Clears the lowest set bit, the force just picked.
        rest &= rest - 1;
        // A cheap first test: a shot that misses the box around the whole force misses each
        // member, so the walk over them is skipped.
        if (!RangesTouch(ForceShotBox(v), range)) {
          if (marksLeft && shots.At(node).destroyMark) shots.Remove(node);
          continue;
        }
        if (const StepEnd end = ShotAgainstForce(node, v); end != StepEnd::GoOn) {
          // The early return skips the removal at the end of ShotAgainstForce, so a marked shot
          // may survive. The flag lets the next run look for it.
          marksMayBeLeft = true;
          return end;
        }
        withCharas = ForcesWithCharas();
        // Keeps only the forces after v, as the hit may have changed who has members. For v = 1,
        // (2 << 1) - 1 is 3, which masks out forces 0 and 1.
        rest = withCharas & ~(1u << u) & ~((2u << v) - 1);
        range = shots.RangeOf(node);
      }
    }
  }
  return StepEnd::GoOn;
}

const cHitRange& cForceContest::ForceShotBox(std::int32_t force) {
  const auto f = static_cast<std::size_t>(force);
  cHitRange& box = forceShotBox[f];
  if (forceShotBoxKnown[f]) return box;
  // The box spans every member a shot could hit and is kept until a hit clears the flags. Members
  // at 10 to 20 and 40 to 60 give 10 to 60, so a shot at 30 touches the box but nobody, which is
  // why ShotAgainstForce tests each one.
  box = cHitRange{};
  for (const std::int32_t id : charas.ForceList(force)) {
    const cChara* c = charas.Find(id);
    if (!Contender(c) || c->type.invincible == 2) continue;
    const cHitRange r = ShotRangeOf(*c);
    if (r.Empty()) continue;
    if (box.Empty()) {
      box = r;
    } else {
      box.left = std::min(box.left, r.left);
      box.top = std::min(box.top, r.top);
      box.right = std::max(box.right, r.right);
      box.bottom = std::max(box.bottom, r.bottom);
    }
  }
  forceShotBoxKnown[f] = true;
  return box;
}

StepEnd cForceContest::ShotAgainstForce(std::int32_t node, std::int32_t force) {
  Snapshot(force, first);
  for (const std::int32_t id : first) {
    cChara* c = charas.Find(id);
    if (!Contender(c) || c->type.invincible == 2) continue;
    const cShot& s = shots.At(node);
    // HasHit keeps a shot that flies on, or a sword, from hitting the same character again in
    // later sub-steps.
    if (s.HasHit(id) || !RangesTouch(ShotRangeOf(*c), s.Range())) continue;
    // Whatever the hit sets going may move anyone.
    forceShotBoxKnown.fill(false);
    if (const StepEnd end = Hit(node, *c); end != StepEnd::GoOn) return end;
  }
  // A shot that stopped at a character went on to the rest of its force.
  if (shots.At(node).destroyMark) shots.Remove(node);
  return StepEnd::GoOn;
}

StepEnd cForceContest::Hit(std::int32_t node, cChara& c) {
  cShot& s = shots.At(node);
  const bool itemOnHit = s.itemKind == 1 || s.itemKind == 2;
  const bool harmful = s.power != 0 || s.impact != 0 || itemOnHit;
  // Leaves before any trigger, mark or hit-list entry, so the shot can still hit this character
  // once the timer has run out. Harmless shots ignore the timer.
  if (harmful && c.damageTimer > 0) return StepEnd::GoOn;
  // Kept aside, as blockChara is further down, because the death rule may take the character out
  // of the list before they are used.
  const std::int32_t victimId = c.id;
  c.RunTrigger(TriggerKind::HitByShot, s.owner);
  cChara* owner = s.creditOwner ? charas.Find(s.owner) : nullptr;
  if (owner) owner->RunTrigger(TriggerKind::AttackHit, victimId, s.attackNumber);
  // The shot is neither marked nor listed here, so it fires these triggers again in each sub-step
  // in which it still touches.
  if (!harmful && rules.harmlessShotsOnlyTrigger) return StepEnd::GoOn;
  bool damaged = false, knocked = false;
  if (s.power != 0) {
    const std::int32_t before = c.hp;
    const std::int32_t amount = DamageAfterDefence(s.power, c.type.defence);
    c.ChangeHP(-std::int64_t{amount}, false, true);
    damaged = c.hp < before;
    ShowDamage(s.damageShow, c, amount);
  }
  if (s.impact != 0) {
    // A shot that moves pushes along its flight, one at rest the way it faces.
    const bool moving = s.vx != 0 || s.vy != 0;
    const double dirX = moving ? s.vx : (s.direction == 1 ? 1 : -1);
    const double dirY = moving ? s.vy : 0;
    knocked = c.ApplyImpact(s.impact, dirX, dirY, s.direction, env.judge.subSteps);
  }
  if (damaged) {
    c.RunTrigger(TriggerKind::Damaged, s.owner);
    if (owner) owner->RunTrigger(TriggerKind::AttackDamaged, victimId, s.attackNumber);
  }
  if (knocked) {
    c.RunTrigger(TriggerKind::Impacted, s.owner);
    if (owner) owner->RunTrigger(TriggerKind::AttackImpacted, victimId, s.attackNumber);
  }
  const bool blockChara = c.type.isBlockChara != 0;
  if (c.hp <= 0) {
    // A hero with no HP left ends the contest here, before the shot is marked and before its item
    // is given.
    if (const StepEnd end = Aftermath(c, nullptr, false); end != StepEnd::GoOn) return end;
  } else {
    tally.sounds.Add(kSoundHit);
    if (harmful) StartInvincibility(c, nullptr, false);
  }
  // The death rule may have fired shots: the pool's nodes stay where they are.
  cShot& shot = shots.At(node);
  const bool pierces = blockChara ? shot.pierceBlockChara != 0 : shot.pierceChara != 0;
  // A shot that goes on remembers its victim; one that stops is only marked, and is removed after
  // the rest of the force has been tested.
  if (shot.kind == kSwordKind || pierces)
    shot.hitList.push_back(victimId);
  else
    shot.destroyMark = 1;
  // The item goes to the hero whoever was hit. It comes after the mark, so if it ends the contest,
  // the marked shot is left for the next run to clear.
  if (itemOnHit) return ItemEnd(items.GiveItem(hero, shot.itemKind, shot.itemIndex));
  return StepEnd::GoOn;
}

}  // namespace vex
