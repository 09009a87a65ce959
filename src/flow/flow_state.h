#pragma once
#include <cstdint>
#include <vector>

#include "flow/arrange.h"
#include "flow/command_state.h"
#include "flow/flow_timeline.h"

namespace vex {

class cFlow;

// The run state of one flow of one character. It does not point at its flow:
// the character's flow list can move when flows are added, so whoever steps
// the state passes the flow along with it (the one at `index`).
class cFlowState {
 public:
  std::int32_t index = 0;               // position of the flow in its character's list
  std::int32_t serial = 0;              // the character's count of states made before this one
  std::vector<cCommandState> commands;  // one per command of the flow
  bool running = false;                 // started and not ended
  std::int32_t current = 0;             // first command not reached yet
  std::int32_t firstOpen = 0;           // every command before it is done
  std::int32_t steps = 0;               // steps since the flow started
  bool startedThisFrame = false;
  bool latched = false;        // its conditions were met once (conditionLatch)
  bool paused = false;         // 一時停止
  bool stopped = false;        // 永久停止: never offered again
  bool deleteRequest = false;  // 削除, carried out after the act
  bool offered = false;        // offered a start in this frame
  bool abortStep = false;      // a flow operation stopped its step
  bool keyMatched = false;     // the last key check matched (key repeat)
  bool keyMemory = false;      // the keys were satisfied at the previous check
  bool messageOpen = false;    // its last sequential command left a message open
  std::int32_t inputDirection = 0;
  std::vector<cTimelineEntry> timeline;    // the animations its commands show
  std::vector<cArrangeEntry> arrangeList;  // "アレンジ" entries for the next command
  std::uint64_t arranged = 0;              // fingerprint of what they changed in the flow
  // How its commands' times and speeds are derived: again for an arranged command.
  cRunScale scale;

  cFlowState() = default;
  cFlowState(const cFlow& flow, std::int32_t index, std::int32_t serial, const cRunScale& scale);

  // The state's shares of starting and ending the flow (groups, key memory
  // and flows that run at once are the character's). A flow starts from its
  // first command with nothing done; once ended, every command it reaches
  // again begins afresh, even one that had not finished.
  void Start();
  void End();
};

}  // namespace vex
