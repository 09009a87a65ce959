#pragma once
// The book-keeping of a cleared stage: its values added to the run's totals,
// extra lives for the score steps crossed, and the ranking slots the result
// takes. Plain functions over the progress, so they run without a scene.
#include <array>
#include <cstdint>

#include "scenes/play_mode.h"

namespace vex {

class cGameProgress;
class cStageData;
class cSystemData;

inline constexpr int kRankingSlotCount = 5;
// Lives never grow past this by the score steps.
inline constexpr std::int32_t kMaxExtraLifeLives = 99;

// What the world reports when its stage ends.
struct cStageEndValues {
  std::int32_t stageScore = 0;
  bool timeLimitOn = false;
  std::int32_t timeLeft = 0;
  std::int32_t playTime = 0;  // hundredths of a second
  std::int32_t heroHP = 0;
  std::int32_t heroSP = 0;
};

// What the book-keeping gave: the lives the score steps added, and per
// ranking genre the place the result takes (-1 none) and the value it ranks with.
struct cStageEndResult {
  std::int32_t extraLives = 0;
  std::array<int, kRankingSlotCount> rankingSlots{-1, -1, -1, -1, -1};
  std::array<std::int32_t, kRankingSlotCount> rankingValues{};
  bool Qualifies() const;
};

// Adds the stage's values to the progress's totals (each kept inside int32),
// gives a life for every multiple of the extra-life step the total score
// crosses (not with infinite lives, at most kMaxExtraLifeLives) and fills the
// ranking slots from the genres both the mode and the stage record.
cStageEndResult StageEndBookKeeping(cGameProgress& progress, const cStageEndValues& values,
                                    const cSystemData& system, const cStageData& stage,
                                    const cPlayContext& play);

}  // namespace vex
