#pragma once
// Where the game goes after a cleared stage, by the title item that started
// the play: the next part of a series, the challenge list, the same stage
// again, the world map or the title; and what the clear records.
#include <cstdint>
#include <functional>
#include <string>

#include "flow/exec_context.h"

namespace vex {

class cProject;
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

}  // namespace vex
