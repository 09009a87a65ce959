/*
 * Turns a character's position into the whole-dot boxes it meets bodies, shots and items with, and
 * tests two such boxes for contact. The stage's sizes are gathered once per kind of character, and
 * the range functions pick one by the character's state and hand it to Place. Block characters
 * skip the sizes for contacts and shots, but not for items.
 */
#include "stage/hit_ranges.h"

#include <algorithm>

#include "core/numeric.h"
#include "data/stage_data.h"
#include "stage/chara.h"

namespace vex {

namespace {
constexpr std::int32_t kCell = 32;
constexpr std::int32_t kWholeCellMode = 3;

// `size` centred in the cell, placed from the character's block box.
cHitRange Place(const cChara& c, cRangeSize size) {
  const std::int64_t f = std::max<std::int32_t>(c.type.sizeFactor, 1);
  const std::int32_t facing = c.direction == 1 ? 1 : 0;
  const std::size_t d = static_cast<std::size_t>(facing);
  // The block box's own offset is taken out to get back to the cell. With factor 1, width 20, base
  // offset 4 and left 104, the offset is 6 - 4 = 2, so the range runs from 106 to 125.
  const std::int64_t offsetX = f * ((kCell - size.width) / 2 - c.baseOffsetX[d]);
  const std::int64_t offsetY = f * ((kCell - size.height) / 2 - c.baseOffsetY[d]);
  cHitRange r;
  r.left = ClampToInt(TruncToInt(c.left) + offsetX);
  r.top = ClampToInt(TruncToInt(c.top) + offsetY);
  // Edges are inclusive, hence the - 1; a width of 0 ends one dot before it starts and counts as
  // empty.
  r.right = ClampToInt(std::int64_t{r.left} + f * size.width - 1);
  r.bottom = ClampToInt(std::int64_t{r.top} + f * size.height - 1);
  return r;
}

// A block character meets everything with its box against blocks.
cHitRange BlockBox(const cChara& c) {
  cHitRange r;
  r.left = TruncToInt(c.left);
  r.top = TruncToInt(c.top);
  r.right = ClampToInt(std::int64_t{r.left} + c.width - 1);
  r.bottom = ClampToInt(std::int64_t{r.top} + c.height - 1);
  return r;
}
}  // namespace

cRangeSizes cRangeSizes::Hero(const cStageData& s) {
  cRangeSizes r;
  r.boxA = {s.heroBoxAW, s.heroBoxAH};
  r.flyBoxA = {s.heroFlyBoxAW, s.heroFlyBoxAH};
  r.boxB = {s.heroBoxBW, s.heroBoxBH};
  r.boxD = {s.heroBoxDW, s.heroBoxDH};
  r.shot = {s.heroBoxCW, s.heroBoxCH};
  r.item = {s.itemBoxW, s.itemBoxH};
  return r;
}

cRangeSizes cRangeSizes::Chara(const cStageData& s) {
  cRangeSizes r;
  r.boxA = {s.charaBoxAW, s.charaBoxAH};
  r.flyBoxA = {s.charaFlyBoxAW, s.charaFlyBoxAH};
  r.boxB = {s.charaBoxBW, s.charaBoxBH};
  r.boxD = {s.charaBoxDW, s.charaBoxDH};
  // Other characters meet shots with their contact range.
  r.shot = {};
  r.item = {};
  return r;
}

cHitRange ContactRange(const cChara& c, const cRangeSizes& sizes) {
  if (c.type.isBlockChara != 0) return BlockBox(c);
  switch (c.type.boxMode) {
    case 1:
      return Place(c, sizes.boxB);
    case 2:
      return Place(c, sizes.boxD);
    case kWholeCellMode:
      return Place(c, {kCell, kCell});
    default:
      return Place(c, c.flying ? sizes.flyBoxA : sizes.boxA);
  }
}

cHitRange ShotRange(const cChara& c, const cRangeSizes& sizes) {
  if (c.type.isBlockChara != 0) return BlockBox(c);
  // Must come before sizes.shot is used, which is left empty for characters other than the hero.
  if (c.isNpc != 0) return ContactRange(c, sizes);
  return Place(c, sizes.shot);
}

cHitRange ItemRange(const cChara& c, const cRangeSizes& sizes) {
  return Place(c, sizes.item);
}

bool RangesTouch(const cHitRange& a, const cHitRange& b) {
  // The comparisons alone would let an empty range from 10 to 9 touch one from 0 to 20.
  if (a.Empty() || b.Empty()) return false;
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace vex
