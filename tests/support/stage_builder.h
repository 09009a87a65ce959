#pragma once
// Stages for tests, drawn as text: one string per block row, one character per
// block. '.' is empty; every other character must be in the legend, which
// says what it places. The stage gets the palettes its legend needs (entry 0
// the empty entry, then one entry per legend character in order).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/project.h"
#include "data/stage_data.h"
#include "support/temp_dir.h"

namespace vex::test {

// The hero as a palette entry: the hero flag, a walking body, 3 HP.
cCharaData HeroType();
// A plain enemy: force 1, 1 HP.
cCharaData EnemyType();
// The hero, flying and hitting blocks: it stays where it was placed.
cCharaData FlyingHeroType();
// A solid block with picture `picture`.
cBlockData SolidBlock(std::int16_t picture = 1);

struct cStageLegend {
  std::map<char, cBlockData> blocks = {{'#', SolidBlock()}};
  std::map<char, cCharaData> charas = {{'H', HeroType()}};
  std::map<char, cItemData> items;
};

cStageData StageFromMap(const std::vector<std::string>& rows, const cStageLegend& legend = {});

// Writes `stage` as a stage file at `version` (folders created).
void WriteStage(const std::filesystem::path& file, const cStageData& stage,
                int version = DATA_VERSION);

// A game folder holding `stage`, loaded the way a replay check loads it: no
// window, no clock, no sound device. `system` is the project's system data.
struct cStageGame {
  cTempDir dir;
  cProject project{dir.path};

  explicit cStageGame(const cStageData& stage);
  cStageGame(const cStageData& stage, const cSystemData& system);
  cStageGame(const cStageData& stage, const cSystemData& system, const cDatabases& databases);
};

}  // namespace vex::test
