/*
 * Records and plays back the two key words of an attempt as separate run-length streams.
 * AppendFrame extends both streams by one frame per call, so recorded streams cover the same
 * number of frames even when their lists differ in length. NextFrame walks them with one cursor,
 * an index and a count of frames played for each stream.
 */
#include "input/replay_keys.h"

#include <climits>

#include "core/checked.h"
#include "core/report_log.h"

namespace vex {

namespace {

void AppendRun(std::vector<std::int16_t>& values, std::vector<std::int32_t>& runs,
               std::uint16_t word) {
  // The cast keeps all 16 bits; NextValue casts back, so words from 0x8000 up survive as negative
  // entries.
  const auto value = static_cast<std::int16_t>(word);
  // A run that has reached the int32 limit is continued by a new run of the
  // same value, so no frame is lost.
  if (!values.empty() && !runs.empty() && values.back() == value && runs.back() < INT32_MAX) {
    ++runs.back();
    return;
  }
  values.push_back(value);
  runs.push_back(1);
}

std::uint16_t NextValue(const std::vector<std::int16_t>& values,
                        const std::vector<std::int32_t>& runs, std::int32_t& index,
                        std::int32_t& count) {
  const auto word = static_cast<std::uint16_t>(CheckedAt(values, index));
  ++count;
  // A run of 3 gives its value on three calls, then the count returns to 0. The word is taken
  // before this test, so even a stored run of 0 plays for one frame.
  if (count >= CheckedAt(runs, index)) {
    count = 0;
    ++index;
  }
  return word;
}

}  // namespace

void cReplayKeys::Clear() {
  seed = 0;
  dirValues.clear();
  buttonValues.clear();
  dirRuns.clear();
  buttonRuns.clear();
}

std::string cReplayKeys::CheckStored() const {
  if (dirValues.size() != dirRuns.size())
    return FormatText("%zu direction values with %zu run lengths", dirValues.size(),
                      dirRuns.size());
  if (buttonValues.size() != buttonRuns.size())
    return FormatText("%zu button values with %zu run lengths", buttonValues.size(),
                      buttonRuns.size());
  return {};
}

void AppendFrame(cReplayKeys& keys, std::uint16_t dirWord, std::uint16_t buttonWord) {
  AppendRun(keys.dirValues, keys.dirRuns, dirWord);
  AppendRun(keys.buttonValues, keys.buttonRuns, buttonWord);
}

int NextFrame(const cReplayKeys& keys, cReplayCursor& cursor, std::uint16_t& dirWord,
              std::uint16_t& buttonWord) {
  // Both streams are tested before either moves, so at the end the cursor stays put and the call
  // keeps returning 1.
  if (cursor.dirIndex < 0 || cursor.buttonIndex < 0 ||
      static_cast<std::size_t>(cursor.dirIndex) >= keys.dirValues.size() ||
      static_cast<std::size_t>(cursor.buttonIndex) >= keys.buttonValues.size())
    return 1;
  dirWord = NextValue(keys.dirValues, keys.dirRuns, cursor.dirIndex, cursor.dirCount);
  buttonWord =
      NextValue(keys.buttonValues, keys.buttonRuns, cursor.buttonIndex, cursor.buttonCount);
  return 0;
}

}  // namespace vex
