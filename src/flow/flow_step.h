#pragma once
// Running a flow's commands, one step (one simulation sub-step) at a time.
#include <cstdint>

#include "flow/command_state.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/flow_state.h"

namespace vex {

enum class StepResult : std::int8_t { Running, Finished };

// One tick of a begun command: its operation runs once, then one sub-step of
// its time is used up. It has finished when at most one was left, so every
// command runs at least once.
StepResult TickCommand(const cFlowCommand& command, cCommandState& state, cExecContext& context);

// One step of a running flow (`state` is the run state of `flow`). Commands
// are begun when the step reaches them; a sequential command keeps the ones
// after it waiting until it finishes, while the one after a concurrent command
// begins in the same step. The flow has finished when its last command has.
// A flow operation on the flow itself stops the step at once. `trace`: each
// command that begins is told to the context. The flow's arrange list goes
// into the command that begins next, in the character's own copy of the flow.
StepResult StepFlow(cFlow& flow, cFlowState& state, cExecContext& context, bool trace = false);

}  // namespace vex
