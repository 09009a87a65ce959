/*
 * Forces the loaded palette set, volume and ranking mode into range: a paletteSet of 30 becomes
 * 23.
 */
#include "data/option_data.h"

#include <algorithm>

namespace vex {

void cOptionData::AfterLoad(const cReadContext&) {
  paletteSet = std::clamp(paletteSet, 0, kPaletteSets - 1);
  seVolume = std::clamp(seVolume, 0, kMaxSeVolume);
  rankingMode = std::clamp(rankingMode, 0, kRankingModes - 1);
}

}  // namespace vex
