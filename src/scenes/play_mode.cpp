/*
 * Sets the mode together with its ranking switch, normalised to 0 or 1.
 */
#include "scenes/play_mode.h"

#include "data/system_data.h"

namespace vex {

void SetPlayMode(cPlayState& play, const cSystemData& system, int mode) {
  play.mode = mode;
  play.rankingActive = system.ModeSettings(mode).rankingEnabled != 0 ? 1 : 0;
}

}  // namespace vex
