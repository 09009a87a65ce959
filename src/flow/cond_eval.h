#pragma once
// Evaluation of conditions and condition lists for the object the context
// acts for.
#include <cstdint>
#include <span>

#include "flow/cond_list.h"
#include "flow/condition.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/flow_state.h"

namespace vex {

// cCondition::compare applied to a left and a right value: 0 equal, 1 not
// equal, 2 at least, 3 at most, 4 above, 5 below, 6 a multiple of right (any
// value is a multiple of 0), 7 not a multiple (never of 0). Others are false.
bool CompareValues(int compare, std::int32_t left, std::int32_t right);

bool EvaluateCondition(const cCondition& condition, cExecContext& context);

// Mode 0: every condition holds, 1: at least one; the evaluation stops as soon
// as the answer is known. An empty list holds only in mode 0; other modes
// never hold.
bool EvaluateConditionList(std::span<const cCondition> conditions, int mode, cExecContext& context);

// A command's gate: a disabled list lets the command act.
bool EvaluateCondList(const cCondList& list, cExecContext& context);

// Whether `flow` may start: no conditions, conditions met now, or, for a
// latching flow, conditions met once before (remembered in `state`).
bool CheckFlowConditions(const cFlow& flow, cFlowState& state, cExecContext& context);

}  // namespace vex
