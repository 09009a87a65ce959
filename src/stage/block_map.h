#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "core/numeric.h"
#include "flow/condition.h"

namespace vex {

class cBlockData;
class cExecContext;
class cStageData;
class cStateHasher;

inline constexpr std::int32_t kNoBlock = -1;

// Block collision values, by severity.
inline constexpr std::int32_t kBlockNone = 0;
inline constexpr std::int32_t kBlockSolid = 1;
inline constexpr std::int32_t kBlockDeadly = 2;  // solid, and fatal to the hero

// Touch effects of a block.
enum BlockTouch : std::int8_t {
  kTouchNone = 0,
  kTouchSpring = 1,
  kTouchNoJump = 2,
  kTouchSpeed = 3,
  kTouchPushLeft = 4,
  kTouchPushRight = 5,
};

// What play reads of a placed block.
struct cBlockCell {
  std::int8_t collision = 0;
  std::int8_t exemptForce = -1;
  std::int8_t touchEffect = 0;
  std::int8_t itemKind = 0;  // 1 the common item palette, 2 the stage's items
  std::int8_t appearMode = 0;
  std::int16_t itemIndex = 0;
  std::int32_t effectValue = 0;
  std::int32_t conditions = -1;  // presence conditions; -1 none
  // What the stage drawing shows of it.
  std::int8_t pictureKind = 0;
  std::int8_t markShown = 0;
  std::int16_t pictureNo = 0;  // 0: no picture
  std::int16_t pictureSub = 0;
  std::int16_t markNo = 0;
};

// The stage's terrain in play: a grid of 32 x 32 cells with a margin of 10
// empty blocks on every side, rows a power of two apart so that a cell is a
// shift and an add away from its dots.
class cBlockMap {
 public:
  // Largest map we build; a larger stage is an out-of-memory failure.
  static constexpr std::int64_t kMaxCells = std::int64_t{64} << 20;
  static constexpr std::uint8_t kMaxClearance = 32;

  // Rebuilds the map from the stage's placed blocks. False, leaving the map
  // empty, when the stage is too large to hold.
  bool Build(const cStageData& stage);

  // The cell under the dot (x, y), the coordinates first held inside the map
  // and inside the extents (the map's outer edges, in dots) given.
  std::int32_t CellAt(double x, double y) const {
    const std::int32_t cx = Dot(x, extentX);
    const std::int32_t cy = Dot(y, extentY);
    return (cx >> 5) + ((cy >> 5) << shift);
  }
  // The block's collision value for a character of `force`: none while its
  // presence conditions fail or for the force it lets through.
  std::int32_t TypeFor(std::int32_t cell, std::int32_t force, cExecContext& context) const {
    // Most cells are empty: they answer without a call.
    if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size()) return kBlockNone;
    const std::int32_t index = cells[static_cast<std::size_t>(cell)];
    if (index == kNoBlock) return kBlockNone;
    return BlockType(blocks[static_cast<std::size_t>(index)], force, context);
  }
  // The block in `cell`; null when it is empty.
  const cBlockCell* Block(std::int32_t cell) const;
  // A block is in `cell` and its presence conditions hold.
  bool Present(std::int32_t cell, cExecContext& context) const;
  // True when no block that can ever be solid lies within `radius` cells of
  // `cell` (in rows and columns): every sample there is empty, whoever asks.
  // Changes whenever a clearance may have shrunk or sampling stops elsewhere.
  std::uint32_t ClearanceVersion() const { return clearanceVersion; }
  bool ClearAround(std::int32_t cell, std::int32_t radius) const {
    return cell >= 0 && static_cast<std::size_t>(cell) < clearance.size() &&
           clearance[static_cast<std::size_t>(cell)] > radius;
  }

  // Where sampling stops, in dots: the map's edge as the stage sets it.
  void SetExtents(double x, double y);

  // The cell at column `column`, row `row` of the whole map (margins
  // included); kNoBlock outside it.
  std::int32_t CellOf(std::int32_t column, std::int32_t row) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return kNoBlock;
    return column + (row << shift);
  }
  // What a cell holds, as PutBlock takes it back: an index of the map's block
  // records, kNoBlock when empty.
  std::int32_t Content(std::int32_t cell) const {
    if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size()) return kNoBlock;
    return cells[static_cast<std::size_t>(cell)];
  }
  // The record index for `block`, entry `index` of palette `palette` (0 the
  // common, 1 the stage's), placed during play: one per entry, so summoning
  // the same block again and again takes no more memory.
  std::int32_t RecordFor(std::int32_t palette, std::int32_t index, const cBlockData& block);
  // Puts record `content` (kNoBlock: nothing) into `cell`, a cell of the map.
  void PutBlock(std::int32_t cell, std::int32_t content);

  std::int32_t Pitch() const { return pitch; }
  std::int32_t Shift() const { return shift; }
  std::int32_t Rows() const { return rows; }
  std::size_t CellCount() const { return cells.size(); }

  void AddToHash(cStateHasher& hash) const;

 private:
  std::int32_t Dot(double v, double extent) const {
    // NaN fails both tests and reads as 0.
    if (!(v >= 0)) return 0;
    return TruncToInt(v < extent - 1 ? v : extent - 1);
  }
  std::int32_t BlockType(const cBlockCell& b, std::int32_t force, cExecContext& context) const;
  // The block's presence conditions hold (the hero's, whoever acts).
  bool Holds(const cBlockCell& b, cExecContext& context) const;

  // Fills `clearance` from the cells.
  void MeasureClearance();
  // The part of the layout fingerprint that one cell's content makes.
  std::uint64_t CellPrint(std::size_t cell) const;
  bool CanBeSolid(std::int32_t content) const {
    return content != kNoBlock && blocks[static_cast<std::size_t>(content)].collision != kBlockNone;
  }

  std::vector<std::int32_t> cells;  // index into blocks; kNoBlock when empty
  // Per cell: how many cells away, in rows and columns, the nearest block that
  // can be solid lies (at most kMaxClearance). Whatever changes cells must
  // measure it again.
  std::vector<std::uint8_t> clearance;
  std::uint32_t clearanceVersion = 0;
  std::vector<cBlockCell> blocks;
  std::vector<std::vector<cCondition>> conditionLists;
  // Records placed during play: (palette << 32 | index, record).
  std::vector<std::pair<std::int64_t, std::int32_t>> summoned;
  std::int32_t pitch = 1;
  std::int32_t shift = 0;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  double extentX = 1;
  double extentY = 1;
  // The map's own edges, in dots: the stage and its margins.
  double ownX = 1;
  double ownY = 1;
  // Fingerprint of the layout: the sum of every filled cell's print, so a
  // change of one cell changes it by that cell's prints alone.
  std::uint64_t layoutHash = 0;
};

}  // namespace vex
