/*
 * Checks how the end of a stage is booked into the player's progress. Each test fills a
 * cGameProgress and a cStageEndValues, passes them with the system and stage settings to
 * StageEndBookKeeping, and reads the outcome from the progress, which is changed in place, or from
 * the returned cStageEndResult with its extra lives and ranking data. Totals carry over from one
 * call to the next on the same progress, so the table tests build a new one for each case.
 */
#include "scenes/stage_end.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/game_progress.h"
#include "data/stage_data.h"
#include "data/system_data.h"
#include "support/project_files.h"

namespace vex {
namespace {

struct cLivesCase {
  const char* what;
  std::int32_t totalBefore;
  std::int32_t livesBefore;
  bool extraLifeOn;
  std::int32_t step;
  std::int32_t stageScore;
  std::int32_t totalAfter;
  std::int32_t livesAfter;
  // Counts the steps passed, not the lives really added: going from 0 to 3000 in steps of 1000
  // reports 3 even when the lives only rise from 98 to 99.
  std::int32_t extraLives;
};

// Every multiple of the step that the total score passes or reaches gives a life.
TEST(StageEndBookKeeping, ScoreStepsGiveExtraLives) {
  // The steps passed are the difference of two whole divisions: 900 + 1200 = 2100 gives 2100/1000
  // - 900/1000 = 2 - 0 = 2 lives. In the last case the total stops at INT_MAX, and both INT_MAX -
  // 100 and INT_MAX hold 2147483 whole steps, so no life is due.
  const std::vector<cLivesCase> cases = {
      {"no step reached", 1000, 3, true, 1000, 500, 1500, 3, 0},
      {"one step passed", 900, 3, true, 1000, 250, 1150, 4, 1},
      {"landing on a step", 1500, 3, true, 1000, 500, 2000, 4, 1},
      {"two steps passed", 900, 3, true, 1000, 1200, 2100, 5, 2},
      {"lives stop at 99", 0, 98, true, 1000, 3000, 3000, 99, 3},
      {"more than 99 are kept", 0, 120, true, 1000, 3000, 3000, 120, 3},
      {"infinite lives", 0, kInfiniteLives, true, 1000, 3000, 3000, kInfiniteLives, 0},
      {"option off", 0, 3, false, 1000, 3000, 3000, 3, 0},
      {"step 0", 0, 3, true, 0, 3000, 3000, 3, 0},
      {"total kept inside int32", INT_MAX - 100, 3, true, 1000, 999999, INT_MAX, 3, 0},
  };
  const cStageData stage;
  for (const cLivesCase& c : cases) {
    cSystemData system = test::MakeSystemData();
    system.extraLifeOn = c.extraLifeOn ? 1 : 0;
    system.extraLifeStep = c.step;
    cGameProgress progress;
    progress.totalScore = c.totalBefore;
    progress.livesLeft = c.livesBefore;
    cStageEndValues values;
    values.stageScore = c.stageScore;
    const cStageEndResult result = StageEndBookKeeping(progress, values, system, stage, {});
    EXPECT_EQ(progress.totalScore, c.totalAfter) << c.what;
    EXPECT_EQ(progress.livesLeft, c.livesAfter) << c.what;
    EXPECT_EQ(result.extraLives, c.extraLives) << c.what;
  }
}

TEST(StageEndBookKeeping, TheStageValuesAddToTheTotals) {
  const cSystemData system = test::MakeSystemData();
  const cStageData stage;
  cGameProgress progress;
  progress.totalTimeLeft = 10;
  progress.totalClearTime = 1000;
  progress.totalHP = 5;
  // One below the limit, so adding 7 has to stop at INT_MAX instead of overflowing.
  progress.totalSP = INT_MAX - 1;
  cStageEndValues values{300, true, 42, 6000, 3, 7};
  StageEndBookKeeping(progress, values, system, stage, {});
  EXPECT_EQ(progress.totalScore, 300);
  EXPECT_EQ(progress.totalTimeLeft, 52);
  EXPECT_EQ(progress.totalClearTime, 7000);
  EXPECT_EQ(progress.totalHP, 8);
  EXPECT_EQ(progress.totalSP, INT_MAX);
  // Without a time limit the time shown (999) is not a time left.
  values.timeLimitOn = false;
  values.timeLeft = 999;
  // The same progress is booked a second time, so the clear time grows by another 6000 to 13000
  // while the time left stays at 52.
  StageEndBookKeeping(progress, values, system, stage, {});
  EXPECT_EQ(progress.totalTimeLeft, 52);
  EXPECT_EQ(progress.totalClearTime, 13000);
}

struct cRankingCase {
  const char* what;
  cPlayContext play;
  bool rankingEnabled;
  std::vector<std::int8_t> modeGenres;
  std::vector<std::int32_t> stageCategories;
  std::array<int, kRankingSlotCount> slots;
  bool qualifies;
};

// A genre ranks when both the mode and the stage record it; the command-line
// stage asks the stage alone; the authoring tool's test play never ranks.
TEST(StageEndBookKeeping, RankingSlotsComeFromTheModeAndTheStage) {
  const cPlayContext free{kPlayModeFree, false, false};
  const cPlayContext direct{kPlayModeFree, true, false};
  const cPlayContext testPlay{kPlayModeFree, true, true};
  const std::vector<std::int8_t> threeGenres = {1, 1, 1, 0, 0};
  const std::vector<std::int32_t> categories = {1, 0, 1, 1, 0};
  // A slot of -1 means the genre is not ranked. With both lists asked, genre 1 drops out because
  // the stage has 0 there, and genre 3 because the mode has 0. The command-line stage ignores the
  // mode, even its disabled ranking, so genre 3 comes in. Genres past the end of a short stage
  // list count as not recorded.
  const std::vector<cRankingCase> cases = {
      {"both record", free, true, threeGenres, categories, {0, -1, 0, -1, -1}, true},
      {"ranking off for the mode",
       free,
       false,
       threeGenres,
       categories,
       {-1, -1, -1, -1, -1},
       false},
      {"command-line stage", direct, false, threeGenres, categories, {0, -1, 0, 0, -1}, true},
      {"test play", testPlay, true, threeGenres, categories, {-1, -1, -1, -1, -1}, false},
      {"an old stage's short list", free, true, threeGenres, {1}, {0, -1, -1, -1, -1}, true},
  };
  for (const cRankingCase& c : cases) {
    cSystemData system = test::MakeSystemData();
    system.modeSettings[kPlayModeFree].rankingEnabled = c.rankingEnabled ? 1 : 0;
    system.modeSettings[kPlayModeFree].genreOn = c.modeGenres;
    cStageData stage;
    stage.rankingCategories = c.stageCategories;
    cGameProgress progress;
    const cStageEndResult result =
        StageEndBookKeeping(progress, {100, true, 20, 3000, 4, 5}, system, stage, c.play);
    EXPECT_EQ(result.rankingSlots, c.slots) << c.what;
    EXPECT_EQ(result.Qualifies(), c.qualifies) << c.what;
    EXPECT_EQ(result.rankingValues, (std::array<std::int32_t, 5>{100, 20, 3000, 4, 5})) << c.what;
  }
}

}  // namespace
}  // namespace vex
