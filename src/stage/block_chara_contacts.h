#pragma once
#include <cstdint>
#include <vector>

#include "stage/block_collision.h"
#include "stage/chara_list.h"

namespace vex {

// Block characters as moving solid rectangles: the characters that land on
// them and ride them, bump their heads on them, are pushed aside or crushed.
class cBlockCharaContacts {
 public:
  cBlockCharaContacts(cBlockCollision& collision, cCharaList& charas, const cMoveEnv& env);
  cBlockCharaContacts(const cBlockCharaContacts&) = delete;
  cBlockCharaContacts& operator=(const cBlockCharaContacts&) = delete;

  // Makes room for the block characters of a stage of `capacity` characters.
  void Reset(std::size_t capacity);
  // After the block characters moved in a sub-step: where the others meet them.
  void CollectBlockCharas();
  // The contacts of `c` with every block character it overlaps; kCollideFatal
  // when they crush it.
  std::int32_t Contacts(cChara& c);
  // A rider moves by what the ridden block character moved since last time.
  void RideMove(cChara& c);
  // No solid block under the corners and no other block character at the
  // rectangle of `c` moved to (left, top).
  bool FreeAt(const cChara& c, double left, double top, std::int32_t exceptId);

 private:
  struct cTargets {
    std::int32_t landId = kNoId;
    double land = 0, head = 0, toRight = 0, toLeft = 0;
    double headVy = 0;            // of the block character the head hit is against
    std::int32_t sideId = kNoId;  // the block character that stopped it sideways
    double sideLeft = 0;
    bool headHit = false, pushedRight = false, pushedLeft = false;
    bool Any() const { return landId != kNoId || headHit || pushedRight || pushedLeft; }
  };

  // Where a block character stood when collected: a first test that reads
  // nothing of the character itself.
  struct cBlockBox {
    std::int32_t id = kNoId;
    double left = 0, top = 0, right = -1, bottom = -1;
  };

  cChara* BlockChara(std::int32_t id, const cChara& c);
  cTargets FindTargets(const cChara& c);
  std::int32_t ResolveFlying(cChara& c, const cTargets& t);
  void Land(cChara& c, cChara& under, double top);
  void BackOut(cChara& c, double dx, double dy);
  void KeepRide(cChara& c);
  cChara* BlockCharaBelow(const cChara& c);
  void StartRide(cChara& c, cChara& under);
  void StopRide(cChara& c);

  cBlockCollision& collision;
  cCharaList& charas;
  const cMoveEnv& env;
  std::vector<cBlockBox> blockCharas;
  // Holds every box of blockCharas: a character outside it meets none.
  cBlockBox allBoxes;
};

}  // namespace vex
