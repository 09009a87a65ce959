/*
 * Keeps a map as one flat cell array whose rows are padded to a power of two, so cell (x, y) lies
 * at x + (y << pitchShift). GeometryProblem() decides whether the sizes and the array agree, and
 * Normalise() and SetSize() rely on it before indexing directly. The lookups clamp coordinates
 * instead, so positions off the map read the nearest edge cell.
 */
#include "data/world_map.h"

#include <algorithm>

#include "core/checked.h"
#include "core/cp932.h"
#include "core/report_log.h"

namespace vex {

// Finds the smallest shift whose power of two holds the width: 20 gives 5 (pitch 32), 32 also
// gives 5, and 1 gives 0. It stops at 30 because 1 << 31 does not fit an int, so a caller must
// still check that the result is wide enough.
int PitchShiftFor(int width) {
  int shift = 0;
  while (shift < 30 && (1 << shift) < width)
    ++shift;
  return shift;
}

void cMapEntry::AfterLoad(const cReadContext& ctx) {
  if (ctx.version <= 208) minBestTotal = 0;
}

void cWorldMap::AfterLoad(const cReadContext& ctx) {
  if (ctx.version < kTerrainKindsVersion) {
    // Before kinds could be edited, kinds 0..4 were walls and 5..9 open ground.
    const std::string blockedName = Utf8ToCp932("移動不可").value_or("");
    const std::string openName = Utf8ToCp932("移動可").value_or("");
    terrainKinds.assign(kDefaultTerrainKinds, cTerrainKind{});
    for (int k = 0; k < kDefaultTerrainKinds; ++k) {
      cTerrainKind& kind = terrainKinds[static_cast<std::size_t>(k)];
      kind.blocked = k < 5 ? 1 : 0;
      kind.name = k < 5 ? blockedName : openName;
      kind.chipNo = k;
    }
  }
  Normalise();
}

// An empty string means the geometry is valid. The shift's range is tested before it is used, and
// the product is 64-bit so that large sizes cannot overflow.
std::string cWorldMap::GeometryProblem() const {
  if (width <= 0 || height <= 0) return FormatText("map size %d x %d", width, height);
  if (pitchShift < 0 || pitchShift > 30 || pitch != (1 << pitchShift))
    return FormatText("row pitch %d does not match its shift %d", pitch, pitchShift);
  if (pitch < width) return FormatText("row pitch %d is narrower than the width %d", pitch, width);
  const std::int64_t expected = std::int64_t{height} * pitch;
  if (expected > kMaxWorldMapCells) return FormatText("map of %lld cells", (long long)expected);
  if (static_cast<std::int64_t>(cells.size()) != expected)
    return FormatText("%zu cells where %d rows of %d need %lld", cells.size(), height, pitch,
                      (long long)expected);
  return {};
}

void cWorldMap::Normalise() {
  // Everything below indexes by width and pitch, so a map with broken geometry is left as it is.
  if (!GeometryProblem().empty()) return;
  startX = std::clamp(startX, 0, width - 1);
  startY = std::clamp(startY, 0, height - 1);
  const auto kinds = static_cast<std::int32_t>(terrainKinds.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::int32_t& cell = cells[static_cast<std::size_t>(x + (y << pitchShift))];
      // With no terrain kinds at all, every cell becomes 0 and TerrainAt() still answers nullptr.
      if (cell < 0 || cell >= kinds) cell = 0;
    }
  std::erase_if(points, [&](const cMapPoint& p) {
    return p.x < 0 || p.y < 0 || p.x >= width || p.y >= height;
  });
}

int cWorldMap::CellIndex(int x, int y) const {
  // The inner max keeps the upper bound from falling below 0 on an empty map, which std::clamp
  // does not allow.
  x = std::clamp(x, 0, std::max(width - 1, 0));
  y = std::clamp(y, 0, std::max(height - 1, 0));
  return x + (y << std::clamp(pitchShift, 0, 30));
}

int cWorldMap::CellAt(int x, int y) const {
  if (cells.empty()) return 0;
  return CheckedAt(cells, CellIndex(x, y));
}

const cTerrainKind* cWorldMap::TerrainAt(int x, int y) const {
  const int kind = CellAt(x, y);
  if (kind < 0 || static_cast<std::size_t>(kind) >= terrainKinds.size()) return nullptr;
  return &terrainKinds[static_cast<std::size_t>(kind)];
}

const cMapPoint* cWorldMap::PointAt(int x, int y) const {
  // If two points share a cell, the first in the list wins.
  for (const cMapPoint& p : points)
    if (p.x == x && p.y == y) return &p;
  return nullptr;
}

bool cWorldMap::SetSize(int newWidth, int newHeight) {
  if (newWidth <= 0 || newHeight <= 0) {
    ReportError("SetSize()で 0 を指定しました！");
    return false;
  }
  const int newShift = PitchShiftFor(newWidth);
  const std::int64_t count = std::int64_t{newHeight} << newShift;
  // The first test catches widths beyond the capped shift.
  if ((1 << newShift) < newWidth || count > kMaxWorldMapCells) {
    Report("SetSize(%d, %d): map too large", newWidth, newHeight);
    return false;
  }
  // The new grid is filled while the old pitch is still in place, since cells move: growing from
  // width 20 to 40 takes (3, 2) from index 67 to 131.
  std::vector<std::int32_t> grid(static_cast<std::size_t>(count), 0);
  const bool oldValid = GeometryProblem().empty();
  if (oldValid) {
    for (int y = 0; y < std::min(height, newHeight); ++y)
      for (int x = 0; x < std::min(width, newWidth); ++x)
        grid[static_cast<std::size_t>(x + (y << newShift))] =
            cells[static_cast<std::size_t>(x + (y << pitchShift))];
  }
  cells = std::move(grid);
  width = newWidth;
  height = newHeight;
  pitchShift = newShift;
  pitch = 1 << newShift;
  return true;
}

}  // namespace vex
