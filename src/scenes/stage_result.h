#pragma once
// Where the game goes after a cleared stage, by the title item that started
// the play: the next part of a series, the challenge list, the same stage
// again, the world map or the title; and what the clear records.
#include <cstdint>
#include <functional>
#include <string>

#include "flow/exec_context.h"

namespace vex {

class cCharaData;
class cGameProgress;
class cProject;
class cStageData;
class cSystemData;
struct cPlayState;

// What the stage scene lends the result.
struct cStageResultEnv {
  cProject& project;
  const cPlayState& play;
  // What "ステージクリア" chose (the default order when the stage ended otherwise).
  const cStageClearOrder& order;
  bool directPlay = false;
  // Loads the versioned stage name into the project's stage; false when it cannot.
  std::function<bool(const std::string& name)> loadStage;
};

struct cStageOutcome {
  int nextScene = 0;
  // The next part of the series was loaded: it is played with empty replays.
  bool nextPart = false;
  // The challenge record could not be written (the old file stays).
  bool saveFailed = false;
};

cStageOutcome StageResult(const cStageResultEnv& env);

// The hero as it left a cleared stage: its character record as it stands
// and its gauges, with the stage's remaining time and music.
struct cHeroEnd {
  const cCharaData& hero;
  std::int32_t hp = 0;
  std::int32_t sp = 0;
  std::int32_t timeLeft = 0;
  std::int32_t music = 0;
};

// When the stage hands the hero over, the property groups the project hands
// over are kept in the progress, each marked as carried.
void StoreHeroStatus(cGameProgress& progress, const cSystemData& system, const cStageData& stage,
                     const cHeroEnd& hero);

// The gauges a stage that takes the hero over starts the hero with; none for
// a group not carried.
struct cCarriedGauges {
  std::int32_t hp = -1;
  std::int32_t sp = -1;
};

// When the stage takes the hero over, the carried groups go onto the hero's
// placement, and the remaining time and music onto the stage's settings.
cCarriedGauges TakeOverHeroStatus(const cGameProgress& progress, cStageData& stage,
                                  cCharaData& placement);

}  // namespace vex
