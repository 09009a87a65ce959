#pragma once
#include <cstdint>
#include <vector>

namespace vex {

class cStageData;

// Most sub-steps a frame runs: a larger stored level would make every frame
// cost more than play can afford.
inline constexpr std::int32_t kMaxSubSteps = 20;

// The values derived from the stage's hit-judgement level when a stage is set
// up. Every per-frame speed, gravity and time of the simulation is scaled by
// them, so that a frame covers the same distance whatever the level.
struct cJudgeValues {
  std::int32_t subSteps = 1;  // N: sub-steps per frame
  double maxSpeed = 6;        // dots per frame
  double maxSpeedPerStep = 6;
  double gravityPerStep = 0;       // dots per sub-step squared
  std::int32_t airFrames = 8;      // 8 x N: sub-steps before a walker is airborne
  std::int32_t stepsPerTenth = 6;  // 6 x N: sub-steps in a tenth of a second

  static cJudgeValues FromStage(const cStageData& stage);
};

// The rate the play frames are paced at, in frames per second.
std::int32_t StagePaceRate(const cStageData& stage);

// One flag per sub-step of a frame: whether shots are tested against
// characters in that sub-step. `frequency` is the stage's processing frequency
// (how many sub-steps of a frame test them; 0 or less: every one).
std::vector<std::uint8_t> MakeProcessSchedule(std::int32_t subSteps, std::int32_t frequency);

}  // namespace vex
