#include "flow/flow_step.h"

#include <algorithm>
#include <cassert>

#include "flow/arrange.h"
#include "flow/command_numbers.h"

namespace vex {

namespace {

// A message that waits for neither a key nor a time keeps its window open
// after it finishes, until the flow's next sequential command begins.
bool LeavesMessageOpen(const cFlowCommand& c) {
  return c.command == kCmdMessage && c.itemCatalog == kCharacterCatalog && c.params.size() > 15 &&
         c.params[15] == 0 && c.params[6] == 0;
}

}  // namespace

StepResult TickCommand(const cFlowCommand& command, cCommandState& state, cExecContext& context) {
  context.Acting().command = &state;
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

StepResult StepFlow(cFlow& flow, cFlowState& state, cExecContext& context, bool trace) {
  assert(flow.commands.size() == state.commands.size());
  const int count = static_cast<int>(std::min(flow.commands.size(), state.commands.size()));
  if (count == 0) return StepResult::Finished;
  state.abortStep = false;
  // Bounded by the list too: a concurrent last command moves `current` past it.
  // Done commands are skipped without a look: each state is a cache line of its own.
  for (int i = state.firstOpen; i <= state.current && i < count; ++i) {
    cCommandState& s = state.commands[static_cast<std::size_t>(i)];
    if (s.done) continue;
    cFlowCommand& c = flow.commands[static_cast<std::size_t>(i)];
    if (s.remaining == 0) {
      s.Begin();
      if (!state.arrangeList.empty() && !IsArrangeCommand(c)) {
        state.arranged = (state.arranged ^ static_cast<std::uint32_t>(i)) * 0x100000001b3ULL +
                         ApplyArrangeList(c, state.arrangeList, context);
        state.arrangeList.clear();
        // Its time and speeds were derived from the values before the change.
        s = cCommandState(c, state.scale);
        c.Kind().Prepare(c, s, state.scale);
        s.Begin();
      }
      if (c.concurrent != 1) state.messageOpen = state.messageOpen && LeavesMessageOpen(c);
      if (trace) context.TraceCommand(state.index, i, c.command);
    }
    const bool finished = TickCommand(c, s, context) == StepResult::Finished;
    // A flow operation on this flow may have ended or restarted it: its
    // commands are not this step's to touch any more.
    if (state.abortStep) return StepResult::Running;
    if (finished) s.done = true;
    if (c.concurrent == 1) {
      if (i == state.current) ++state.current;
    } else if (finished) {
      if (LeavesMessageOpen(c)) state.messageOpen = true;
      if (i + 1 < count) ++state.current;
      break;
    }
  }
  while (state.firstOpen < count && state.commands[static_cast<std::size_t>(state.firstOpen)].done)
    ++state.firstOpen;
  if (state.commands[static_cast<std::size_t>(count - 1)].done) return StepResult::Finished;
  ++state.steps;
  return StepResult::Running;
}

}  // namespace vex
