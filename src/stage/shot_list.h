#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "stage/chara_list.h"
#include "stage/shot.h"

namespace vex {

class cStateHasher;

// Every shot and sword in play, in creation order, and the lists of each
// force's shots.
//
// Shots live in nodes of a pool sized at set-up and reused, so steady play
// allocates nothing; nodes never move (a death flow may fire while the
// contest holds a shot). Removing a shot marks its node: walks skip it, and
// Sweep erases it after the sub-step.
class cShotList final : public cLinkWatcher {
 public:
  static constexpr std::int32_t kEnd = -1;

  cShotList() = default;
  cShotList(const cShotList&) = delete;
  cShotList& operator=(const cShotList&) = delete;

  // Empties the list and makes room for `capacity` shots.
  void Reset(std::size_t capacity);
  // Appends `shot` (its id already given) and enters it in its force's list.
  cShot& Add(cShot&& shot);

  // The walk in creation order over nodes (removed ones included; see Removed).
  std::int32_t First() const { return head; }
  std::int32_t Next(std::int32_t node) const { return nodes[Index(node)].next; }
  bool Removed(std::int32_t node) const { return nodes[Index(node)].removed; }
  cShot& At(std::int32_t node) { return nodes[Index(node)].shot; }
  const cShot& At(std::int32_t node) const { return nodes[Index(node)].shot; }
  // Nodes of the force's shots in the order they were made; none for a
  // force outside 0..7.
  const std::vector<std::int32_t>& ForceList(std::int32_t force) const;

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
  struct cNode {
    cShot shot;
    std::int32_t prev = kEnd;
    std::int32_t next = kEnd;
    bool removed = false;
  };

  static std::size_t Index(std::int32_t node) { return static_cast<std::size_t>(node); }

  std::deque<cNode> nodes;
  std::vector<std::int32_t> freeNodes;
  std::vector<std::int32_t> pending;  // removed, waiting for the sweep
  std::array<std::vector<std::int32_t>, kForceCount> forces;
  std::int32_t head = kEnd;
  std::int32_t tail = kEnd;
  std::int32_t live = 0;
};

}  // namespace vex
