#include "stage/shot_list.h"

#include <algorithm>

#include "core/state_hash.h"

namespace vex {

void cShotList::Reset(std::size_t capacity) {
  nodes.clear();
  nodes.resize(capacity);
  freeNodes.clear();
  freeNodes.reserve(capacity);
  // Taken from the back: the first shot gets node 0.
  for (std::size_t i = capacity; i-- > 0;)
    freeNodes.push_back(static_cast<std::int32_t>(i));
  pending.clear();
  pending.reserve(capacity);
  for (std::vector<std::int32_t>& members : forces) {
    members.clear();
    members.reserve(capacity);
  }
  head = tail = kEnd;
  live = 0;
}

cShot& cShotList::Add(cShot&& shot) {
  if (freeNodes.empty()) {
    // More shots at once than ever before: the lists that follow the nodes
    // grow with them, so that later removals never allocate.
    nodes.emplace_back();
    freeNodes.reserve(nodes.size());
    pending.reserve(nodes.size());
    freeNodes.push_back(static_cast<std::int32_t>(nodes.size() - 1));
  }
  const std::int32_t node = freeNodes.back();
  freeNodes.pop_back();
  cNode& n = nodes[Index(node)];
  // The node's hit list keeps its room from the shot that used it before.
  std::vector<std::int32_t> hits = std::move(n.shot.hitList);
  n.shot = std::move(shot);
  hits.clear();
  n.shot.hitList = std::move(hits);
  n.removed = false;
  n.prev = tail;
  n.next = kEnd;
  if (tail != kEnd)
    nodes[Index(tail)].next = node;
  else
    head = node;
  tail = node;
  if (n.shot.force >= 0 && n.shot.force < kForceCount) {
    std::vector<std::int32_t>& members = forces[static_cast<std::size_t>(n.shot.force)];
    if (members.size() == members.capacity()) members.reserve(nodes.size());
    members.push_back(node);
  }
  ++live;
  return n.shot;
}

const std::vector<std::int32_t>& cShotList::ForceList(std::int32_t force) const {
  static const std::vector<std::int32_t> none;
  if (force < 0 || force >= kForceCount) return none;
  return forces[static_cast<std::size_t>(force)];
}

void cShotList::Remove(std::int32_t node) {
  cNode& n = nodes[Index(node)];
  if (n.removed) return;
  n.removed = true;
  pending.push_back(node);
  --live;
}

void cShotList::Sweep() {
  if (pending.empty()) return;
  for (std::vector<std::int32_t>& members : forces) {
    const auto gone = [this](std::int32_t node) { return nodes[Index(node)].removed; };
    members.erase(std::remove_if(members.begin(), members.end(), gone), members.end());
  }
  for (const std::int32_t node : pending) {
    cNode& n = nodes[Index(node)];
    if (n.prev != kEnd)
      nodes[Index(n.prev)].next = n.next;
    else
      head = n.next;
    if (n.next != kEnd)
      nodes[Index(n.next)].prev = n.prev;
    else
      tail = n.prev;
    n.prev = n.next = kEnd;
    n.removed = false;
    freeNodes.push_back(node);
  }
  pending.clear();
}

void cShotList::Forget(std::int32_t charaId) {
  for (std::int32_t node = head; node != kEnd; node = Next(node)) {
    cShot& s = At(node);
    if (s.owner == charaId) s.owner = kNoId;
    if (s.target == charaId) s.target = kNoId;
  }
}

void cShotList::AddToHash(cStateHasher& hash) const {
  std::uint64_t count = 0;
  for (std::int32_t node = head; node != kEnd; node = Next(node)) {
    hash.AddBool(Removed(node));
    At(node).AddToHash(hash);
    ++count;
  }
  hash.Add(count);
  for (const std::vector<std::int32_t>& members : forces) {
    hash.Add(members.size());
    for (std::int32_t node : members)
      hash.AddInt(At(node).id);
  }
}

}  // namespace vex
