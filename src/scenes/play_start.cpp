/*
 * Prepares the progress for a new story or a free stage. Both starts reset the progress first,
 * then fill in their own values and lives. Neither touches the play state's mode, which
 * SetPlayMode sets.
 */
#include "scenes/play_start.h"

#include <string>

#include "core/report_log.h"
#include "data/path_helpers.h"
#include "data/project.h"
#include "data/stage_loader.h"
#include "data/story_progress.h"
#include "scenes/play_mode.h"

namespace vex {

void StartLives(cGameProgress& progress, const cSystemData& system, int mode, bool infinite) {
  if (infinite || system.InfiniteLives(mode)) {
    progress.livesAtStart = progress.livesLeft = kInfiniteLives;
  } else {
    // The life in play is not counted as left: 3 initial lives give livesAtStart 3 and livesLeft
    // 2.
    progress.livesAtStart = system.InitialLives(mode);
    progress.livesLeft = progress.livesAtStart - 1;
  }
}

void NewGame(cProject& project) {
  cGameProgress& progress = project.progress;
  progress.ResetProgress();
  progress.mapX = project.worldMap.startX;
  progress.mapY = project.worldMap.startY;
  progress.currentMapEntry = 0;
  StartLives(progress, project.systemData, kPlayModeStory);
}

bool StartFreeStage(cProject& project, const cPlayState& play, bool testPlay, std::string_view path,
                    bool versioned) {
  cGameProgress& progress = project.progress;
  progress.ResetProgress();
  const cStageLoadEnv env{project.root, project.commonPalette, project.databases, testPlay,
                          PathOrigin::User};
  // The progress is already reset here, so a failed load returns false with the old run's progress
  // gone.
  if (!LoadStage(env, path, versioned, project.stage, &project.pristineStage,
                 &project.heroPlacement))
    return false;
  progress.stageNo = 1;
  progress.partNo = 1;
  // Direct play gets endless lives whatever the mode's setting.
  StartLives(progress, project.systemData, kPlayModeFree, play.directPlay != 0);
  SetCurrentStage(progress, PathInsideGame(project.root, path), 0, 0, 0);
  return true;
}

}  // namespace vex
