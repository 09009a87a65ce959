#pragma once
// Loading a stage to play: the newest version of a stage name, the end-marker
// test, the read, resolving its palettes, and the hero check, each failure
// reported in the game's own words.
#include <string_view>

#include "data/common_palette.h"
#include "data/databases.h"
#include "data/game_root.h"
#include "data/stage_data.h"

namespace vex {

// What loading a stage needs from the running game.
struct cStageLoadEnv {
  const cGameRoot& root;
  const cCommonPalette& common;
  const cDatabases& databases;
  bool keepTestPlayFlows = false;
  // Stored paths from data stay inside the game folder; one the player chose
  // (command line, file dialog) may be anywhere.
  PathOrigin origin = PathOrigin::Data;
};

// False (after an error box and a close request) when a stage file of version
// 174 or later does not end in STAGE_TRAILER. A file that cannot be opened, or
// an older one, passes: the read that follows reports it.
bool CheckStageTrailer(const cStageLoadEnv& env, std::string_view path);

// Loads `path` into `stage`. With `versioned`, `path` is a base name whose
// newest *.stg4_NNN is opened (none: false without a message, the caller
// reports). `destination` gets the pristine copy the stage runtime restarts
// from (settings and sub-records, no palettes or placements); `heroOut` the
// hero's placement. On false `stage` may hold the previous stage.
bool LoadStage(const cStageLoadEnv& env, std::string_view path, bool versioned, cStageData& stage,
               cStageData* destination = nullptr, cCharaData* heroOut = nullptr);

}  // namespace vex
