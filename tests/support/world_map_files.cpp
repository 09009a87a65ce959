/*
 * Supplies a small world map with one obstacle and one stage point, and writes a map as the record
 * file of a game folder.
 */
#include "support/world_map_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "record/record_io.h"

namespace vex::test {

cWorldMap MakeWorldMap() {
  cWorldMap map;
  map.width = 10;
  map.height = 5;
  // The shift and the pitch must agree: 1 << 4 is 16.
  map.pitchShift = 4;
  map.pitch = 16;
  map.startX = 1;
  map.startY = 2;
  map.terrainKinds.resize(3);
  map.terrainKinds[0].name = "grass";
  map.terrainKinds[1].name = "river";
  map.terrainKinds[1].blocked = 1;
  map.terrainKinds[2].name = "bridge";
  // Rows are 16 cells apart although only 10 are in the map, so columns 10 to 15 are padding.
  map.cells.assign(5 * 16, 0);
  // Column 6 of row 2 is cell 6 + 2 * 16 = 38 and gets the bridge; cells 6, 22, 54 and 70 get the
  // river.
  for (int y = 0; y < 5; ++y)
    map.cells[static_cast<std::size_t>(6 + y * 16)] = y == 2 ? 2 : 1;
  cMapPoint point;
  point.x = 3;
  point.y = 2;
  cMapEntry entry;
  entry.clearFlag = 1;
  entry.title = "first";
  entry.stageFile = "data\\stg4\\first.stg4_000";
  point.entries.push_back(entry);
  map.points.push_back(point);
  return map;
}

void WriteWorldMap(const std::filesystem::path& root, const cWorldMap& map, int version) {
  std::filesystem::create_directories(root / "data");
  const auto bytes = WriteRecordFile(map, version);
  std::ofstream out(root / "data" / "WorldMap.dat", std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good());
}

}  // namespace vex::test
