#pragma once
// The animations a flow's commands show, placed on the flow's steps so that
// each is already playing when its command begins.
#include <cstdint>
#include <span>
#include <vector>

#include "flow/command_state.h"

namespace vex {

class cFlow;

// One animation of a flow's timeline.
struct cTimelineEntry {
  std::int32_t start = 0;      // the flow's step at which it starts
  std::int32_t animation = 0;  // entry of the animation table
  std::int32_t offset = 0;     // sub-steps of its lead-in cut off at the flow's start
  std::int32_t length = 0;     // sub-steps it plays: the rest of its lead-in and its command
  std::int32_t leadIn = 0;     // the animation's own length in sub-steps
  std::int8_t kind = 1;        // 0 for a sword or a jump, 1 otherwise
  friend bool operator==(const cTimelineEntry&, const cTimelineEntry&) = default;
};

// The entries of `flow`, whose commands run with `commands` (their times in
// sub-steps); `scale` gives the animations' lengths.
std::vector<cTimelineEntry> BuildTimeline(const cFlow& flow,
                                          std::span<const cCommandState> commands,
                                          const cRunScale& scale);

}  // namespace vex
