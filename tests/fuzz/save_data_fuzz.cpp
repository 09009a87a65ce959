// Any bytes as a world map, a game progress or an option file, through the
// steps a load takes: refused with an offset inside the input, or accepted
// and then normalised, written and read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/game_progress.h"
#include "data/option_data.h"
#include "data/world_map.h"
#include "record/record_io.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Returns the caller's own record, or null when either the reader or CheckStored turns the bytes
// down. The load steps run only after both have passed, so the checks in the entry point see a
// record that has been through the whole sequence.
template <class T>
T* Load(std::span<const std::uint8_t> bytes, T& record) {
  const vex::cLoadResult r = vex::ReadRecordFile(bytes, record, true);
  if (!r.Ok()) {
    Check(r.status == vex::LoadStatus::TooNew || r.offset <= bytes.size());
    return nullptr;
  }
  if (!record.CheckStored().empty()) return nullptr;
  vex::RunLoadSteps(record, vex::cReadContext{r.version, true});
  return &record;
}

// Compares written bytes rather than fields, so T needs no equality operator, only a default
// constructor.
template <class T>
void RoundTrip(const T& record) {
  const auto written = vex::WriteRecordFile(record);
  T again;
  Check(vex::ReadRecordFile(written, again, true).Ok());
  Check(vex::WriteRecordFile(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  vex::cWorldMap map;
  if (Load(bytes, map)) {
    Check(map.GeometryProblem().empty());
    Check(map.startX >= 0 && map.startX < map.width && map.startY >= 0 && map.startY < map.height);
    for (const vex::cMapPoint& p : map.points) {
      Check(p.x >= 0 && p.x < map.width && p.y >= 0 && p.y < map.height);
      Check(map.PointAt(p.x, p.y) != nullptr);
    }
    // Runs one cell past every edge so that CellAt also meets coordinates outside the map. The
    // limit of 64 on x bounds the work for a very wide map.
    for (int y = -1; y <= map.height; ++y)
      for (int x = -1; x <= map.width && x < 64; ++x) {
        const int kind = map.CellAt(x, y);
        Check(kind == 0 || map.TerrainAt(x, y) != nullptr);
      }
    RoundTrip(map);
  }
  vex::cGameProgress progress;
  if (Load(bytes, progress)) {
    Check(progress.mapFlags.size() >= 1000 && progress.commonVariables.size() >= 1001 &&
          progress.carriedFlags.size() >= 25);
    Check(progress.slot >= -1 && progress.slot <= 98);
    vex::cProgressRules rules;
    // The rules vary with the input length so that Normalise meets many sizes: a length of 45
    // gives width 1 + 5 = 6, height 1 + 3 = 4 and 45 challenges. Width and height are at least 1,
    // while the challenge count can be 0.
    rules.mapWidth = 1 + size % 40;
    rules.mapHeight = 1 + size % 7;
    rules.challengeCount = static_cast<int>(size % 50);
    progress.Normalise(rules);
    Check(progress.challengeRecords.size() == static_cast<std::size_t>(rules.challengeCount));
    Check(progress.challengeUnlocked <= rules.challengeCount);
    RoundTrip(progress);
  }
  vex::cOptionData options;
  if (Load(bytes, options)) {
    Check(options.seVolume >= 0 && options.seVolume <= 10);
    RoundTrip(options);
  }
  return 0;
}
