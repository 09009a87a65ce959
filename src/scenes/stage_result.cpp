#include "scenes/stage_result.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/report_log.h"
#include "data/progress_files.h"
#include "data/project.h"
#include "data/story_progress.h"
#include "scenes/play_mode.h"
#include "scenes/scene.h"

namespace vex {

namespace {

// Loads the next part when there is one; the part number follows it.
bool PlayNextPart(const cStageResultEnv& env, PathOrigin origin) {
  cGameProgress& progress = env.project.progress;
  const cStageClearOrder& order = env.order;
  // "次のステージへ" in a series is the next part, whatever the stage number.
  const std::int32_t number =
      order.kind == cStageClearOrder::kNextStage ? progress.partNo + 1 : order.stageNumber;
  const std::string file = order.kind == cStageClearOrder::kByPath ? order.stagePath : "";
  const auto name = NextPartName(progress, env.project.root, number, file, origin);
  if (!name || !env.loadStage || !env.loadStage(*name)) return false;
  progress.partNo = number;
  return true;
}

cStageOutcome ChallengeResult(const cStageResultEnv& env) {
  if (PlayNextPart(env, PathOrigin::Data)) return {SCENE_STAGE, true, false};
  cProject& project = env.project;
  cGameProgress& progress = project.progress;
  const int count = std::max(project.systemData.challengeCount, 0);
  const cProgressRules rules = ProgressRules(project.worldMap, count);
  progress.Normalise(rules);
  const std::int32_t stage = progress.stageNo;
  if (stage >= 1 && stage <= static_cast<std::int32_t>(progress.challengeRecords.size())) {
    cChallengeRecord& record = progress.challengeRecords[static_cast<std::size_t>(stage - 1)];
    record.cleared = 1;
    if (record.best < progress.totalScore) {
      progress.bestTotal = ClampToInt(static_cast<std::int64_t>(progress.bestTotal) +
                                      progress.totalScore - record.best);
      record.best = progress.totalScore;
    }
  } else {
    Report("challenge %d has no record", stage);
  }
  if (stage >= progress.challengeUnlocked)
    progress.challengeUnlocked = std::min(stage + 1, static_cast<std::int32_t>(count));
  const cSaveResult saved = SaveChallengeRecord(project.userFiles, progress, rules);
  progress.partNo = 1;
  return {SCENE_CHALLENGE, false, !saved.Ok()};
}

cStageOutcome FreePlayResult(const cStageResultEnv& env) {
  cGameProgress& progress = env.project.progress;
  if (progress.partSeries == 0 || env.directPlay) {
    progress.nextStartOn = 0;
    return {SCENE_STAGE, false, false};
  }
  if (PlayNextPart(env, PathOrigin::User)) return {SCENE_STAGE, true, false};
  return {SCENE_TITLE, false, false};
}

cStageOutcome ReplayResult(const cStageResultEnv& env) {
  cGameProgress& progress = env.project.progress;
  if (!progress.commonVariablesAtStart.empty())
    progress.commonVariables = progress.commonVariablesAtStart;
  progress.livesLeft = progress.livesAtStageStart;
  progress.totalScore = progress.totalScoreAtStageStart;
  return {SCENE_STAGE, false, false};
}

cStageOutcome StoryResult(const cStageResultEnv& env) {
  if (PlayNextPart(env, PathOrigin::Data)) return {SCENE_STAGE, true, false};
  cProject& project = env.project;
  cGameProgress& progress = project.progress;
  progress.SetMapFlag(progress.stageNo, true);
  RecordClear(progress, progress.totalScore);
  // "ステージクリア" may put the walker elsewhere on the map.
  if (env.order.setMapPosition) {
    progress.mapX = env.order.mapX;
    progress.mapY = env.order.mapY;
  }
  progress.partNo = 1;
  const cMapEntry* entry = MapEntryOf(project.worldMap, progress.currentMapEntry);
  const int afterClear = entry ? entry->afterClear : cMapEntry::kNothing;
  if (afterClear == cMapEntry::kNextLap) StartSecondLap(progress, project.worldMap);
  if (afterClear == cMapEntry::kBackToTitle) return {SCENE_TITLE, false, false};
  return {SCENE_STORY, false, false};
}

}  // namespace

cStageOutcome StageResult(const cStageResultEnv& env) {
  switch (env.play.lastTitleItem) {
    case kTitleChallenge:
      return ChallengeResult(env);
    case kTitleFree:
      return FreePlayResult(env);
    case kTitleReplay:
      return ReplayResult(env);
    case kTitleNewGame:
    case kTitleContinue:
      return StoryResult(env);
    default:
      // A stage started some other way is played again.
      return {SCENE_STAGE, false, false};
  }
}

}  // namespace vex
