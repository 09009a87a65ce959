/*
 * Checks a world map's grid arithmetic, its storage and the repairs made on loading. Most tests
 * start from the map MakeWorldMap builds, 10 by 5 cells in rows 16 apart, and change just the
 * values under test. LoadAt then writes that map unrepaired at a chosen version and reads it back,
 * so a difference in the result comes from the load path. Damaged maps and cut files must come
 * back as Corrupt, and a refused load must leave the caller's map as it was.
 */
#include "data/world_map.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/cp932.h"
#include "data/record_file.h"
#include "record/record_io.h"
#include "record/record_json.h"
#include "support/temp_dir.h"
#include "support/world_map_files.h"

namespace vex {
namespace {

// Writes `map` as it is (no normalisation) at `version`, loads it as the game
// does and returns the result.
cLoadResult LoadAt(const cWorldMap& map, int version, cWorldMap& out) {
  // Declared first so that it outlives the load at the end, which still needs the path inside it.
  test::cTempDir dir;
  const std::string path = dir / "WorldMap.dat";
  const auto bytes = WriteRecordFile(map, version);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the load opens the same path. Binary mode keeps newline bytes from being translated.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return LoadHostFile(path, out);
}

TEST(WorldMap, PitchAndCellIndex) {
  // The shift is the smallest one whose power of two holds the width: 10 needs 16, which is 1 <<
  // 4, while 17 no longer fits in 16 and needs 1 << 5.
  EXPECT_EQ(PitchShiftFor(10), 4);
  EXPECT_EQ(PitchShiftFor(16), 4);
  EXPECT_EQ(PitchShiftFor(17), 5);
  EXPECT_EQ(PitchShiftFor(1), 0);
  const cWorldMap map = test::MakeWorldMap();
  struct Case {
    // An index is y * 16 + x after clamping, so (3, 2) gives 2 * 16 + 3 = 35 and (12, 2) becomes
    // (9, 2), giving 41.
    int x, y, index;
  } cases[] = {
      {3, 2, 35},  {0, 0, 0},   {9, 4, 73},  // inside
      {-5, 2, 32}, {12, 2, 41},              // x clamped to 0 .. width - 1
      {3, -1, 3},  {3, 7, 67},               // a negative y is row 0, a large one the last
  };
  for (const Case& c : cases)
    EXPECT_EQ(map.CellIndex(c.x, c.y), c.index) << c.x << "," << c.y;
  EXPECT_EQ(map.CellAt(6, 1), 1);
  EXPECT_EQ(map.CellAt(6, 2), 2);
  ASSERT_NE(map.PointAt(3, 2), nullptr);
  EXPECT_EQ(map.PointAt(3, 2)->entries[0].clearFlag, 1);
  EXPECT_EQ(map.PointAt(2, 3), nullptr);
}

TEST(WorldMap, RoundTripsThroughFileAndJson) {
  cWorldMap map = test::MakeWorldMap();
  map.picture = "back\\map.bmp";
  map.usePicture = 1;
  map.fillColour = 17;
  // Copied before the entry edits below, so the extra point and the first point hold different
  // values, and mixing up the two lists would show.
  map.extraPoints.push_back(map.points[0]);
  map.points[0].entries[0].minBestTotal = 500;
  map.points[0].entries[0].suffixOn = 1;
  map.points[0].entries[0].suffixB = 3;
  cWorldMap loaded;
  ASSERT_TRUE(LoadAt(map, DATA_VERSION, loaded).Ok());
  // Comparing the written bytes covers every stored field at once, without a field-by-field
  // comparison of the maps.
  EXPECT_EQ(WriteRecordFile(loaded), WriteRecordFile(map));

  cWorldMap fromJson;
  std::string error;
  ASSERT_TRUE(RecordFromJson(RecordToJson(map, DATA_VERSION), fromJson, DATA_VERSION, error))
      << error;
  EXPECT_EQ(WriteRecordFile(fromJson), WriteRecordFile(map));
}

TEST(WorldMap, OldMapsAreUpgraded) {
  cWorldMap map = test::MakeWorldMap();
  cMapEntry& entry = map.points[0].entries[0];
  entry.minBestTotal = 700;
  entry.suffixOn = 1;
  entry.suffixA = 2;
  entry.suffixB = 3;
  // The versions come in pairs on either side of a format change: minBestTotal survives from 209,
  // suffixA from 758 and the map's own terrain kinds from 812. Below those versions the loaded
  // value is 0, or the ten built-in kinds stand in.
  struct Case {
    int version;
    std::size_t kinds;
    int minBestTotal;
    int suffixA;
  } cases[] = {
      {208, 10, 0, 0},   {209, 10, 700, 0}, {757, 10, 700, 0},
      {758, 10, 700, 2}, {811, 10, 700, 2}, {812, 3, 700, 2},
  };
  // Kind names are held in CP932, while these literals are UTF-8, so they are converted before the
  // comparison.
  const std::string blocked = *Utf8ToCp932("移動不可");
  const std::string open = *Utf8ToCp932("移動可");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cWorldMap loaded;
    ASSERT_TRUE(LoadAt(map, c.version, loaded).Ok());
    ASSERT_EQ(loaded.terrainKinds.size(), c.kinds);
    const cMapEntry& e = loaded.points.at(0).entries.at(0);
    EXPECT_EQ(e.minBestTotal, c.minBestTotal);
    EXPECT_EQ(e.suffixA, c.suffixA);
    // Stored at each of these versions, so it must come through whichever newer fields were left
    // out.
    EXPECT_EQ(e.stageFile, entry.stageFile);
    if (c.kinds == 10) {
      for (int k = 0; k < 10; ++k) {
        const cTerrainKind& kind = loaded.terrainKinds[static_cast<std::size_t>(k)];
        EXPECT_EQ(kind.blocked, k < 5 ? 1 : 0);
        EXPECT_EQ(kind.chipNo, k);
        EXPECT_EQ(kind.name, k < 5 ? blocked : open);
        EXPECT_EQ(kind.terrainNote, "");
      }
    } else {
      EXPECT_EQ(loaded.terrainKinds[1].name, "river");
    }
  }
}

TEST(WorldMap, NormalisationOnReading) {
  // A map shrunk in the editor after its points and kinds were placed.
  cWorldMap map = test::MakeWorldMap();
  map.terrainKinds.resize(2);  // the bridge kind was deleted
  map.cells[5] = -4;
  map.cells[15] = 9;  // outside the width: left alone
  map.startX = 12;
  map.startY = 5;
  // Four copies of the first point are placed around the 10 by 5 map: x = 10, x = -1 and y = 5 lie
  // just outside, and (4, 4) is on the last row.
  cMapPoint outside = map.points[0];
  outside.x = 10;
  map.points.insert(map.points.begin(), outside);
  outside.x = -1;
  map.points.push_back(outside);
  outside.x = 4;
  outside.y = 5;
  map.points.push_back(outside);
  outside.y = 4;
  map.points.push_back(outside);
  cWorldMap loaded;
  ASSERT_TRUE(LoadAt(map, DATA_VERSION, loaded).Ok());
  EXPECT_EQ(loaded.startX, 9);
  EXPECT_EQ(loaded.startY, 4);
  EXPECT_EQ(loaded.CellAt(6, 2), 0);  // the deleted bridge
  EXPECT_EQ(loaded.CellAt(6, 1), 1);
  EXPECT_EQ(loaded.cells[5], 0);
  EXPECT_EQ(loaded.cells[15], 9);
  // Points off the map are dropped, not clamped like the start position. The original at (3, 2)
  // and the copy at (4, 4) remain, in their order.
  ASSERT_EQ(loaded.points.size(), 2u);
  EXPECT_EQ(loaded.points[0].x, 3);
  EXPECT_EQ(loaded.points[1].y, 4);
}

TEST(WorldMap, BrokenGeometryMakesTheFileUnreadable) {
  struct Case {
    const char* what;
    void (*spoil)(cWorldMap&);
  } cases[] = {
      {"zero width", [](cWorldMap& m) { m.width = 0; }},
      {"negative height", [](cWorldMap& m) { m.height = -5; }},
      {"pitch not 1 << shift", [](cWorldMap& m) { m.pitch = 12; }},
      {"shift out of range", [](cWorldMap& m) { m.pitchShift = 40; }},
      {"pitch narrower than the map",
       [](cWorldMap& m) {
         // Pitch, shift and cell count agree with each other here (5 rows of 8 are 40 cells),
         // which leaves the width of 10 as the sole fault.
         m.pitch = 8;
         m.pitchShift = 3;
         m.cells.resize(40);
       }},
      {"one cell short", [](cWorldMap& m) { m.cells.pop_back(); }},
      {"rows missing", [](cWorldMap& m) { m.height = 6; }},
      {"no cells", [](cWorldMap& m) { m.cells.clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cWorldMap map = test::MakeWorldMap();
    c.spoil(map);
    // The 7 marks this map as the caller's own, so a load that wrote into it before failing would
    // be noticed.
    cWorldMap live = test::MakeWorldMap();
    live.startX = 7;
    const cLoadResult result = LoadAt(map, DATA_VERSION, live);
    EXPECT_EQ(result.status, LoadStatus::Corrupt);
    EXPECT_EQ(live.startX, 7);  // the live map is untouched
    // The load steps alone never index outside a broken grid either.
    RunLoadSteps(map, cReadContext{});
  }
}

TEST(WorldMap, TruncatedAndHugeFilesAreRefused) {
  const auto bytes = WriteRecordFile(test::MakeWorldMap());
  // Tries each proper prefix, from the empty file to one byte short of the whole.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    cWorldMap map;
    const cLoadResult r =
        ReadRecordFile(std::span<const std::uint8_t>(bytes.data(), cut), map, true);
    ASSERT_EQ(r.status, LoadStatus::Corrupt) << cut;
  }
  // A terrain-kind count of two billion in a small file.
  auto huge = bytes;
  // Byte 52 when added up. The sum allows only four bytes for each of the two strings, so adding
  // text to them in the fixture would move the count.
  const std::size_t countAt = 4 + 4 + 8 * 4 + 4 + (4 + 4);  // header, N, fields, M, strings
  // The highest byte of the little-endian count: the fixture's 3 becomes 0x7F000003, about 2.13
  // billion.
  huge[countAt + 3] = 0x7F;
  cWorldMap map;
  EXPECT_EQ(ReadRecordFile(huge, map, true).status, LoadStatus::Corrupt);
}

TEST(WorldMap, SetSizeKeepsTheCellsAtTheirPlaces) {
  cWorldMap map = test::MakeWorldMap();
  // Width 20 raises the pitch from 16 to 32, so cells must move to keep their coordinates: (6, 1)
  // goes from index 22 to 38. Three rows of 32 make 96 cells.
  ASSERT_TRUE(map.SetSize(20, 3));
  EXPECT_EQ(map.pitch, 32);
  EXPECT_EQ(map.pitchShift, 5);
  EXPECT_EQ(map.cells.size(), 96u);
  EXPECT_TRUE(map.GeometryProblem().empty());
  EXPECT_EQ(map.CellAt(6, 1), 1);
  EXPECT_EQ(map.CellAt(6, 2), 2);
  EXPECT_EQ(map.CellAt(15, 1), 0);
  // Row 3 did not exist in the three-row map, so its cells must start at 0.
  ASSERT_TRUE(map.SetSize(4, 4));
  EXPECT_EQ(map.pitch, 4);
  EXPECT_EQ(map.CellAt(3, 3), 0);
  // A refused size must change nothing, hence the width of 4 checked at the end.
  EXPECT_FALSE(map.SetSize(0, 4));
  EXPECT_FALSE(map.SetSize(4, 0));
  EXPECT_EQ(map.width, 4);
}

}  // namespace
}  // namespace vex
