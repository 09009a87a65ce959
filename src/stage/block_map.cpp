#include "stage/block_map.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/report_log.h"
#include "core/state_hash.h"
#include "data/stage_data.h"
#include "flow/cond_eval.h"

namespace vex {

namespace {
constexpr std::int32_t kMargin = 10;
constexpr double kBlock = 32;

cBlockCell CellOf(const cBlockData& b) {
  cBlockCell c;
  c.collision = b.collision;
  c.exemptForce = b.exemptForce;
  c.touchEffect = b.touchEffect;
  c.itemKind = b.itemKind;
  c.itemIndex = b.itemIndex;
  c.effectValue = b.effectValue;
  c.appearMode = b.appearMode;
  return c;
}
}  // namespace

bool cBlockMap::Build(const cStageData& stage) {
  cells.clear();
  blocks.clear();
  conditionLists.clear();
  const std::int64_t width = std::max(stage.width, 0);
  const std::int64_t height = std::max(stage.height, 0);
  std::int64_t p = 1;
  std::int32_t s = 0;
  while (p <= width + 2 * kMargin - 1) {
    p <<= 1;
    ++s;
  }
  const std::int64_t rowCount = height + 2 * kMargin;
  if (s > 30 || p * rowCount > kMaxCells) {
    pitch = 1;
    shift = 0;
    rows = 0;
    return false;
  }
  pitch = static_cast<std::int32_t>(p);
  shift = s;
  rows = static_cast<std::int32_t>(rowCount);
  cells.assign(static_cast<std::size_t>(p * rowCount), kNoBlock);
  blocks.reserve(stage.blocks.size());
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
    cBlockCell cell = CellOf(placed);
    if (!placed.conditions.empty()) {
      cell.conditions = static_cast<std::int32_t>(conditionLists.size());
      conditionLists.push_back(placed.conditions);
    }
    const std::size_t at = static_cast<std::size_t>((placed.x + kMargin) +
                                                    (std::int64_t{placed.y + kMargin} << shift));
    cells[at] = static_cast<std::int32_t>(blocks.size());
    blocks.push_back(cell);
  }

  MeasureClearance();

  cStateHasher hash;
  hash.AddInt(pitch);
  hash.AddInt(rows);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == kNoBlock) continue;
    const cBlockCell& b = blocks[static_cast<std::size_t>(cells[i])];
    hash.Add(i);
    hash.AddInt(b.collision);
    hash.AddInt(b.exemptForce);
    hash.AddInt(b.touchEffect);
    hash.AddInt(b.itemKind);
    hash.AddInt(b.itemIndex);
    hash.AddInt(b.effectValue);
    hash.AddInt(b.conditions);
  }
  layoutHash = hash.Value();
  return true;
}

// Two passes of the chessboard distance over the grid, each cell taking the
// smaller of its own and its already visited neighbours' plus one.
void cBlockMap::MeasureClearance() {
  clearance.assign(cells.size(), kMaxClearance);
  const std::size_t w = static_cast<std::size_t>(pitch);
  const std::size_t h = static_cast<std::size_t>(rows);
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i] != kNoBlock && blocks[static_cast<std::size_t>(cells[i])].collision != kBlockNone)
      clearance[i] = 0;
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

void cBlockMap::SetExtents(double x, double y) {
  extentX = std::max(1.0, std::min(x, ownX));
  extentY = std::max(1.0, std::min(y, ownY));
}

const cBlockCell* cBlockMap::Block(std::int32_t cell) const {
  if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size()) return nullptr;
  const std::int32_t index = cells[static_cast<std::size_t>(cell)];
  if (index == kNoBlock) return nullptr;
  return &blocks[static_cast<std::size_t>(index)];
}

std::int32_t cBlockMap::BlockType(const cBlockCell& b, std::int32_t force,
                                  cExecContext& context) const {
  if (b.collision == kBlockNone) return kBlockNone;
  if (b.conditions >= 0) {
    // A block's conditions are the hero's, whoever is acting.
    const cActingScope hero(context, kNoActor);
    if (!EvaluateConditionList(conditionLists[static_cast<std::size_t>(b.conditions)], b.appearMode,
                               context))
      return kBlockNone;
  }
  if (force == b.exemptForce) return kBlockNone;
  return std::clamp<std::int32_t>(b.collision, kBlockNone, kBlockDeadly);
}

void cBlockMap::AddToHash(cStateHasher& hash) const {
  hash.Add(layoutHash);
  hash.Add(cells.size());
  hash.Add(blocks.size());
}

}  // namespace vex
