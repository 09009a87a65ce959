#include "flow/flow_step.h"

#include <algorithm>
#include <cassert>

namespace vex {

StepResult TickCommand(const cFlowCommand& command, cCommandState& state, cExecContext& context) {
  // A stage clear has already asked the stage to end; only item lists stop on it.
  command.Kind().Run(command, state, context);
  ++state.work.ticks;
  if (state.remaining <= 1) {
    state.remaining = 0;
    return StepResult::Finished;
  }
  --state.remaining;
  return StepResult::Running;
}

StepResult StepFlow(const cFlow& flow, cFlowState& state, cExecContext& context) {
  assert(flow.commands.size() == state.commands.size());
  const int count = static_cast<int>(std::min(flow.commands.size(), state.commands.size()));
  if (count == 0) return StepResult::Finished;
  // Bounded by the list too: a concurrent last command moves `current` past it.
  for (int i = 0; i <= state.current && i < count; ++i) {
    cCommandState& s = state.commands[static_cast<std::size_t>(i)];
    if (s.done) continue;
    const cFlowCommand& c = flow.commands[static_cast<std::size_t>(i)];
    if (s.remaining == 0) s.Begin();
    const bool finished = TickCommand(c, s, context) == StepResult::Finished;
    if (finished) s.done = true;
    if (c.concurrent == 1) {
      if (i == state.current) ++state.current;
    } else if (finished) {
      if (i + 1 < count) ++state.current;
      break;
    }
  }
  if (state.commands[static_cast<std::size_t>(count - 1)].done) return StepResult::Finished;
  ++state.steps;
  return StepResult::Running;
}

}  // namespace vex
