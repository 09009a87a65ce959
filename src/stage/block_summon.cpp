/*
 * Turns an object's position into a map cell and puts, clears or toggles the block there. Place
 * picks the mode; Put writes the block first, since Covers asks the collision about the cell and
 * not the record, then restores the old content if the command forbids covering someone.
 * BeginCommand must precede each toggling command, or cells remembered from the last one are
 * skipped.
 */
#include "stage/block_summon.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "stage/block_collision.h"
#include "stage/chara_list.h"

namespace vex {

namespace {
constexpr std::int32_t kSummonGrace = 2;
// The far edges of a cell's square lie this much inside it.
constexpr double kEdgeInset = 0.1;

// Floor division: a position left of or above the map names no cell.
std::int32_t CellIndex(double v) {
  return FloorDiv(TruncToInt(v + 16.5), 32);
}
}  // namespace

cBlockSummoner::cBlockSummoner(cBlockMap& map, const cBlockCollision& collision, cCharaList& charas,
                               cHero& hero, cExecContext& context)
    : map(map), collision(collision), charas(charas), hero(hero), context(context) {
  toggled.reserve(64);
}

std::int32_t cBlockSummoner::CellFor(double x, double y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return kNoBlock;
  return map.CellOf(CellIndex(x), CellIndex(y));
}

void cBlockSummoner::Place(const cBlockSummon& summon, double x, double y) {
  const std::int32_t cell = CellFor(x, y);
  if (cell == kNoBlock) return;
  switch (summon.mode) {
    case cBlockSummon::kPut:
      Put(summon, cell);
      break;
    case cBlockSummon::kClear:
      map.PutBlock(cell, kNoBlock);
      break;
    case cBlockSummon::kToggle:
      if (std::find(toggled.begin(), toggled.end(), cell) != toggled.end()) return;
      if (map.Present(cell, context))
        map.PutBlock(cell, kNoBlock);
      else
        Put(summon, cell);
      // The cell counts as toggled even when Put took its block back, so a second object on it
      // does not try again.
      toggled.push_back(cell);
      break;
    default:
      break;
  }
}

void cBlockSummoner::Put(const cBlockSummon& summon, std::int32_t cell) {
  const std::int32_t old = map.Content(cell);
  map.PutBlock(cell, summon.record);
  // The mask needs a pitch that is a power of two: with pitch 64 and shift 6, cell 130 is column
  // 2, row 2, so left and top are 64.
  const double left = (cell & (map.Pitch() - 1)) * 32.0;
  const double top = (cell >> map.Shift()) * 32.0;
  // Every character covered gets its grace, whether the block stays or not.
  bool overHero = false, overCharas = false;
  if (hero.Alive()) overHero = Covers(hero, cell, left, top);
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node)) {
    if (charas.Removed(node)) continue;
    cNpc& c = charas.At(node);
    if (c.Alive() && c.active && Covers(c, cell, left, top)) overCharas = true;
  }
  if ((summon.notOverHero && overHero) || (summon.notOverCharas && overCharas))
    map.PutBlock(cell, old);
}

bool cBlockSummoner::Covers(cChara& c, std::int32_t cell, double left, double top) {
  if (c.flying && c.flyBlockMode == 0 && !graceForPassThroughFlyers) return false;
  if (collision.TypeFor(cell, c.force) == kBlockNone) return false;
  const double right = left + 32 - kEdgeInset, bottom = top + 32 - kEdgeInset;
  // With left at 64 the square ends at 95.9: a character whose left is 96 is clear of it, one
  // whose right is exactly 64 is covered.
  if (c.right < left || c.left > right || c.bottom < top || c.top > bottom) return false;
  c.squeezeGrace = kSummonGrace;
  return true;
}

}  // namespace vex
