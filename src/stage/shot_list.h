#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "stage/chara_list.h"
#include "stage/node_pool.h"
#include "stage/shot.h"

namespace vex {

class cStateHasher;

// Every shot and sword in play, in creation order, and the lists of each
// force's shots. Nodes never move: a death flow may fire while the contest
// holds a shot.
class cShotList final : public cLinkWatcher {
 public:
  static constexpr std::int32_t kEnd = cNodePool<cShot>::kEnd;

  cShotList() = default;
  cShotList(const cShotList&) = delete;
  cShotList& operator=(const cShotList&) = delete;

  // Empties the list and makes room for `capacity` shots.
  void Reset(std::size_t capacity);
  // Appends `shot` (its id already given) and enters it in its force's list.
  cShot& Add(cShot&& shot);

  // The walk in creation order over nodes (removed ones included; see Removed).
  std::int32_t First() const { return pool.First(); }
  std::int32_t Last() const { return pool.Last(); }
  std::int32_t Next(std::int32_t node) const { return pool.Next(node); }
  bool Removed(std::int32_t node) const { return pool.Removed(node); }
  cShot& At(std::int32_t node) { return pool.At(node); }
  const cShot& At(std::int32_t node) const { return pool.At(node); }
  // The shot's Range() as of its making or its last move, kept beside the
  // node so that the contest reads 16 bytes of a shot, not the shot: only
  // the shots' sub-step moves them, and it calls Moved.
  const cHitRange& RangeOf(std::int32_t node) const {
    return ranges[static_cast<std::size_t>(node)];
  }
  void Moved(std::int32_t node) { ranges[static_cast<std::size_t>(node)] = At(node).Range(); }
  // Nodes of the force's shots in the order they were made; none for a
  // force outside 0..7.
  const std::vector<std::int32_t>& ForceList(std::int32_t force) const {
    static const std::vector<std::int32_t> none;
    if (force < 0 || force >= kForceCount) return none;
    return forces[static_cast<std::size_t>(force)];
  }

  // Takes the shot at `node` out of play.
  void Remove(std::int32_t node);
  // Erases the nodes removed since the last sweep.
  void Sweep();
  // Shots in play (not removed).
  std::int32_t LiveCount() const { return live; }

  // A character left the world: shots that name it as owner or target forget it.
  void Forget(std::int32_t charaId) override;

  void AddToHash(cStateHasher& hash) const;

 private:
  cNodePool<cShot> pool;
  std::vector<cHitRange> ranges;  // by node
  std::array<std::vector<std::int32_t>, kForceCount> forces;
  std::int32_t live = 0;
};

}  // namespace vex
