// The world's side of the status commands: on/off states, vanishing
// characters and shots, and the hero's flows changed by items.
#include <algorithm>

#include "core/state_hash.h"
#include "data/project.h"
#include "stage/stage_world.h"
#include "stage/world_code_host.h"

namespace vex {

namespace {

// Parent chains longer than this are taken as broken.
constexpr std::int32_t kMaxDescent = 1000;

// Sub-steps in which a grown character cannot be squeezed.
constexpr std::int32_t kSizeChangeGrace = 2;

// Values of the first parameter of a flow change; ApplyFlowChange ignores a command with any other
// value.
constexpr std::int32_t kFlowsAdd = 0;
constexpr std::int32_t kFlowsReplace = 1;
constexpr std::int32_t kFlowsDelete = 2;

// The view is 640 by 480. An edge that just touches the left or top side counts, the far sides do
// not: at scrollX 100 a shot whose right is 100 is on screen, one whose left is 740 is not.
bool ShotOnScreen(const cShot& s, double scrollX, double scrollY) {
  return s.right >= scrollX && s.left < scrollX + 640 && s.bottom >= scrollY &&
         s.top < scrollY + 480;
}

}  // namespace

void cWorldCodeHost::SetAutoScrollSwitch(int axis, bool on) {
  world.SetAutoScroll(axis, on);
}

// Takes nobody out of a list: the hero loses its HP, others get a flag. That lets callers use it
// while they walk the characters.
void cWorldCodeHost::VanishChara(cChara& c, std::int32_t self) {
  if (&c == &world.hero)
    c.hp = 0;
  else
    c.vanishFlag = 1;
  // A character that makes itself vanish does not switch the HP check on.
  if (c.id != self) world.EnableHpCheck();
}

// An unknown character or state changes nothing. The on/off states are stored in eight bits, so
// only the low byte of `value` counts.
void cWorldCodeHost::SetCharaState(std::int32_t chara, std::int32_t state, std::int32_t value,
                                   std::int32_t extra1, std::int32_t /*extra2*/,
                                   std::int32_t self) {
  cChara* c = Find(chara);
  if (!c) return;
  cCharaData& t = c->type;
  const auto narrow = [value] { return static_cast<std::int8_t>(value); };
  switch (state) {
    case kStateVanish:
      VanishChara(*c, self);
      break;
    case kStateTransparent:
      t.transparent = narrow();
      break;
    case kStateFixedDirection:
      t.fixedDirection = narrow();
      break;
    case kStateFlying:
      // Only the hero's flying follows flows; the first extra value keeps its
      // rectangle for a squeeze in the grace that follows.
      if (c == &world.hero) world.hero.SetFlying(narrow(), extra1 != 0, world.env);
      break;
    case kStateInvincible:
      t.invincible = narrow();
      break;
    case kStateSize:
      // A character that grew into a wall gets the grace a changed box gets.
      if (value != t.sizeFactor) {
        // Only a real change of size gives the grace; otherwise a command that repeats the same
        // size could keep a character from ever being squeezed.
        c->squeezeGrace = kSizeChangeGrace;
        c->SetSizeFactor(value);
      }
      break;
    case kStateScrollSync:
      t.syncScroll = narrow();
      break;
    default:
      break;
  }
}

// Climbs the parent ids: with self 4, a character whose parent is 9 descends from it if the parent
// of 9 is 4. A character is not its own descendant. The climb fails at the first parent that
// cannot be found, and the depth limit ends it when parents form a ring.
bool cWorldCodeHost::DescendsFrom(const cChara& c, std::int32_t self) const {
  std::int32_t parent = c.parent;
  for (std::int32_t depth = 0; depth < kMaxDescent && parent != kNoId; ++depth) {
    if (parent == self) return true;
    const cChara* p = Find(parent);
    if (!p) return false;
    parent = p->parent;
  }
  return false;
}

// Shots removed earlier can still turn up in the walk, so they are skipped.
void cWorldCodeHost::RemoveShotsOf(std::int32_t owner) {
  cShotList& shots = world.shots;
  for (std::int32_t node = shots.First(); node != cShotList::kEnd; node = shots.Next(node))
    if (!shots.Removed(node) && shots.At(node).owner == owner) shots.Remove(node);
}

// `force` and `everywhere` matter only for kVanishCharas and kVanishShots. The other kinds go by
// `self`, its shots and its descendants, wherever they are.
void cWorldCodeHost::Vanish(std::int32_t what, std::int32_t force, bool everywhere,
                            std::int32_t self) {
  cCharaList& charas = world.charas;
  // Removal only marks a node, so the walks stay valid while they remove.
  const auto eachActiveNpc = [&charas](auto&& act) {
    for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node))
      if (!charas.Removed(node) && charas.At(node).active != 0 && charas.At(node).Alive())
        act(charas.At(node));
  };
  switch (what) {
    case kVanishCharas: {
      const auto take = [&](cChara& c) {
        if (c.force == force && (everywhere || world.OnScreen(c))) VanishChara(c, self);
      };
      // The hero is not part of the walk over the list, so it is taken separately under the same
      // conditions, alive and active.
      if (world.hero.Alive() && world.hero.active != 0) take(world.hero);
      eachActiveNpc(take);
      break;
    }
    case kVanishShots: {
      cShotList& shots = world.shots;
      for (std::int32_t node = shots.First(); node != cShotList::kEnd; node = shots.Next(node)) {
        if (shots.Removed(node)) continue;
        const cShot& s = shots.At(node);
        if (s.force == force && (everywhere || ShotOnScreen(s, world.ScrollX(), world.ScrollY())))
          shots.Remove(node);
      }
      break;
    }
    case kVanishOwnShots:
      RemoveShotsOf(self);
      break;
    case kVanishDescendants:
    case kVanishDescendantsAndAllShots:
    case kVanishDescendantsAndTheirShots: {
      // Only this kind also takes the shots of `self`. The shots of each descendant go with it in
      // both kinds that name shots.
      if (what == kVanishDescendantsAndAllShots) RemoveShotsOf(self);
      eachActiveNpc([&](cChara& c) {
        if (!DescendsFrom(c, self)) return;
        if (what != kVanishDescendants) RemoveShotsOf(c.id);
        VanishChara(c, self);
      });
      break;
    }
    default:
      break;
  }
}

// A change deletes and inserts in the very list the hero's runner works through, so during an act
// a copy of the command is queued for RunPendingFlowChanges.
void cWorldCodeHost::ChangeHeroFlows(const cFlowCommand& command) {
  if (world.hero.flowRunner.InAct()) {
    pendingFlowChanges.push_back(command);
    return;
  }
  ApplyFlowChange(command);
}

void cWorldCodeHost::RunPendingFlowChanges() {
  if (pendingFlowChanges.empty() || world.hero.flowRunner.InAct()) return;
  // A change may take an item that puts off another one.
  std::vector<cFlowCommand> due;
  // Taking the whole queue first keeps the loop off a vector that may grow under it. A change put
  // off meanwhile waits for the next call.
  due.swap(pendingFlowChanges);
  for (const cFlowCommand& c : due)
    ApplyFlowChange(c);
}

// Takes the operation and a flow id, where id 0 matches every flow. Replacing id 3 in flows 3, 5,
// 3 deletes index 2, then index 0, and inserts the new flows at 0, before 5. If nothing matches,
// the position stays at the end and a replace works like an add.
void cWorldCodeHost::ApplyFlowChange(const cFlowCommand& command) {
  if (command.params.size() < 2) return;
  const std::int32_t op = command.params[0];
  const std::int32_t id = command.params[1];
  if (op != kFlowsAdd && op != kFlowsReplace && op != kFlowsDelete) return;
  cHero& hero = world.hero;
  std::vector<cFlow>& flows = hero.type.flows;
  std::size_t position = flows.size();
  if (op != kFlowsAdd) {
    // Runs from the back so that a deletion does not shift the flows still to be looked at. The
    // last match met is the lowest one, so `position` needs no correction.
    for (std::size_t i = flows.size(); i-- > 0;) {
      if (id != 0 && flows[i].flowId != id) continue;
      hero.flowRunner.DeleteFlow(flows, i, world);
      position = i;
    }
  }
  if (op == kFlowsDelete) return;
  const cRunScale scale{world.env.judge.subSteps, hero.cloneValue, world.animationFrames,
                        &world.moveRules, true};
  hero.flowRunner.InsertFlows(flows, command.flows, position, scale);
}

// The length of each list goes in before its entries, so an empty list leaves its mark too. Of a
// pending change's flows only the number enters the hash.
void cWorldCodeHost::AddToHash(cStateHasher& hash) const {
  hash.Add(pendingFlowChanges.size());
  for (const cFlowCommand& c : pendingFlowChanges) {
    for (std::int32_t p : c.params)
      hash.AddInt(p);
    hash.Add(c.flows.size());
  }
  hash.Add(itemArrangeList.size());
  for (const cArrangeEntry& e : itemArrangeList)
    for (const std::int32_t v : e)
      hash.AddInt(v);
}

}  // namespace vex
