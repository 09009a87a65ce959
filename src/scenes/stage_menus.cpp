/*
 * Builds the stage's pause and retry menus from consecutive system texts, then disables the pause
 * entries the play mode withholds. An entry's number is its offset from the first text, so the
 * PauseEntry values must follow the order of the texts.
 */
#include "scenes/stage_menus.h"

#include "data/game_progress.h"
#include "data/system_data.h"
#include "scenes/play_mode.h"

namespace vex {

namespace {

constexpr int kPauseFirstText = 19;
constexpr int kPauseEntries = 4;
constexpr int kRetryFirstText = 23;
constexpr int kRetryEntries = 2;

cCmd MenuOfTexts(const cSystemData& system, int first, int count) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i)
    texts.push_back(system.SystemText(first + i));
  return cCmd(std::move(texts));
}

// Stage numbers count from 1 here; stage 0 or one beyond the records counts as not cleared.
bool ChallengeCleared(const cGameProgress& progress) {
  const int index = progress.stageNo - 1;
  return index >= 0 && static_cast<std::size_t>(index) < progress.challengeRecords.size() &&
         progress.challengeRecords[static_cast<std::size_t>(index)].cleared != 0;
}

}  // namespace

cCmd MakePauseMenu(const cSystemData& system, const cGameProgress& progress, int mode) {
  cCmd menu = MenuOfTexts(system, kPauseFirstText, kPauseEntries);
  switch (mode) {
    case kPlayModeStory: {
      const bool clearedBefore = progress.MapFlag(progress.stageNo);
      // With retry off and give-up on, cursor position 2 means entry 3, so a choice has to be read
      // through GetCmdNum.
      menu.Enable(kPauseRetry, system.storyRetryCleared != 0 && clearedBefore);
      menu.Enable(kPauseGiveUp, system.storyGiveUpCleared != 0 && clearedBefore);
      break;
    }
    case kPlayModeChallenge:
      menu.Enable(kPauseRetry, system.challengeRetryCleared != 0 && ChallengeCleared(progress));
      menu.Enable(kPauseGiveUp, false);
      break;
    default:
      menu.Enable(kPauseGiveUp, false);
      break;
  }
  return menu;
}

cCmd MakeRetryMenu(const cSystemData& system) {
  return MenuOfTexts(system, kRetryFirstText, kRetryEntries);
}

}  // namespace vex
