#pragma once
#include <cstdint>
#include <vector>

#include "stage/block_map.h"

namespace vex {

class cBlockCollision;
class cChara;
class cCharaList;
class cExecContext;
class cHero;

// What a "ブロック召喚" does to each cell its formation names.
struct cBlockSummon {
  enum Mode : std::int32_t { kPut = 0, kClear = 1, kToggle = 2 };
  std::int32_t mode = kPut;
  std::int32_t record = kNoBlock;  // the block's record in the map
  bool notOverHero = false;        // a put that would cover the hero is taken back
  bool notOverCharas = false;      // likewise for the other characters
};

// Puts and clears the blocks of summon commands, giving the characters a new
// block lands on their squeeze grace.
class cBlockSummoner {
 public:
  cBlockSummoner(cBlockMap& map, const cBlockCollision& collision, cCharaList& charas, cHero& hero,
                 cExecContext& context);
  cBlockSummoner(const cBlockSummoner&) = delete;
  cBlockSummoner& operator=(const cBlockSummoner&) = delete;

  // Characters flying through blocks get the grace too (a project switch).
  void SetGraceForPassThroughFlyers(bool on) { graceForPassThroughFlyers = on; }
  // A command starts placing: the cells it toggled are forgotten.
  void BeginCommand() { toggled.clear(); }
  // One object of the formation at (x, y) in map dots: the cell under its
  // centre, when that lies on the map.
  void Place(const cBlockSummon& summon, double x, double y);
  // The cell the object at (x, y) lands in; kNoBlock off the map.
  std::int32_t CellFor(double x, double y) const;

 private:
  void Put(const cBlockSummon& summon, std::int32_t cell);
  // True when the cell's square overlaps `c` and the block stops it; then it
  // gets its squeeze grace.
  bool Covers(cChara& c, std::int32_t cell, double left, double top);

  cBlockMap& map;
  const cBlockCollision& collision;
  cCharaList& charas;
  cHero& hero;
  cExecContext& context;
  bool graceForPassThroughFlyers = false;
  // Cells the current toggling command has changed: each changes once.
  std::vector<std::int32_t> toggled;
};

}  // namespace vex
