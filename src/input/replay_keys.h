#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "record/record.h"

namespace vex {

// The input of one attempt: the random seed and the two key words of player 0,
// each run-length encoded on its own (so the two lists may differ in length).
class cReplayKeys : public cRecord<cReplayKeys> {
 public:
  // Empties the four lists and zeroes the seed.
  void Clear();
  // No frame recorded.
  bool Empty() const { return dirValues.empty(); }

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("seed", seed);
    v.Int16List("dirValues", dirValues);
    v.Int16List("buttonValues", buttonValues);
    v.Int32List("dirRuns", dirRuns);
    v.Int32List("buttonRuns", buttonRuns);
  }
  // A stream whose values and run lengths differ in count cannot be played.
  std::string CheckStored() const override;

  std::int32_t seed = 0;
  std::vector<std::int16_t> dirValues;
  std::vector<std::int16_t> buttonValues;
  std::vector<std::int32_t> dirRuns;
  std::vector<std::int32_t> buttonRuns;
};

// Where playback stands; all zero when it starts.
struct cReplayCursor {
  std::int32_t dirIndex = 0;
  std::int32_t dirCount = 0;
  std::int32_t buttonIndex = 0;
  std::int32_t buttonCount = 0;
};

// Records one frame's words.
void AppendFrame(cReplayKeys& keys, std::uint16_t dirWord, std::uint16_t buttonWord);
// Plays one frame back: 1 when either stream has run out (the words are left
// as they are), else 0.
int NextFrame(const cReplayKeys& keys, cReplayCursor& cursor, std::uint16_t& dirWord,
              std::uint16_t& buttonWord);

}  // namespace vex
