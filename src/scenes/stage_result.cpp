/*
 * Decides the scene that follows a cleared stage and records the clear in the progress.
 * StageResult picks a handler by the title item that started the play; the challenge, free play
 * and story handlers try the next part of a series first, and the challenge and story ones book
 * the clear only when no part follows. StoreHeroStatus and TakeOverHeroStatus carry the hero
 * between stages through one status record and a flag per property group. Storing has to come
 * before StageResult, because loading a next part replaces the project's stage.
 */
#include "scenes/stage_result.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/report_log.h"
#include "data/palette_records.h"
#include "data/progress_files.h"
#include "data/project.h"
#include "data/stage_data.h"
#include "data/story_progress.h"
#include "data/system_data.h"
#include "scenes/play_mode.h"
#include "scenes/scene.h"

namespace vex {

namespace {

// Loads the next part when there is one; the part number follows it.
bool PlayNextPart(const cStageResultEnv& env, PathOrigin origin) {
  cGameProgress& progress = env.project.progress;
  // With partNo 2, a next-stage order asks for part 3; the other kinds of order use the number
  // they carry, and an order by path adds its file name.
  const cStageClearOrder& order = env.order;
  // "次のステージへ" in a series is the next part, whatever the stage number.
  const std::int32_t number =
      order.kind == cStageClearOrder::kNextStage ? progress.partNo + 1 : order.stageNumber;
  const std::string file = order.kind == cStageClearOrder::kByPath ? order.stagePath : "";
  const auto name = NextPartName(progress, env.project.root, number, file, origin);
  // A missing name, a missing loader and a failed load all count as no next part. The part number
  // is written after this test, so a failure leaves it as it was.
  if (!name || !env.loadStage || !env.loadStage(*name)) return false;
  progress.partNo = number;
  return true;
}

cStageOutcome ChallengeResult(const cStageResultEnv& env) {
  // A part in the middle of a series returns here, before anything is recorded: the challenge
  // counts as cleared after its last part.
  if (PlayNextPart(env, PathOrigin::Data)) return {SCENE_STAGE, true, false};
  cProject& project = env.project;
  cGameProgress& progress = project.progress;
  const int count = std::max(project.systemData.challengeCount, 0);
  const cProgressRules rules = ProgressRules(project.worldMap, count);
  progress.Normalise(rules);
  const std::int32_t stage = progress.stageNo;
  // Stage numbers start at 1 and the records at index 0, so stage 1 uses record 0. A number
  // outside the records is reported and skipped.
  if (stage >= 1 && stage <= static_cast<std::int32_t>(progress.challengeRecords.size())) {
    cChallengeRecord& record = progress.challengeRecords[static_cast<std::size_t>(stage - 1)];
    record.cleared = 1;
    if (record.best < progress.totalScore) {
      // The sum of bests moves by the improvement alone: with an old best of 300, a new score of
      // 500 and a sum of 1000, it becomes 1200. It must be worked out before record.best is
      // overwritten, and in 64 bits so that the sum cannot overflow before it is clamped.
      progress.bestTotal = ClampToInt(static_cast<std::int64_t>(progress.bestTotal) +
                                      progress.totalScore - record.best);
      record.best = progress.totalScore;
    }
  } else {
    Report("challenge %d has no record", stage);
  }
  // Clearing the furthest open challenge opens the next one, up to the count: with 10 challenges,
  // clearing 3 while 3 are open gives 4, and clearing 10 stays at 10. Clearing an earlier one
  // changes nothing.
  if (stage >= progress.challengeUnlocked)
    progress.challengeUnlocked = std::min(stage + 1, static_cast<std::int32_t>(count));
  // Saved even without a new best, since the cleared mark or the unlocked count may have changed.
  // A failed save still goes on to the challenge list, with saveFailed set.
  const cSaveResult saved = SaveChallengeRecord(project.userFiles, progress, rules);
  progress.partNo = 1;
  return {SCENE_CHALLENGE, false, !saved.Ok()};
}

cStageOutcome FreePlayResult(const cStageResultEnv& env) {
  cGameProgress& progress = env.project.progress;
  // A stage outside a series, or one played directly, is simply played again.
  if (progress.partSeries == 0 || env.directPlay) {
    progress.nextStartOn = 0;
    return {SCENE_STAGE, false, false};
  }
  if (PlayNextPart(env, PathOrigin::User)) return {SCENE_STAGE, true, false};
  return {SCENE_TITLE, false, false};
}

cStageOutcome ReplayResult(const cStageResultEnv& env) {
  cGameProgress& progress = env.project.progress;
  // Puts back what the replayed clear changed, so that each showing starts from the same state. An
  // empty copy is not restored, and the variables then stay as they are.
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
  // Reached after the last part, or when the stage has no further part; the map flag and the clear
  // are booked here once for the whole series.
  progress.SetMapFlag(progress.stageNo, true);
  RecordClear(progress, progress.totalScore);
  // "ステージクリア" may put the walker elsewhere on the map.
  if (env.order.setMapPosition) {
    progress.mapX = env.order.mapX;
    progress.mapY = env.order.mapY;
  }
  progress.partNo = 1;
  // Without a map entry nothing special happens after the clear and the play returns to the world
  // map.
  const cMapEntry* entry = MapEntryOf(project.worldMap, progress.currentMapEntry);
  const int afterClear = entry ? entry->afterClear : cMapEntry::kNothing;
  // A new lap also ends in the story scene; it differs from a plain clear in resetting the
  // progress for the lap first.
  if (afterClear == cMapEntry::kNextLap) StartSecondLap(progress, project.worldMap);
  if (afterClear == cMapEntry::kBackToTitle) return {SCENE_TITLE, false, false};
  return {SCENE_STORY, false, false};
}

// The hero status's property groups.
enum HeroGroup : int {
  kGroupHP = 11,
  kGroupSP = 12,
  kGroupTime = 22,
  kGroupLives = 23,
  kGroupMusic = 24,
};

// Copies the character fields of property group g (the groups of the status
// values copy nothing here).
void CopyGroup(int g, const cCharaData& from, cCharaData& to) {
  switch (g) {
    case 0:
      to.pictureNo = from.pictureNo;
      to.pictureKind = from.pictureKind;
      to.pictureSub = from.pictureSub;
      break;
    case 1:
      to.animeSet = from.animeSet;
      break;
    case 2:
      to.layer = from.layer;
      break;
    case 3:
      to.transparent = from.transparent;
      break;
    case 4:
      to.charaEffectA = from.charaEffectA;
      to.charaEffectAOpt1 = from.charaEffectAOpt1;
      to.charaEffectAOpt2 = from.charaEffectAOpt2;
      break;
    case 5:
      to.fixedDirection = from.fixedDirection;
      break;
    case 6:
      to.flyMode = from.flyMode;
      break;
    case 7:
      to.invincible = from.invincible;
      break;
    case 8:
      to.sizeFactor = from.sizeFactor;
      break;
    case 9:
      to.syncScroll = from.syncScroll;
      break;
    case 10:
      to.sightMode = from.sightMode;
      to.sight = from.sight;
      break;
    case 13:
      to.maxHP = from.maxHP;
      break;
    case 14:
      to.maxSP = from.maxSP;
      break;
    case 15:
      to.boxMode = from.boxMode;
      break;
    case 16:
      to.bodyPower = from.bodyPower;
      break;
    case 17:
      to.bodyImpact = from.bodyImpact;
      break;
    case 18:
      to.defence = from.defence;
      break;
    case 19:
      to.impactResist = from.impactResist;
      break;
    case 20:
      to.stopEase = from.stopEase;
      break;
    case 21:
      to.conditions = from.conditions;
      break;
    default:
      break;
  }
}

// A flag list shorter than the group number counts as not carried, so an empty or short list is no
// error.
bool Carried(const cGameProgress& progress, int g) {
  return static_cast<std::size_t>(g) < progress.carriedFlags.size() &&
         progress.carriedFlags[static_cast<std::size_t>(g)] != 0;
}

}  // namespace

void StoreHeroStatus(cGameProgress& progress, const cSystemData& system, const cStageData& stage,
                     const cHeroEnd& hero) {
  if (stage.handOverHeroStatus == 0) return;
  if (progress.heroStatuses.empty()) progress.heroStatuses.emplace_back();
  // Growing the list keeps the flags already set and adds the new ones as not carried.
  if (progress.carriedFlags.size() < static_cast<std::size_t>(kCarriedGroups))
    progress.carriedFlags.resize(static_cast<std::size_t>(kCarriedGroups), 0);
  cHeroStatus& status = progress.heroStatuses.front();
  for (int g = 0; g < kCarriedGroups; ++g) {
    // A group that is not handed over keeps its value and flag from an earlier stage, so it may
    // still be carried on from there.
    if (!system.HandOverGroup(g)) continue;
    switch (g) {
      case kGroupHP:
        status.hp = hero.hp;
        break;
      case kGroupSP:
        status.sp = hero.sp;
        break;
      case kGroupTime:
        status.timeLeft = hero.timeLeft;
        break;
      case kGroupLives:
        // The lives come from the progress, as cHeroEnd has none.
        status.lives = progress.livesLeft;
        break;
      case kGroupMusic:
        status.music = hero.music;
        break;
      default:
        CopyGroup(g, hero.hero, status.chara);
        break;
    }
    progress.carriedFlags[static_cast<std::size_t>(g)] = 1;
  }
  progress.heroStatusStored = 1;
}

cCarriedGauges TakeOverHeroStatus(const cGameProgress& progress, cStageData& stage,
                                  cCharaData& placement) {
  // Both gauges start at -1, which stays in place for a group that is not carried.
  cCarriedGauges gauges;
  if (stage.takeOverHeroStatus == 0 || progress.heroStatusStored == 0 ||
      progress.heroStatuses.empty())
    return gauges;
  const cHeroStatus& status = progress.heroStatuses.front();
  for (int g = 0; g < kCarriedGroups; ++g) {
    if (!Carried(progress, g)) continue;
    switch (g) {
      case kGroupHP:
        gauges.hp = status.hp;
        break;
      case kGroupSP:
        gauges.sp = status.sp;
        break;
      // Time and music belong to the stage, not to the hero, so they are written into the stage's
      // settings instead of being returned.
      case kGroupTime:
        stage.timeLimit = status.timeLeft;
        break;
      case kGroupLives:
        // The lives go on in the progress itself.
        break;
      case kGroupMusic:
        stage.bgm = status.music;
        break;
      default:
        CopyGroup(g, status.chara, placement);
        break;
    }
  }
  return gauges;
}

// Chooses by the title item, not by the play mode; for a replay in playback the caller has to set
// the item to kTitleReplay beforehand.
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
