/*
 * Sets up the run state of a flow and rewinds it: Start clears the done marks, while End zeroes
 * the remaining times, which is what makes StepFlow begin a command again.
 */
#include "flow/flow_state.h"

#include "flow/flow.h"

namespace vex {

cFlowState::cFlowState(const cFlow& flow, std::int32_t index, std::int32_t serial,
                       const cRunScale& scale)
    : index(index), serial(serial), scale(scale) {
  commands.reserve(flow.commands.size());
  for (const cFlowCommand& c : flow.commands) {
    commands.emplace_back(c, scale);
    c.Kind().Prepare(c, commands.back(), scale);
  }
  // Comes last because BuildTimeline reads the command times settled above.
  timeline = BuildTimeline(flow, commands, scale);
}

void cFlowState::Start() {
  running = true;
  current = 0;
  firstOpen = 0;
  steps = 0;
  startedThisFrame = true;
  messageOpen = false;
  for (cCommandState& c : commands)
    c.done = false;
}

void cFlowState::End() {
  if (!running) return;
  running = false;
  for (cCommandState& c : commands)
    c.remaining = 0;
}

}  // namespace vex
