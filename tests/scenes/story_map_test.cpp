/*
 * Checks the story map's walking rule and two story menu helpers as plain function calls, with no
 * game or scene running. TestMap builds a small map in memory, and StepWalker moves a walker over
 * it by one key word per call, changing the walker in place and returning whether it reached
 * another cell. Progress is passed in as well, because its map flags decide which entries count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/game_progress.h"
#include "data/system_data.h"
#include "data/world_map.h"
#include "scenes/story_map_scene.h"
#include "scenes/story_menu_scene.h"
#include "support/project_files.h"

namespace vex {
namespace {

// Bits of one key word, so directions can be held together, as in kLeft | kUp.
constexpr std::uint16_t kLeft = 1, kRight = 2, kUp = 4, kDown = 8;

// A requiredFlag of 0 leaves the entry present even on fresh progress.
cMapEntry EntryOf(int kind, int requiredFlag = 0) {
  cMapEntry entry;
  entry.kind = kind;
  entry.requiredFlag = requiredFlag;
  return entry;
}

// Row 0: plain, plain, blocked. Row 1: blocked with a stage on it, plain with
// a wall, blocked with a stage whose flag is not set. Row 2: plain, plain,
// blocked with a road.
cWorldMap TestMap() {
  cWorldMap map;
  map.width = 3;
  map.height = 3;
  map.pitchShift = 2;
  map.pitch = 4;
  cTerrainKind plain;
  cTerrainKind blocked;
  blocked.blocked = 1;
  map.terrainKinds = {plain, blocked};
  // Rows are pitch cells apart, 1 << 2 = 4, so every fourth value is padding outside the width of
  // 3. Cell (2, 1) is index 1 * 4 + 2 = 6, which is blocked.
  map.cells = {0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0};
  const auto point = [&](int x, int y, std::vector<cMapEntry> entries) {
    cMapPoint p;
    p.x = x;
    p.y = y;
    p.entries = std::move(entries);
    map.points.push_back(p);
  };
  point(0, 1, {EntryOf(cMapEntry::kStage)});
  point(1, 1, {EntryOf(cMapEntry::kWall)});
  point(2, 1, {EntryOf(cMapEntry::kStage, 7)});
  point(2, 2, {EntryOf(cMapEntry::kRoad)});
  return map;
}

TEST(StepWalker, TerrainPointsAndWalls) {
  struct cCase {
    const char* what;
    cWalker from;
    std::uint16_t keys;
    cWalker to;
    bool moved;
  };
  // Facing is 0 down, 1 up, 2 left, 3 right. It turns to the pressed direction even when the step
  // is refused, and stays as it was without keys.
  const std::vector<cCase> cases = {
      {"plain to plain", {0, 0, 0}, kRight, {1, 0, 3}, true},
      {"blocked terrain turns only", {1, 0, 0}, kRight, {1, 0, 3}, false},
      {"a stage on blocked terrain can be entered", {0, 0, 3}, kDown, {0, 1, 0}, true},
      {"a wall on plain terrain blocks", {1, 0, 0}, kDown, {1, 0, 0}, false},
      {"an entry that is not there leaves the terrain blocked", {2, 0, 0}, kDown, {2, 0, 0}, false},
      {"a road on blocked terrain can be entered", {1, 2, 0}, kRight, {2, 2, 3}, true},
      {"the map's edge keeps the walker", {0, 0, 3}, kLeft, {0, 0, 2}, false},
      {"up at the top edge", {1, 0, 0}, kUp, {1, 0, 1}, false},
      {"left goes before up", {1, 2, 0}, kLeft | kUp, {0, 2, 2}, true},
      {"no keys", {1, 2, 1}, 0, {1, 2, 1}, false},
  };
  const cWorldMap map = TestMap();
  // All cases share this progress, so flag 7 must stay clear until the loop is done.
  cGameProgress progress;
  progress.ResetProgress();
  for (const cCase& c : cases) {
    cWalker walker = c.from;
    EXPECT_EQ(StepWalker(map, progress, walker, c.keys), c.moved) << c.what;
    EXPECT_EQ(walker.x, c.to.x) << c.what;
    EXPECT_EQ(walker.y, c.to.y) << c.what;
    EXPECT_EQ(walker.facing, c.to.facing) << c.what;
  }
  // Once its flag is set, the stage on blocked terrain opens.
  progress.SetMapFlag(7, true);
  cWalker walker{2, 0, 0};
  EXPECT_TRUE(StepWalker(map, progress, walker, kDown));
  EXPECT_EQ(walker.y, 1);
}

TEST(StoryMenu, ShownItemsAndTheSaveListTop) {
  cSystemData system = test::MakeSystemData();
  system.storyMenuItems.assign(4, cMenuItem{});
  // With no item enabled the list falls back to kind 0 rather than being empty.
  EXPECT_EQ(ShownStoryMenuKinds(system), std::vector<int>{0});
  system.storyMenuItems[1].enabled = 1;
  system.storyMenuItems[3].enabled = 1;
  EXPECT_EQ(ShownStoryMenuKinds(system), (std::vector<int>{1, 3}));
  // Ten rows always fit below the top row.
  for (const auto& [row, top] :
       std::vector<std::pair<int, int>>{{0, 0}, {50, 50}, {89, 89}, {90, 89}, {98, 89}})
    EXPECT_EQ(SaveListTop(row), top) << row;
}

}  // namespace
}  // namespace vex
