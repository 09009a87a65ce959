/*
 * Keeps the stage's terrain as a grid of cells, each holding an index into a list of block records
 * or kNoBlock. Build fills the grid from the stage; during play RecordFor supplies a record and
 * PutBlock writes its index into a cell. Two values derived from the cells, the layout fingerprint
 * and the clearance, are computed in full by Build and then adjusted by PutBlock, so cells must
 * not be written around it. Presence conditions are evaluated at the moment of each query, so a
 * block can appear or vanish without the grid changing.
 */
#include "stage/block_map.h"

#include <algorithm>
#include <cstdlib>

#include "core/numeric.h"
#include "core/report_log.h"
#include "core/state_hash.h"
#include "data/stage_data.h"
#include "flow/cond_eval.h"

namespace vex {

namespace {
constexpr std::int32_t kMargin = 10;
// In dots; CellAt's shift by 5 relies on the same size.
constexpr double kBlock = 32;

// Leaves `conditions` at -1: the caller stores the list in conditionLists and sets the index.
cBlockCell RecordOf(const cBlockData& b) {
  cBlockCell c;
  c.collision = b.collision;
  c.exemptForce = b.exemptForce;
  c.touchEffect = b.touchEffect;
  c.itemKind = b.itemKind;
  c.itemIndex = b.itemIndex;
  c.effectValue = b.effectValue;
  c.appearMode = b.appearMode;
  c.pictureKind = b.pictureKind;
  c.markShown = b.markShown;
  c.pictureNo = b.pictureNo;
  c.pictureSub = b.pictureSub;
  c.markNo = b.markNo;
  return c;
}
}  // namespace

bool cBlockMap::Build(const cStageData& stage) {
  cells.clear();
  blocks.clear();
  conditionLists.clear();
  summoned.clear();
  const std::int64_t width = std::max(stage.width, 0);
  const std::int64_t height = std::max(stage.height, 0);
  std::int64_t p = 1;
  std::int32_t s = 0;
  // Finds the smallest power of two that holds a row with its margins: a width of 100 needs 120
  // columns and gets a pitch of 128 with a shift of 7.
  while (p <= width + 2 * kMargin - 1) {
    p <<= 1;
    ++s;
  }
  const std::int64_t rowCount = height + 2 * kMargin;
  // The shift is tested first, which keeps the product within 64 bits and the pitch within 32.
  if (s > 30 || p * rowCount > kMaxCells) {
    pitch = 1;
    shift = 0;
    columns = rows = 0;
    layoutHash = 0;
    return false;
  }
  pitch = static_cast<std::int32_t>(p);
  shift = s;
  columns = static_cast<std::int32_t>(width + 2 * kMargin);
  rows = static_cast<std::int32_t>(rowCount);
  cells.assign(static_cast<std::size_t>(p * rowCount), kNoBlock);
  blocks.reserve(stage.blocks.size());
  // Measured from the real columns, not the pitch, so sampling stops before the padding at the end
  // of each row.
  ownX = extentX = static_cast<double>(width + 2 * kMargin) * kBlock;
  ownY = extentY = static_cast<double>(rowCount) * kBlock;

  bool outsideLogged = false;
  for (const cBlockData& placed : stage.blocks) {
    if (placed.x < 0 || placed.x >= width || placed.y < 0 || placed.y >= height) {
      if (!outsideLogged)
        Report("block at (%d, %d) lies outside the %lld x %lld stage; left out", placed.x, placed.y,
               static_cast<long long>(width), static_cast<long long>(height));
      outsideLogged = true;
      continue;
    }
    cBlockCell cell = RecordOf(placed);
    if (!placed.conditions.empty()) {
      cell.conditions = static_cast<std::int32_t>(conditionLists.size());
      conditionLists.push_back(placed.conditions);
    }
    // With a shift of 7, a block placed at (3, 2) goes to column 13, row 12: 13 + 12 * 128 = 1549.
    // If two blocks share a place, the later one takes the cell.
    const std::size_t at = static_cast<std::size_t>((placed.x + kMargin) +
                                                    (std::int64_t{placed.y + kMargin} << shift));
    cells[at] = static_cast<std::int32_t>(blocks.size());
    blocks.push_back(cell);
  }

  MeasureClearance();
  layoutHash = 0;
  for (std::size_t i = 0; i < cells.size(); ++i)
    layoutHash += CellPrint(i);
  return true;
}

// The cell's number is hashed too, so moving a block changes the sum. Picture and mark fields stay
// out of it.
std::uint64_t cBlockMap::CellPrint(std::size_t cell) const {
  if (cells[cell] == kNoBlock) return 0;
  const cBlockCell& b = blocks[static_cast<std::size_t>(cells[cell])];
  cStateHasher hash;
  hash.Add(cell);
  hash.AddInt(b.collision);
  hash.AddInt(b.exemptForce);
  hash.AddInt(b.touchEffect);
  hash.AddInt(b.itemKind);
  hash.AddInt(b.itemIndex);
  hash.AddInt(b.effectValue);
  hash.AddInt(b.conditions);
  return hash.Value();
}

std::int32_t cBlockMap::RecordFor(std::int32_t palette, std::int32_t index,
                                  const cBlockData& block) {
  // The cast to unsigned keeps a negative index from spreading its sign bits over the palette
  // half.
  const std::int64_t key = std::int64_t{palette} << 32 | static_cast<std::uint32_t>(index);
  for (const auto& [k, record] : summoned)
    if (k == key) return record;
  cBlockCell cell = RecordOf(block);
  if (!block.conditions.empty()) {
    cell.conditions = static_cast<std::int32_t>(conditionLists.size());
    conditionLists.push_back(block.conditions);
  }
  const auto record = static_cast<std::int32_t>(blocks.size());
  // May move the records in memory, so a pointer obtained from Block must not be kept across this
  // call.
  blocks.push_back(cell);
  summoned.emplace_back(key, record);
  return record;
}

void cBlockMap::PutBlock(std::int32_t cell, std::int32_t content) {
  if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size()) return;
  const auto at = static_cast<std::size_t>(cell);
  // CellPrint reads the present content, so the old print has to come off before the cell is
  // written and the new one go on after.
  layoutHash -= CellPrint(at);
  cells[at] = content;
  layoutHash += CellPrint(at);
  // A block that can be solid brings the clearance of the cells around it
  // down. An emptied cell leaves theirs as it was: too small a clearance only
  // costs a look at the cells, never a block missed.
  if (!CanBeSolid(content)) return;
  ++clearanceVersion;
  const std::int32_t r = cBlockMap::kMaxClearance;
  const std::int32_t column = cell & (pitch - 1), row = cell >> shift;
  for (std::int32_t y = std::max(row - r, 0); y <= std::min(row + r, rows - 1); ++y)
    for (std::int32_t x = std::max(column - r, 0); x <= std::min(column + r, pitch - 1); ++x) {
      // The larger of the two offsets: a cell 3 columns and 1 row from the block gets 3, unless it
      // already holds less.
      const auto d = static_cast<std::uint8_t>(std::max(std::abs(x - column), std::abs(y - row)));
      std::uint8_t& c = clearance[static_cast<std::size_t>(x + (y << shift))];
      c = std::min(c, d);
    }
}

// Two passes of the chessboard distance over the grid, each cell taking the
// smaller of its own and its already visited neighbours' plus one.
void cBlockMap::MeasureClearance() {
  ++clearanceVersion;
  // Cells with nothing solid in reach keep this cap.
  clearance.assign(cells.size(), kMaxClearance);
  const std::size_t w = static_cast<std::size_t>(pitch);
  const std::size_t h = static_cast<std::size_t>(rows);
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (CanBeSolid(cells[i])) clearance[i] = 0;
  auto relax = [&](std::size_t x, std::size_t y, std::ptrdiff_t dx, std::ptrdiff_t dy) {
    const std::ptrdiff_t nx = static_cast<std::ptrdiff_t>(x) + dx;
    const std::ptrdiff_t ny = static_cast<std::ptrdiff_t>(y) + dy;
    if (nx < 0 || ny < 0 || nx >= static_cast<std::ptrdiff_t>(w) ||
        ny >= static_cast<std::ptrdiff_t>(h))
      return;
    std::uint8_t& here = clearance[y * w + x];
    const std::uint8_t there =
        clearance[static_cast<std::size_t>(ny) * w + static_cast<std::size_t>(nx)];
    if (there + 1 < here) here = static_cast<std::uint8_t>(there + 1);
  };
  // The scan order matters: left and upper neighbours are already visited here, right and lower
  // ones in the second pass. From a lone solid cell at column 5, this pass gives column 6 a 1 and
  // column 7 a 2; the reverse pass gives column 4 its 1.
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      relax(x, y, -1, 0);
      relax(x, y, -1, -1);
      relax(x, y, 0, -1);
      relax(x, y, 1, -1);
    }
  for (std::size_t y = h; y-- > 0;)
    for (std::size_t x = w; x-- > 0;) {
      relax(x, y, 1, 0);
      relax(x, y, 1, 1);
      relax(x, y, 0, 1);
      relax(x, y, -1, 1);
    }
}

// The extents can shrink the sampled area but not pass the map's own edges. The floor of 1 keeps
// `extent - 1` in Dot from going negative.
void cBlockMap::SetExtents(double x, double y) {
  extentX = std::max(1.0, std::min(x, ownX));
  extentY = std::max(1.0, std::min(y, ownY));
  // Sampling stops elsewhere now.
  ++clearanceVersion;
}

const cBlockCell* cBlockMap::Block(std::int32_t cell) const {
  if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size()) return nullptr;
  const std::int32_t index = cells[static_cast<std::size_t>(cell)];
  if (index == kNoBlock) return nullptr;
  return &blocks[static_cast<std::size_t>(index)];
}

// Unlike TypeFor, this ignores collision and force, so a block that stops nobody still counts.
bool cBlockMap::Present(std::int32_t cell, cExecContext& context) const {
  const cBlockCell* b = Block(cell);
  return b && Holds(*b, context);
}

bool cBlockMap::Holds(const cBlockCell& b, cExecContext& context) const {
  if (b.conditions < 0) return true;
  // A block's conditions are the hero's, whoever is acting.
  const cActingScope hero(context, kNoActor);
  return EvaluateConditionList(conditionLists[static_cast<std::size_t>(b.conditions)], b.appearMode,
                               context);
}

std::int32_t cBlockMap::BlockType(const cBlockCell& b, std::int32_t force,
                                  cExecContext& context) const {
  if (b.collision == kBlockNone) return kBlockNone;
  if (!Holds(b, context)) return kBlockNone;
  if (force == b.exemptForce) return kBlockNone;
  // Out-of-range values fold into the known ones: a collision of 5 reads as deadly, a negative one
  // as none.
  return std::clamp<std::int32_t>(b.collision, kBlockNone, kBlockDeadly);
}

void cBlockMap::AddToHash(cStateHasher& hash) const {
  hash.Add(layoutHash);
  // Empty cells add nothing to the fingerprint, so the count is what tells two empty maps of
  // different sizes apart.
  hash.Add(cells.size());
}

}  // namespace vex
