/*
 * Keeps the stage's characters and turns ids into them. A registry indexed by id holds a pool
 * node, a marker for the hero, or the end mark, and links store ids instead of pointers, so a
 * lookup after a removal gives null. A target, parent or ride link is written on both sides: the
 * id in its owner, and a back link with the role in the other character, which lets Unlink cut
 * incoming links without scanning the stage. Remove marks the node, and Sweep later clears its
 * registry entry.
 */
#include "stage/chara_list.h"

#include <algorithm>

#include "core/state_hash.h"

namespace vex {

cCharaList::cCharaList(cHero& hero) : hero(hero) {}

void cCharaList::Reset(std::size_t capacity) {
  pool.Reset(capacity);
  nodeOfId.clear();
  // The hero's id and every character's.
  nodeOfId.reserve(capacity + 1);
  for (std::vector<std::int32_t>& members : forces) {
    members.clear();
    members.reserve(capacity + 1);
  }
  idCounter = 0;
}

void cCharaList::AddHero() {
  hero.id = idCounter++;
  Register(hero.id, kHeroNode);
}

cNpc& cCharaList::Add(cNpc&& npc) {
  const std::int32_t node = pool.Append();
  cNpc& c = pool.At(node);
  c = std::move(npc);
  // Set after the move, which would otherwise overwrite it with the id the argument carried.
  c.id = idCounter++;
  Register(c.id, node);
  return c;
}

void cCharaList::Register(std::int32_t id, std::int32_t node) {
  const auto index = static_cast<std::size_t>(id);
  // TakeId gives out ids that never get here, so there can be gaps. If shots took 5 and 6,
  // registering 7 grows the table to 8 entries and leaves both at kEnd.
  if (index >= nodeOfId.size()) nodeOfId.resize(index + 1, kEnd);
  nodeOfId[index] = node;
}

std::int32_t cCharaList::NodeOf(std::int32_t id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= nodeOfId.size()) return kEnd;
  return nodeOfId[static_cast<std::size_t>(id)];
}

std::int32_t cCharaList::LiveCount() const {
  std::int32_t count = 0;
  for (std::int32_t node = First(); node != kEnd; node = Next(node))
    if (!Removed(node) && At(node).Alive()) ++count;
  return count;
}

void cCharaList::Remove(cNpc& npc) {
  const std::int32_t node = NodeOf(npc.id);
  if (node < 0 || pool.Removed(node)) return;
  Unlink(npc);
  LeaveForce(npc);
  pool.Remove(node);
}

void cCharaList::Sweep() {
  pool.Sweep([this](cNpc& c) {
    // Read the id before the reset below wipes it. A stale entry would let the old id find
    // whatever character the node held next.
    nodeOfId[static_cast<std::size_t>(c.id)] = kEnd;
    c = cNpc{};
  });
}

void cCharaList::DropBackLink(cChara& target, std::int32_t id, std::int8_t role) {
  auto& links = target.backLinks;
  // The role is part of the match: a character that both targets and rides this one loses just the
  // link being cut.
  const cCharaLink gone{id, role};
  const auto end = std::remove(links.begin(), links.end(), gone);
  links.resize(static_cast<std::size_t>(end - links.begin()));
}

void cCharaList::SetTarget(cChara& owner, std::int32_t slot, std::int32_t targetId) {
  if (slot < 0 || slot >= kTargetSlots) return;
  std::int32_t& current = owner.targetSlots[static_cast<std::size_t>(slot)];
  // Kept as it is: the back link stays where it was in the target's list (a
  // much-targeted hero would otherwise search its long list every time).
  if (current == targetId && targetId != kNoId && Find(targetId)) return;
  if (cChara* old = Find(current)) DropBackLink(*old, owner.id, static_cast<std::int8_t>(slot));
  // Cleared first, so an id that finds nobody leaves the slot empty.
  current = kNoId;
  if (cChara* target = Find(targetId)) {
    current = targetId;
    target->backLinks.push_back({owner.id, static_cast<std::int8_t>(slot)});
  }
}

void cCharaList::SetParent(cChara& child, std::int32_t parentId) {
  // There is no shortcut for an unchanged parent: its back link moves to the end of the list.
  if (cChara* old = Find(child.parent)) DropBackLink(*old, child.id, kParentRole);
  child.parent = kNoId;
  if (cChara* parent = Find(parentId)) {
    child.parent = parentId;
    parent->backLinks.push_back({child.id, kParentRole});
  }
}

void cCharaList::SetRide(cChara& rider, std::int32_t blockCharaId) {
  if (cChara* old = Find(rider.riddenId)) DropBackLink(*old, rider.id, kRideRole);
  rider.riddenId = kNoId;
  rider.riding = 0;
  if (cChara* ridden = Find(blockCharaId)) {
    rider.riddenId = blockCharaId;
    rider.riding = 1;
    rider.rideLeft = ridden->left;
    rider.rideTop = ridden->top;
    ridden->backLinks.push_back({rider.id, kRideRole});
  }
}

void cCharaList::Unlink(cChara& c) {
  // The other side's fields are written directly. SetTarget or SetParent would drop back links
  // from the very list this loop is walking.
  for (const cCharaLink& link : c.backLinks) {
    cChara* other = Find(link.id);
    if (!other) continue;
    if (link.role == kParentRole) {
      if (other->parent == c.id) other->parent = kNoId;
    } else if (link.role == kRideRole) {
      if (other->riddenId == c.id) {
        other->riddenId = kNoId;
        other->riding = 0;
      }
    } else if (link.role >= 0 && link.role < kTargetSlots) {
      std::int32_t& slot = other->targetSlots[static_cast<std::size_t>(link.role)];
      if (slot == c.id) slot = kNoId;
    }
  }
  c.backLinks.clear();
  for (std::size_t s = 0; s < c.targetSlots.size(); ++s) {
    if (cChara* target = Find(c.targetSlots[s]))
      DropBackLink(*target, c.id, static_cast<std::int8_t>(s));
    c.targetSlots[s] = kNoId;
  }
  if (cChara* parent = Find(c.parent)) DropBackLink(*parent, c.id, kParentRole);
  c.parent = kNoId;
  SetRide(c, kNoId);
  if (linkWatcher) linkWatcher->Forget(c.id);
}

void cCharaList::JoinForce(const cChara& c) {
  if (c.force < 0 || c.force >= kForceCount) return;
  forces[static_cast<std::size_t>(c.force)].push_back(c.id);
}

void cCharaList::LeaveForce(const cChara& c) {
  if (c.force < 0 || c.force >= kForceCount) return;
  auto& members = forces[static_cast<std::size_t>(c.force)];
  // Uses the force the character holds now, so it must leave before its force number is changed.
  members.erase(std::remove(members.begin(), members.end(), c.id), members.end());
}

void cCharaList::AddToHash(cStateHasher& hash) const {
  hash.AddInt(idCounter);
  std::uint64_t count = 0;
  for (std::int32_t node = First(); node != kEnd; node = Next(node)) {
    hash.AddBool(Removed(node));
    At(node).AddToHash(hash);
    ++count;
  }
  hash.Add(count);
  for (const std::vector<std::int32_t>& members : forces) {
    // The size marks where each list ends: {1, 2}, {} and {1}, {2} hash differently.
    hash.Add(members.size());
    for (std::int32_t id : members)
      hash.AddInt(id);
  }
}

}  // namespace vex
