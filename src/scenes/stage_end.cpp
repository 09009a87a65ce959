/*
 * Adds a stage's end values to the run's totals, awards lives for the score gained, then marks the
 * ranking genres that apply. The ranking values are the totals with this stage included, and they
 * are filled in before the early returns, so test play gets them too.
 */
#include "scenes/stage_end.h"

#include <algorithm>

#include "core/numeric.h"
#include "data/game_progress.h"
#include "data/stage_data.h"
#include "data/system_data.h"

namespace vex {

namespace {

void AddClamped(std::int32_t& total, std::int32_t value) {
  total = ClampToInt(static_cast<std::int64_t>(total) + value);
}

// A negative genre becomes a huge index in the cast and fails the size check.
bool StageRecords(const cStageData& stage, int genre) {
  return static_cast<std::size_t>(genre) < stage.rankingCategories.size() &&
         stage.rankingCategories[static_cast<std::size_t>(genre)] != 0;
}

// Counts the multiples of step passed: from 15000 to 45000 with step 20000 gives 2 - 0 = 2 lives.
std::int32_t ExtraLivesFor(std::int32_t before, std::int32_t after, std::int32_t step) {
  if (step <= 0 || after <= before) return 0;
  return ClampToInt(static_cast<std::int64_t>(after) / step -
                    static_cast<std::int64_t>(before) / step);
}

}  // namespace

bool cStageEndResult::Qualifies() const {
  return std::any_of(rankingSlots.begin(), rankingSlots.end(), [](int s) { return s >= 0; });
}

cStageEndResult StageEndBookKeeping(cGameProgress& progress, const cStageEndValues& values,
                                    const cSystemData& system, const cStageData& stage,
                                    const cPlayContext& play) {
  cStageEndResult result;
  // Taken before the score is added, as the extra lives depend on both totals.
  const std::int32_t scoreBefore = progress.totalScore;
  AddClamped(progress.totalScore, values.stageScore);
  if (values.timeLimitOn) AddClamped(progress.totalTimeLeft, values.timeLeft);
  AddClamped(progress.totalClearTime, values.playTime);
  AddClamped(progress.totalHP, values.heroHP);
  AddClamped(progress.totalSP, values.heroSP);

  if (system.extraLifeOn != 0 && progress.livesLeft != kInfiniteLives) {
    result.extraLives = ExtraLivesFor(scoreBefore, progress.totalScore, system.extraLifeStep);
    // Lives already at or above the cap are left alone, not lowered. The result keeps the number
    // earned even when the cap cuts what is added.
    if (result.extraLives > 0 && progress.livesLeft < kMaxExtraLifeLives)
      progress.livesLeft = static_cast<std::int32_t>(std::min<std::int64_t>(
          static_cast<std::int64_t>(progress.livesLeft) + result.extraLives, kMaxExtraLifeLives));
  }

  result.rankingValues = {progress.totalScore, progress.totalTimeLeft, progress.totalClearTime,
                          progress.totalHP, progress.totalSP};
  if (play.testPlay) return result;
  const cModeSettings& mode = system.ModeSettings(play.mode);
  // Direct play passes over the mode's ranking and genre switches; the stage's own categories
  // still decide.
  if (!play.directPlay && mode.rankingEnabled == 0) return result;
  for (int genre = 0; genre < kRankingSlotCount; ++genre) {
    const bool modeRecords = play.directPlay || mode.GenreOn(genre);
    // No ranking table is read yet: an empty table places any value first.
    if (modeRecords && StageRecords(stage, genre))
      result.rankingSlots[static_cast<std::size_t>(genre)] = 0;
  }
  return result;
}

}  // namespace vex
