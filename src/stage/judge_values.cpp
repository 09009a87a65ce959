#include "stage/judge_values.h"

#include "core/report_log.h"
#include "data/stage_data.h"

namespace vex {

cJudgeValues cJudgeValues::FromStage(const cStageData& stage) {
  // A level of 0 or less would divide by zero and stop time.
  const std::int32_t level = stage.judgeLevel < 1 ? 1 : stage.judgeLevel;
  // Levels 11 to 19 are the fine levels: fewer sub-steps, a fixed speed cap.
  const bool coarse = level <= 10 || level >= 20;
  std::int32_t n = coarse ? level : level - 10;
  if (n > kMaxSubSteps) {
    Report("judge level %d asks for %d sub-steps a frame; %d are run", stage.judgeLevel, n,
           kMaxSubSteps);
    n = kMaxSubSteps;
  }
  cJudgeValues values;
  values.subSteps = n;
  values.maxSpeed = coarse ? 6.0 * n : 60.0;
  values.maxSpeedPerStep = values.maxSpeed / n;
  values.gravityPerStep = stage.gravity / (static_cast<double>(n) * n);
  values.airFrames = 8 * n;
  values.stepsPerTenth = 6 * n;
  return values;
}

std::int32_t StagePaceRate(const cStageData& stage) {
  return stage.frameRate > 0 ? stage.frameRate : 60;
}

std::vector<std::uint8_t> MakeProcessSchedule(std::int32_t subSteps, std::int32_t frequency) {
  const std::int64_t n = subSteps;
  const std::int64_t p = frequency;
  // With P >= N the marks k x N / P step by at most one from 0 to N - 1, so
  // every entry is marked (and the rule that adds the last entry when fewer
  // than P were marked changes nothing).
  if (p <= 0 || p >= n) return std::vector<std::uint8_t>(static_cast<std::size_t>(n), 1);
  std::vector<std::uint8_t> schedule(static_cast<std::size_t>(n), 0);
  for (std::int64_t k = 0; k < p; ++k)
    schedule[static_cast<std::size_t>(k * n / p)] = 1;
  return schedule;
}

}  // namespace vex
