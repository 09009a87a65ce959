#include "scenes/play_start.h"

#include <string>

#include "core/report_log.h"
#include "data/path_helpers.h"
#include "data/project.h"
#include "data/stage_loader.h"
#include "data/story_progress.h"
#include "scenes/play_mode.h"

namespace vex {

namespace {

void SetLives(cGameProgress& progress, bool infinite, int initialLives) {
  if (infinite) {
    progress.livesAtStart = progress.livesLeft = kInfiniteLives;
  } else {
    progress.livesAtStart = initialLives;
    progress.livesLeft = initialLives - 1;
  }
}

}  // namespace

void NewGame(cProject& project) {
  cGameProgress& progress = project.progress;
  progress.ResetProgress();
  progress.mapX = project.worldMap.startX;
  progress.mapY = project.worldMap.startY;
  progress.currentMapEntry = 0;
  const cSystemData& system = project.systemData;
  SetLives(progress, system.InfiniteLives(kPlayModeStory), system.InitialLives(kPlayModeStory));
}

bool StartFreeStage(cProject& project, const cPlayState& play, bool testPlay, std::string_view path,
                    bool versioned) {
  cGameProgress& progress = project.progress;
  progress.ResetProgress();
  const cStageLoadEnv env{project.root, project.commonPalette, project.databases, testPlay,
                          PathOrigin::User};
  if (!LoadStage(env, path, versioned, project.stage, &project.pristineStage,
                 &project.heroPlacement))
    return false;
  progress.stageNo = 1;
  progress.partNo = 1;
  const cSystemData& system = project.systemData;
  SetLives(progress, play.directPlay != 0 || system.InfiniteLives(kPlayModeFree),
           system.InitialLives(kPlayModeFree));
  SetCurrentStage(progress, PathInsideGame(project.root, path), 0, 0, 0);
  return true;
}

}  // namespace vex
