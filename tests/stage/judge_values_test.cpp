/*
 * Checks how a stage's settings become the timing of a frame: the judge level gives a number of
 * sub-steps, from which the speed limits, the gravity and the step counts follow. The table tests
 * convert one stage record or pair of numbers per row and compare the result exactly. The log test
 * needs the report log created before it converts a stage, because it reads the file back.
 */
#include "stage/judge_values.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/report_log.h"
#include "data/stage_data.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

struct cLevelCase {
  std::int32_t level;
  std::int32_t subSteps;
  double maxSpeed;
  double maxSpeedPerStep;
};

// The stage record holds levels as the authoring tool wrote them; the set-up
// repairs those that would stop time or hang a frame.
TEST(JudgeValues, FollowTheLevelCode) {
  // Levels 1 to 10 are the number of sub-steps, at 6 dots each. Levels 11 to 19 run level - 10
  // sub-steps that share 60 dots: 15 gives 5 steps of 12. From 20 on it is 20 steps of 6, and zero
  // or less gives one step.
  const std::vector<cLevelCase> cases = {
      {0, 1, 6, 6},     {-3, 1, 6, 6},    {1, 1, 6, 6},      {5, 5, 30, 6},
      {10, 10, 60, 6},  {11, 1, 60, 60},  {15, 5, 60, 12},   {19, 9, 60, 60.0 / 9},
      {20, 20, 120, 6}, {25, 20, 120, 6}, {100, 20, 120, 6},
  };
  for (const cLevelCase& c : cases) {
    cStageData stage;
    stage.judgeLevel = c.level;
    stage.gravity = 2.0;
    const cJudgeValues values = cJudgeValues::FromStage(stage);
    const double n = c.subSteps;
    EXPECT_EQ(values.subSteps, c.subSteps) << "level " << c.level;
    EXPECT_DOUBLE_EQ(values.maxSpeed, c.maxSpeed) << "level " << c.level;
    EXPECT_DOUBLE_EQ(values.maxSpeedPerStep, c.maxSpeedPerStep) << "level " << c.level;
    // Divided twice, since speed is per step and also grows per step: with n = 5 each step adds
    // 0.08, so after five steps it is 0.4 a step, or 2 a frame.
    EXPECT_DOUBLE_EQ(values.gravityPerStep, 2.0 / (n * n)) << "level " << c.level;
    EXPECT_EQ(values.airFrames, 8 * c.subSteps) << "level " << c.level;
    EXPECT_EQ(values.stepsPerTenth, 6 * c.subSteps) << "level " << c.level;
  }
}

TEST(JudgeValues, ACappedLevelIsLogged) {
  test::cTempDir dir;
  ASSERT_TRUE(CreateReportLog(dir / "Report_Game.txt"));
  // Opens the file anew at each call, so it returns all that has been written so far.
  const auto log = [&dir] {
    std::ifstream in(dir / "Report_Game.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  cStageData stage;
  stage.judgeLevel = 20;
  cJudgeValues::FromStage(stage);
  EXPECT_EQ(log(), "");
  stage.judgeLevel = 25;
  cJudgeValues::FromStage(stage);
  EXPECT_EQ(log(), "judge level 25 asks for 25 sub-steps a frame; 20 are run\n");
}

TEST(JudgeValues, PaceRateIsTheStageFrameRateOrSixty) {
  cStageData stage;
  for (const auto& [frameRate, pace] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {30, 30}, {120, 120}, {0, 60}, {-5, 60}}) {
    stage.frameRate = frameRate;
    EXPECT_EQ(StagePaceRate(stage), pace) << "frame rate " << frameRate;
  }
}

struct cScheduleCase {
  std::int32_t subSteps;
  std::int32_t frequency;
  std::vector<std::uint8_t> schedule;
};

// Mark k falls on sub-step k * N / P, rounded down: N 10 and P 4 give 0, 2, 5 and 7. The first
// sub-step is marked in every case.
TEST(JudgeValues, ProcessScheduleSpreadsTheMarkedSubSteps) {
  const std::vector<cScheduleCase> cases = {
      {1, 0, {1}},
      {4, 0, {1, 1, 1, 1}},
      {4, -2, {1, 1, 1, 1}},  // no frequency stored: every sub-step
      {3, 5, {1, 1, 1}},      // more than there are: every sub-step
      {4, 4, {1, 1, 1, 1}},
      {5, 1, {1, 0, 0, 0, 0}},
      {10, 3, {1, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
      {10, 4, {1, 0, 1, 0, 0, 1, 0, 1, 0, 0}},
      {20, 7, {1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
  };
  for (const cScheduleCase& c : cases)
    EXPECT_EQ(MakeProcessSchedule(c.subSteps, c.frequency), c.schedule)
        << "N " << c.subSteps << ", P " << c.frequency;
}

}  // namespace
}  // namespace vex
