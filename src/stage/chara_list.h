#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "stage/hero.h"
#include "stage/node_pool.h"
#include "stage/npc.h"

namespace vex {

class cStateHasher;

// Told when a character's links are cut, so that what names it by id
// elsewhere (shots) forgets it.
class cLinkWatcher {
 public:
  virtual void Forget(std::int32_t charaId) = 0;

 protected:
  cLinkWatcher() = default;
  cLinkWatcher(const cLinkWatcher&) = default;
  cLinkWatcher& operator=(const cLinkWatcher&) = default;
  ~cLinkWatcher() = default;
};

// Every character of the stage but the hero, in creation order, with the id
// registry that links between characters go through, and the lists of the
// forces (the hero's too). Only a summon beyond the room made at set-up adds
// nodes.
class cCharaList {
 public:
  static constexpr std::int32_t kEnd = cNodePool<cNpc>::kEnd;

  explicit cCharaList(cHero& hero);
  cCharaList(const cCharaList&) = delete;
  cCharaList& operator=(const cCharaList&) = delete;

  // Empties the list and the forces, restarts the ids, and makes room for
  // `capacity` characters.
  void Reset(std::size_t capacity);
  // The hero takes the next id.
  void AddHero();
  // Appends a character with the next id; it joins no force yet.
  cNpc& Add(cNpc&& npc);

  // The walk in creation order over nodes (removed ones included; see Removed).
  std::int32_t First() const { return pool.First(); }
  std::int32_t Next(std::int32_t node) const { return pool.Next(node); }
  bool Removed(std::int32_t node) const { return pool.Removed(node); }
  cNpc& At(std::int32_t node) { return pool.At(node); }
  const cNpc& At(std::int32_t node) const { return pool.At(node); }

  // The character with `id`, the hero included; none once it was removed.
  // Inline: links, contests and flows look characters up all the time.
  cChara* Find(std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= nodeOfId.size()) return nullptr;
    const std::int32_t node = nodeOfId[static_cast<std::size_t>(id)];
    if (node == kHeroNode) return &hero;
    if (node < 0 || pool.Removed(node)) return nullptr;
    return &pool.At(node);
  }
  const cChara* Find(std::int32_t id) const { return const_cast<cCharaList*>(this)->Find(id); }
  // Characters not removed and not dead.
  std::int32_t LiveCount() const;
  std::int32_t IdCounter() const { return idCounter; }
  // The next object id, for objects other than characters (shots).
  std::int32_t TakeId() { return idCounter++; }
  // Told whenever a character's links are cut.
  void SetLinkWatcher(cLinkWatcher* watcher) { linkWatcher = watcher; }
  std::size_t Capacity() const { return pool.Capacity(); }

  // Takes the character out of the world: links cut, out of its force.
  void Remove(cNpc& npc);
  // Erases the nodes removed since the last sweep.
  void Sweep();

  // Links kept on both sides: a target slot (0..3) or the parent reference.
  void SetTarget(cChara& owner, std::int32_t slot, std::int32_t targetId);
  void SetParent(cChara& child, std::int32_t parentId);
  // The block character `rider` stands on; kNoId to step off.
  void SetRide(cChara& rider, std::int32_t blockCharaId);
  // Clears every link to and from `c`.
  void Unlink(cChara& c);

  void JoinForce(const cChara& c);
  void LeaveForce(const cChara& c);
  // Ids of the force's members in the order they joined.
  const std::vector<std::int32_t>& ForceList(std::int32_t force) const {
    static const std::vector<std::int32_t> none;
    if (force < 0 || force >= kForceCount) return none;
    return forces[static_cast<std::size_t>(force)];
  }

  void AddToHash(cStateHasher& hash) const;

 private:
  static constexpr std::int32_t kHeroNode = -2;

  std::int32_t NodeOf(std::int32_t id) const;
  void Register(std::int32_t id, std::int32_t node);
  static void DropBackLink(cChara& target, std::int32_t id, std::int8_t role);

  cHero& hero;
  cNodePool<cNpc> pool;
  std::vector<std::int32_t> nodeOfId;
  std::array<std::vector<std::int32_t>, kForceCount> forces;
  std::int32_t idCounter = 0;
  cLinkWatcher* linkWatcher = nullptr;
};

}  // namespace vex
