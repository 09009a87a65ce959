#pragma once
#include <string>

#include "data/common_palette.h"
#include "data/databases.h"
#include "data/game_progress.h"
#include "data/game_root.h"
#include "data/option_data.h"
#include "data/palette_records.h"
#include "data/stage_data.h"
#include "data/system_data.h"
#include "data/user_files.h"
#include "data/world_map.h"
#include "record/load_result.h"

namespace vex {

// The loaded project and the player's run through it: what every scene shares
// and the stage runtime reads. Needs no window, device or clock, so a test or a
// replay check can load it from a game folder alone.
class cProject {
 public:
  explicit cProject(std::string hostDir = ".");
  cProject(const cProject&) = delete;
  cProject& operator=(const cProject&) = delete;

  // The game folder.
  cGameRoot root;
  // The player's files under user_data (saves, challenge record, options).
  cUserFiles userFiles{root};
  // Loaded at start-up, read-only afterwards.
  cDatabases databases;
  cSystemData systemData;
  cWorldMap worldMap;
  cCommonPalette commonPalette;
  // The stage being played; the copy of its settings a restart begins from;
  // its hero placement as loaded.
  cStageData stage;
  cStageData pristineStage;
  cCharaData heroPlacement;
  // The run's progress (saved to slots and the challenge file) and the player's options.
  cGameProgress progress;
  cOptionData options;
};

// Reads what play needs of the project, in start-up order: the databases, the
// system data, the world map and the common palette. Stops at the first file
// that fails; `failed` names it (stored form) and the result says why.
struct cProjectLoad {
  cLoadResult result;
  std::string failed;
  bool Ok() const { return failed.empty(); }
};
cProjectLoad LoadProjectData(cProject& project);

}  // namespace vex
