#include "scenes/play_start.h"

#include <string>

#include "core/report_log.h"
#include "data/path_helpers.h"
#include "data/project.h"
#include "data/stage_loader.h"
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

void SetCurrentStage(cGameProgress& progress, std::string_view path, int suffixOn, int suffixA,
                     int suffixB) {
  progress.suffixOn = suffixOn;
  progress.suffixA = suffixA;
  progress.suffixB = suffixB;
  progress.partSeries = 0;
  std::string base(path);
  const std::size_t series = base.rfind("-1");
  if (series != std::string::npos) {
    progress.partSeries = 1;
    base = base.substr(0, series) + ".";
  } else if (const std::size_t dot = base.rfind('.'); dot != std::string::npos) {
    base.resize(dot + 1);
  }
  progress.stagePath = base;
  std::string key = base;
  if (suffixOn != 0) {
    const std::size_t dot = key.rfind('.');
    const std::string suffix = FormatText("_c%03d_%d", suffixA, suffixB);
    key.insert(dot == std::string::npos ? key.size() : dot, suffix);
  }
  progress.stageKey = key;
}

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
