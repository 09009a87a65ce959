#pragma once
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace vex {

class cGame;

// What a run's summary says of the stage in play: where the scene stands and
// the hero's state, for scripts and tests that drive vexplay.
struct cPlayReport {
  int subState = -1;
  std::uint64_t frameCount = 0;
  std::int32_t timeLeft = 0;
  std::int32_t stageScore = 0;
  std::int32_t lives = 0;
  std::int32_t characters = 0;  // live characters besides the hero
  std::int32_t shots = 0;       // shots and swords in play
  std::int32_t items = 0;       // items on the map
  // The window's top-left corner on the map.
  double scrollX = 0, scrollY = 0;
  // The hero's rectangle against blocks, in map dots (margin included).
  double heroLeft = 0, heroTop = 0, heroRight = 0, heroBottom = 0;
  std::int32_t heroHP = 0;
  bool heroDead = false;
};

// The menu cursor's row while the title or challenge scene runs, else empty.
std::optional<int> MenuCursorRow(const cGame& game);

// Empty when no stage scene with a world exists.
std::optional<cPlayReport> MakePlayReport(const cGame& game);
// What the summary says of the world map while the story is shown: the
// walker's cell and facing, the map scene's screen, the cleared map flags,
// the best total, the save slot and the lives. Empty outside the map.
std::optional<nlohmann::ordered_json> MapReportJson(const cGame& game);

// The summary's "play" object; doubles are written so that they read back exactly.
nlohmann::ordered_json PlayReportJson(const cPlayReport& report);

}  // namespace vex
