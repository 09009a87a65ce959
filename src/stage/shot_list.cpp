/*
 * Stores shots in pool nodes and keeps a range per node, a node list per force and a count of live
 * shots in step with them. Add fills all of these and Remove takes a shot out of the count, while
 * its node stays in the walk and in its force's list until Sweep erases it from both.
 */
#include "stage/shot_list.h"

#include <algorithm>

#include "core/state_hash.h"

namespace vex {

void cShotList::Reset(std::size_t capacity) {
  pool.Reset(capacity);
  ranges.assign(capacity, cHitRange{});
  for (std::vector<std::int32_t>& members : forces) {
    members.clear();
    members.reserve(capacity);
  }
  live = 0;
}

cShot& cShotList::Add(cShot&& shot) {
  const std::int32_t node = pool.Append();
  cShot& s = pool.At(node);
  // The node's hit list keeps its room from the shot that used it before.
  std::vector<std::int32_t> hits = std::move(s.hitList);
  s = std::move(shot);
  hits.clear();
  s.hitList = std::move(hits);
  // Append may have grown the pool, and Moved writes the range by node, so the array must be long
  // enough first.
  if (ranges.size() < pool.Capacity()) ranges.resize(pool.Capacity());
  Moved(node);
  if (s.force >= 0 && s.force < kForceCount) {
    std::vector<std::int32_t>& members = forces[static_cast<std::size_t>(s.force)];
    // More shots at once than ever before: grow with the pool, so that later
    // removals never allocate.
    if (members.size() == members.capacity()) members.reserve(pool.Capacity());
    members.push_back(node);
  }
  ++live;
  return s;
}

void cShotList::Remove(std::int32_t node) {
  if (pool.Remove(node)) --live;
}

void cShotList::Sweep() {
  if (!pool.SweepPending()) return;
  // The lists ask the pool which nodes are removed, so they are purged before the pool itself is
  // swept. remove_if keeps the order of making.
  for (std::vector<std::int32_t>& members : forces) {
    const auto gone = [this](std::int32_t node) { return pool.Removed(node); };
    members.erase(std::remove_if(members.begin(), members.end(), gone), members.end());
  }
  pool.Sweep([](cShot&) {});
}

void cShotList::Forget(std::int32_t charaId) {
  for (std::int32_t node = First(); node != kEnd; node = Next(node)) {
    cShot& s = At(node);
    if (s.owner == charaId) s.owner = kNoId;
    if (s.target == charaId) s.target = kNoId;
  }
}

void cShotList::AddToHash(cStateHasher& hash) const {
  std::uint64_t count = 0;
  for (std::int32_t node = First(); node != kEnd; node = Next(node)) {
    hash.AddBool(Removed(node));
    At(node).AddToHash(hash);
    ++count;
  }
  hash.Add(count);
  // Ids go in rather than node numbers, so the node a shot happens to occupy does not count here.
  for (const std::vector<std::int32_t>& members : forces) {
    hash.Add(members.size());
    for (std::int32_t node : members)
      hash.AddInt(At(node).id);
  }
}

}  // namespace vex
