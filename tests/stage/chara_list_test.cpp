#include "stage/chara_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/state_hash.h"

namespace vex {
namespace {

cNpc NpcOfForce(std::int32_t force) {
  cNpc npc;
  npc.force = force;
  return npc;
}

struct cList {
  cHero hero;
  cCharaList list{hero};

  // The hero (id 0) and `count` characters (ids 1..count), all in force 1.
  explicit cList(std::size_t capacity, std::int32_t count) {
    list.Reset(capacity);
    list.AddHero();
    list.JoinForce(hero);
    for (std::int32_t i = 0; i < count; ++i)
      list.JoinForce(list.Add(NpcOfForce(1)));
  }

  std::vector<std::int32_t> Walk() const {
    std::vector<std::int32_t> ids;
    for (std::int32_t n = list.First(); n != cCharaList::kEnd; n = list.Next(n))
      if (!list.Removed(n)) ids.push_back(list.At(n).id);
    return ids;
  }
  cNpc& Npc(std::int32_t id) { return static_cast<cNpc&>(*list.Find(id)); }
};

TEST(CharaList, IdsFollowCreationAndTheHeroComesFirst) {
  cList c(8, 3);
  EXPECT_EQ(c.hero.id, 0);
  EXPECT_EQ(c.Walk(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(c.list.Find(0), &c.hero);
  EXPECT_EQ(c.list.Find(3)->id, 3);
  EXPECT_EQ(c.list.Find(4), nullptr);
  EXPECT_EQ(c.list.Find(-1), nullptr);
  EXPECT_EQ(c.list.IdCounter(), 4);
  EXPECT_EQ(c.list.LiveCount(), 3);
  EXPECT_EQ(c.list.ForceList(0), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(c.list.ForceList(1), (std::vector<std::int32_t>{1, 2, 3}));
  // A force outside the eight is in no list.
  c.list.JoinForce(c.list.Add(NpcOfForce(9)));
  EXPECT_TRUE(c.list.ForceList(9).empty());
}

// A walk takes its successor before it acts; whatever the act removes, the
// walk goes on over the characters that are left, and a character created
// while the last one acts is not visited.
TEST(CharaList, RemovalDuringAWalkKeepsTheWalkValid) {
  cList c(4, 6);
  std::vector<std::int32_t> visited;
  for (std::int32_t n = c.list.First(); n != cCharaList::kEnd;) {
    const std::int32_t next = c.list.Next(n);
    if (!c.list.Removed(n)) {
      cNpc& npc = c.list.At(n);
      visited.push_back(npc.id);
      if (npc.id == 2) {
        c.list.Remove(npc);         // itself
        c.list.Remove(c.Npc(3));    // its successor
        c.list.Remove(c.Npc(1));    // one already visited
        c.list.Add(NpcOfForce(1));  // beyond the room made: id 7, a new node
      }
      if (npc.id == 7) c.list.Add(NpcOfForce(1));  // id 8, not visited
    }
    n = next;
  }
  EXPECT_EQ(visited, (std::vector<std::int32_t>{1, 2, 4, 5, 6, 7}));
  // Removed characters are gone at once for lookups, their nodes until the sweep.
  EXPECT_EQ(c.list.Find(3), nullptr);
  EXPECT_EQ(c.list.LiveCount(), 5);
  EXPECT_EQ(c.list.ForceList(1), (std::vector<std::int32_t>{4, 5, 6}));
  c.list.Sweep();
  EXPECT_EQ(c.Walk(), (std::vector<std::int32_t>{4, 5, 6, 7, 8}));
  // Freed nodes are taken again; ids never are.
  const std::size_t capacity = c.list.Capacity();
  EXPECT_EQ(c.list.Add(NpcOfForce(1)).id, 9);
  EXPECT_EQ(c.list.Capacity(), capacity);
  EXPECT_EQ(c.Walk(), (std::vector<std::int32_t>{4, 5, 6, 7, 8, 9}));
  // Removing the first and the last keeps both ends of the list right.
  c.list.Remove(c.Npc(4));
  c.list.Remove(c.Npc(9));
  c.list.Sweep();
  EXPECT_EQ(c.Walk(), (std::vector<std::int32_t>{5, 6, 7, 8}));
  EXPECT_EQ(c.list.Add(NpcOfForce(1)).id, 10);
  EXPECT_EQ(c.Walk(), (std::vector<std::int32_t>{5, 6, 7, 8, 10}));
}

TEST(CharaList, LinksAreKeptOnBothSidesAndCutOnRemoval) {
  cList c(8, 4);
  cNpc& a = c.Npc(1);
  cNpc& b = c.Npc(2);
  c.list.SetTarget(a, 0, 2);
  c.list.SetTarget(a, 3, 0);  // the hero
  c.list.SetParent(b, 1);
  c.list.SetTarget(c.Npc(3), 1, 2);
  EXPECT_EQ(a.targetSlots[0], 2);
  EXPECT_EQ(b.parent, 1);
  EXPECT_EQ(b.backLinks.size(), 2u);
  EXPECT_EQ(c.hero.backLinks.size(), 1u);
  // A target that does not exist clears the slot.
  c.list.SetTarget(c.Npc(4), 2, 77);
  EXPECT_EQ(c.Npc(4).targetSlots[2], kNoId);

  // Retargeting drops the old back link.
  c.list.SetTarget(a, 3, 4);
  EXPECT_TRUE(c.hero.backLinks.empty());
  EXPECT_EQ(c.Npc(4).backLinks.size(), 1u);

  c.list.Remove(b);
  EXPECT_EQ(a.targetSlots[0], kNoId);
  EXPECT_EQ(c.Npc(3).targetSlots[1], kNoId);
  EXPECT_EQ(a.backLinks.size(), 0u);  // b's parent link to a went with it
  EXPECT_EQ(b.parent, kNoId);
  EXPECT_TRUE(b.backLinks.empty());
  // a still targets 4.
  c.list.Remove(a);
  EXPECT_TRUE(c.Npc(4).backLinks.empty());
}

// A rider and the block character it stands on know each other; whichever
// leaves the world first, the other is left with nothing of it.
TEST(CharaList, RidesAreKeptOnBothSidesAndCutOnRemoval) {
  cList c(8, 4);
  cNpc& platform = c.Npc(1);
  c.list.SetRide(c.hero, 1);
  c.list.SetRide(c.Npc(2), 1);
  EXPECT_EQ(c.hero.riding, 1);
  EXPECT_EQ(c.hero.riddenId, 1);
  EXPECT_EQ(platform.backLinks.size(), 2u);
  // Riding another one leaves the first.
  c.list.SetRide(c.Npc(2), 3);
  EXPECT_EQ(platform.backLinks.size(), 1u);
  EXPECT_EQ(c.Npc(3).backLinks.size(), 1u);

  c.list.Remove(platform);
  EXPECT_EQ(c.hero.riding, 0);
  EXPECT_EQ(c.hero.riddenId, kNoId);
  c.list.Remove(c.Npc(2));
  EXPECT_TRUE(c.Npc(3).backLinks.empty());
}

TEST(CharaList, ResetStartsAfreshAndTheHashFollowsTheCharacters) {
  cList c(4, 3);
  const auto hashOf = [&c] {
    cStateHasher hash;
    c.list.AddToHash(hash);
    return hash.Value();
  };
  const std::uint64_t start = hashOf();
  c.Npc(2).left += 0.5;
  EXPECT_NE(hashOf(), start);
  c.Npc(2).left -= 0.5;
  EXPECT_EQ(hashOf(), start);
  c.list.Remove(c.Npc(2));
  const std::uint64_t removed = hashOf();
  EXPECT_NE(removed, start);
  c.list.Sweep();
  EXPECT_NE(hashOf(), removed);

  c.list.Reset(2);
  EXPECT_EQ(c.list.First(), cCharaList::kEnd);
  EXPECT_EQ(c.list.IdCounter(), 0);
  EXPECT_TRUE(c.list.ForceList(1).empty());
  EXPECT_EQ(c.list.Find(1), nullptr);
}

}  // namespace
}  // namespace vex
