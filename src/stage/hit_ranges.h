#pragma once
// The ranges characters meet other characters, shots and items with, besides
// their box against blocks. Each is a box of the stage's geometry centred in
// the character's 32 x 32 cell, grown by its size factor, in whole dots.
#include <array>
#include <cstdint>

namespace vex {

class cChara;
class cStageData;

struct cRangeSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The stage's sizes for one kind of character (the hero, or all others).
struct cRangeSizes {
  // By the character's range mode: 0 box A (walking, flying), 1 box B,
  // 2 box D; mode 3 is the whole cell.
  cRangeSize boxA, flyBoxA, boxB, boxD;
  cRangeSize shot;  // against shots
  cRangeSize item;  // against items (the hero's)

  static cRangeSizes Hero(const cStageData& stage);
  static cRangeSizes Chara(const cStageData& stage);
};

// A range on the map, edges included; empty when right < left.
struct cHitRange {
  std::int32_t left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
};

cHitRange ContactRange(const cChara& c, const cRangeSizes& sizes);
cHitRange ShotRange(const cChara& c, const cRangeSizes& sizes);
cHitRange ItemRange(const cChara& c, const cRangeSizes& sizes);
// Neither lies wholly to one side of the other; an empty range touches nothing.
bool RangesTouch(const cHitRange& a, const cHitRange& b);

}  // namespace vex
