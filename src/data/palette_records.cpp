#include "data/palette_records.h"

#include <algorithm>

namespace vex {

namespace {

// Older character files had fewer property groups: a new group is inserted at
// `index` with its flag on (the entry takes the new property from its origin,
// as it had none of its own), keeping the list at its full length.
void InsertCharaGroup(decltype(cCharaData::inheritFlags)& flags, std::size_t index) {
  flags.resize(kCharaInheritFlags, 0);
  const auto at = flags.begin() + static_cast<std::ptrdiff_t>(index);
  std::copy_backward(at, flags.end() - 1, flags.end());
  *at = 1;
}

// Pictures of kind 3 were renumbered from 1 in version 219.
void ShiftOldPicture(int version, std::int8_t pictureKind, std::int16_t& pictureNo) {
  if (version < 219 && pictureKind == 3)
    pictureNo = static_cast<std::int16_t>(std::min(pictureNo + 1, 119));
}

}  // namespace

cBlockData cBlockData::EmptyEntry() {
  cBlockData b;
  b.inheritFlags.assign(kBlockInheritFlags, 0);
  b.collision = 1;
  b.exemptForce = -1;  // 255: no force passes through
  b.pictureNo = 0;
  return b;
}

void cBlockData::AfterLoad(const cReadContext& ctx) {
  ShiftOldPicture(ctx.version, pictureKind, pictureNo);
  RepairValues();
}

void cBlockData::RepairValues() {
  // An empty block is never in the way, whatever was stored.
  if (pictureNo == 0) {
    collision = 0;
    blockAttr3 = 0;
  }
}

cItemData cItemData::EmptyEntry() {
  cItemData i;
  i.inheritFlags.assign(kItemInheritFlags, 0);
  i.pictureKind = 2;
  i.pictureNo = 0;
  i.showOnTake = 1;
  i.itemAttr7 = 1;
  i.itemAttr3 = 6;
  return i;
}

void cItemData::AfterLoad(const cReadContext& ctx) {
  ShiftOldPicture(ctx.version, pictureKind, pictureNo);
  RepairValues();
}

void cItemData::RepairValues() {
  if (itemAttr7 <= 0) itemAttr7 = 1;
}

cCharaData cCharaData::EmptyEntry() {
  cCharaData c;
  c.heldItem = 0;
  c.inheritFlags.assign(kCharaInheritFlags, 0);
  c.isNpc = 1;
  c.force = 1;
  c.layer = 3;
  c.charaEffectAOpt2 = 1;
  c.maxHP = 10;
  c.defence = 0;
  c.pictureKind = 1;
  c.pictureNo = 0;
  c.sizeFactor = 1;
  c.stopEase = 10;
  c.fixedDirection = 1;
  c.charaAttr34 = 1;
  return c;
}

void cCharaData::AfterLoad(const cReadContext& ctx) {
  const int v = ctx.version;
  if (v < 168) {
    defence = 0;
    InsertCharaGroup(inheritFlags, 27);
  }
  if (v < 196) {
    charaEffectAOpt1 = 0;
    charaEffectBOpt = 0;
  }
  if (v < 201) {
    boxMode = 0;
    InsertCharaGroup(inheritFlags, 24);
  }
  if (v < 206 && boxMode >= 2) ++boxMode;
  if (v < 210) {
    syncScroll = 0;
    InsertCharaGroup(inheritFlags, 21);
  }
  ShiftOldPicture(v, pictureKind, pictureNo);
  if (v < 285) charaAttr23 = 1;
  RepairValues();
}

void cCharaData::RepairValues() {
  if (sizeFactor <= 0) sizeFactor = 1;
  // The hero is never a block character.
  if (isNpc == 0) {
    isBlockChara = 0;
    charaAttr2 = 0;
  }
}

}  // namespace vex
