#pragma once
// "data\\WorldMap.dat": the story world map, read once at start-up.
#include <cstdint>
#include <string>
#include <vector>

#include "record/record.h"

namespace vex {

// Terrain kinds a map made before the kinds could be edited gets.
inline constexpr int kDefaultTerrainKinds = 10;
inline constexpr int kTerrainKindsVersion = 812;
// A map this large or larger is not a map (no editor makes one).
inline constexpr std::int64_t kMaxWorldMapCells = std::int64_t{1} << 26;

class cTerrainKind : public cRecord<cTerrainKind> {
 public:
  std::int32_t terrainValue = 0;  // not used by the game
  std::int32_t blocked = 0;       // 1: the walker cannot enter unless an entry there allows it
  std::int32_t chipNo = 0;        // cell of "bmp\\WorldMapChip.bmp", five to a row
  std::string name;
  std::string terrainNote;  // not used by the game

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("terrainValue", terrainValue);
    v.Int32("blocked", blocked);
    v.Int32("chipNo", chipNo);
    v.String("name", name);
    v.String("terrainNote", terrainNote);
  }
};

// What a map point does: a stage, a road or a wall, with the conditions under
// which it exists. A point's entries are tried in stored order.
class cMapEntry : public cRecord<cMapEntry> {
 public:
  enum Kind { kStage = 0, kRoad = 1, kWall = 2 };
  enum AfterClear { kNothing = 0, kNextLap = 1, kBackToTitle = 2 };

  std::int32_t kind = kStage;
  std::int32_t icon = 0;       // row of "bmp\\WorldEvent.bmp"
  std::int32_t clearFlag = 0;  // map flag set on a clear; the stage number while played
  std::int32_t askFirst = 0;   // ask only on the decide button
  std::int32_t replayable = 0;
  std::int32_t afterClear = kNothing;
  std::int32_t requiredFlag = 0;  // <= 0: no requirement
  std::int32_t varNo = 0;         // 0: no test
  std::int32_t varValue = 0;
  std::int32_t varCompare = 0;
  std::int32_t minBestTotal = 0;  // from 209
  std::int32_t suffixOn = 0;      // from 758: ranking-name values of the stage
  std::int32_t suffixA = 0;
  std::int32_t suffixB = 0;
  std::string title;
  std::string stageFile;  // versioned stage name

  template <class V>
  void visit(V& v, int version) {
    v.Int32("kind", kind);
    v.Int32("icon", icon);
    v.Int32("clearFlag", clearFlag);
    v.Int32("askFirst", askFirst);
    v.Int32("replayable", replayable);
    v.Int32("afterClear", afterClear);
    v.Int32("requiredFlag", requiredFlag);
    v.Int32("varNo", varNo);
    v.Int32("varValue", varValue);
    v.Int32("varCompare", varCompare);
    if (version >= 209) v.Int32("minBestTotal", minBestTotal);
    if (version >= 758) {
      v.Int32("suffixOn", suffixOn);
      v.Int32("suffixA", suffixA);
      v.Int32("suffixB", suffixB);
    }
    v.String("title", title);
    v.String("stageFile", stageFile);
  }
  void AfterLoad(const cReadContext& ctx) override;
};

class cMapPoint : public cRecord<cMapPoint> {
 public:
  std::int32_t x = 0;  // cell
  std::int32_t y = 0;
  std::string pointName;  // not used by the game
  std::vector<cMapEntry> entries;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("x", x);
    v.Int32("y", y);
    v.String("pointName", pointName);
    v.List("entries", entries);
  }
};

class cWorldMap : public cRecord<cWorldMap> {
 public:
  std::int32_t width = 0;  // cells
  std::int32_t height = 0;
  std::int32_t pitch = 1;  // row pitch of `cells`: a power of two >= width
  std::int32_t pitchShift = 0;
  std::int32_t startX = 0;  // the walker's start cell
  std::int32_t startY = 0;
  std::int32_t fillColour = 0;  // palette colour outside the background picture
  std::int32_t usePicture = 0;
  std::string mapNote;  // not used by the game
  std::string picture;  // background; replaces system image 54's file name
  std::vector<cTerrainKind> terrainKinds;
  std::vector<std::int32_t> cells;  // terrain kind of (x, y) at x + (y << pitchShift)
  std::vector<cMapPoint> points;
  std::vector<cMapPoint> extraPoints;  // kept, not used by the game

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("width", width);
    v.Int32("height", height);
    v.Int32("pitch", pitch);
    v.Int32("pitchShift", pitchShift);
    v.Int32("startX", startX);
    v.Int32("startY", startY);
    v.Int32("fillColour", fillColour);
    v.Int32("usePicture", usePicture);
    v.String("mapNote", mapNote);
    v.String("picture", picture);
    v.List("terrainKinds", terrainKinds);
    v.Int32List("cells", cells);
    v.List("points", points);
    v.List("extraPoints", extraPoints);
  }

  // Upgrades of old maps, then Normalise (when the geometry holds).
  void AfterLoad(const cReadContext& ctx) override;
  // A map whose sizes and cell list disagree cannot be read.
  std::string CheckStored() const override { return GeometryProblem(); }
  // What is wrong with the sizes, pitch and cell count; empty when nothing.
  std::string GeometryProblem() const;

  // Start position inside the map, cells naming no terrain kind to kind 0,
  // points outside the map removed. Does nothing to a map whose geometry is wrong.
  void Normalise();

  // The cell list index of (x, y), each clamped into the map.
  int CellIndex(int x, int y) const;
  // The terrain kind of the cell (x, y), clamped into the map; 0 when the map has no cells.
  int CellAt(int x, int y) const;
  // The terrain kind of the cell, or nullptr when the index names none.
  const cTerrainKind* TerrainAt(int x, int y) const;
  // The first point at the cell (x, y), or nullptr.
  const cMapPoint* PointAt(int x, int y) const;
  // Resizes the cell grid, keeping the contents at their positions (the map
  // editor's operation). A size <= 0 is refused with the editor's message.
  bool SetSize(int newWidth, int newHeight);
};

// The smallest power of two >= `width` (1 for width <= 1), and its log2.
int PitchShiftFor(int width);

}  // namespace vex
