#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vex {

// A local date and minute, as replay names carry it.
struct cCalendarTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
};

// The local time now.
cCalendarTime LocalCalendarTime();

// The game-progress values a replay name is built from.
struct cReplayNameSource {
  std::string stagePath;  // base path of the current stage, ending in '.'
  int suffixOn = 0;
  int suffixA = 0;
  int suffixB = 0;
};

// The proposed file name for saving a replay of the stage at `stagePath` (the
// progress's stage path wins when it is set), in stored form under
// user_data\rpl4\, stamped with `now`. Names for which `exists` is true get
// " (2)", " (3)", ... before the extension. Empty when there is no stage path.
std::string MakeReplayName(std::string_view stagePath, const cReplayNameSource& progress,
                           const cCalendarTime& now,
                           const std::function<bool(const std::string&)>& exists);

}  // namespace vex
