#pragma once
#include "scenes/cmd_menu.h"

namespace vex {

class cGameProgress;
class cSystemData;

// Entries of the stage's pause menu (system texts 19 to 22).
enum PauseEntry : int {
  kPauseQuit = 0,    // to the title menu
  kPauseResume = 1,  // back to play
  kPauseRetry = 2,   // the stage again from its start
  kPauseGiveUp = 3,  // back to the world map
};
// Entries of the retry menu after a miss (system texts 23 and 24).
enum RetryEntry : int {
  kRetryAgain = 0,
  kRetryGiveUp = 1,
};

// The pause menu with the entries the play mode offers: the story offers
// retry and give-up only for a stage cleared before (each when its project
// switch is on), the challenge retry only for a cleared challenge and never
// give-up, free play and replays never give-up.
cCmd MakePauseMenu(const cSystemData& system, const cGameProgress& progress, int mode);
cCmd MakeRetryMenu(const cSystemData& system);

}  // namespace vex
