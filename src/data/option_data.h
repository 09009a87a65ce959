#pragma once
// "user_data\\Option.dat": the player's options.
#include <cstdint>
#include <string>

#include "record/record.h"

namespace vex {

inline constexpr int kPaletteSets = 24;
inline constexpr int kMaxSeVolume = 10;
inline constexpr int kRankingModes = 4;

class cOptionData : public cRecord<cOptionData> {
 public:
  // Registration: modes 0 and 1 on request, 2 and 3 automatically; modes 1
  // and 3 use `rankingName`, 0 and 2 ask for a name.
  enum RankingMode { kManualAsk = 0, kManualFixed = 1, kAutoAsk = 2, kAutoFixed = 3 };

  std::int32_t paletteSet = 0;  // 0..23: the 8-bit mixing-table set
  std::int32_t musicOn = 1;
  std::int32_t seVolume = 7;  // volume step 0..10
  std::int32_t rankingMode = kManualAsk;
  std::string rankingName = "aaa";

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("paletteSet", paletteSet);
    v.Int32("musicOn", musicOn);
    v.Int32("seVolume", seVolume);
    v.Int32("rankingMode", rankingMode);
    v.String("rankingName", rankingName);
  }
  // Values that select tables are brought into range.
  void AfterLoad(const cReadContext& ctx) override;
};

}  // namespace vex
