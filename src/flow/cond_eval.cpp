/*
 * Decides whether conditions hold, from a single comparison up to the question of whether a flow
 * may start. Variable conditions are read through the context and compared here, while those on
 * characters and distances are handed to the context whole. Lists combine the single answers by
 * mode, and both the command gate and the flow check rest on them. The only state written is the
 * latch in the flow's state.
 */
#include "flow/cond_eval.h"

namespace vex {

namespace {

// Kinds 3 to 7 are treated as one range, so the numbers between the last two names also go to
// EvaluateWorldCondition.
enum ConditionKindNo : int {
  kCondCommonVariable = 1,
  kCondStageVariable = 2,
  kCondCharaVariable = 3,
  kCondDistance = 7,
};

}  // namespace

bool CompareValues(int compare, std::int32_t left, std::int32_t right) {
  // In 64 bits: the magnitude of the smallest int32 does not fit in 32.
  const std::int64_t magnitude = left < 0 ? -static_cast<std::int64_t>(left) : left;
  switch (compare) {
    case 0:
      return left == right;
    case 1:
      return left != right;
    case 2:
      return left >= right;
    case 3:
      return left <= right;
    case 4:
      return left > right;
    case 5:
      return left < right;
    case 6:
      // The zero test must come first, since % by 0 is undefined.
      return right == 0 || magnitude % right == 0;
    case 7:
      return right != 0 && magnitude % right != 0;
    default:
      return false;
  }
}

bool EvaluateCondition(const cCondition& condition, cExecContext& context) {
  switch (condition.kind) {
    case kCondCommonVariable:
      return CompareValues(condition.compare, context.CommonVariable(condition.index),
                           condition.operand);
    case kCondStageVariable:
      return CompareValues(condition.compare, context.StageVariable(condition.index),
                           condition.operand);
    default:
      if (condition.kind >= kCondCharaVariable && condition.kind <= kCondDistance)
        return context.EvaluateWorldCondition(condition);
      return false;
  }
}

bool EvaluateConditionList(std::span<const cCondition> conditions, int mode,
                           cExecContext& context) {
  if (mode == 0) {
    for (const cCondition& c : conditions)
      if (!EvaluateCondition(c, context)) return false;
    return true;
  }
  if (mode == 1) {
    for (const cCondition& c : conditions)
      if (EvaluateCondition(c, context)) return true;
  }
  return false;
}

bool EvaluateCondList(const cCondList& list, cExecContext& context) {
  return !list.enabled || EvaluateConditionList(list.conditions, list.mode, context);
}

bool CheckFlowConditions(const cFlow& flow, cFlowState& state, cExecContext& context) {
  if (flow.conditions.empty()) return true;
  // The latch is set after any success but consulted only for latching flows; others are evaluated
  // afresh each time.
  if (flow.conditionLatch && state.latched) return true;
  if (!EvaluateConditionList(flow.conditions, flow.conditionMode, context)) return false;
  state.latched = true;
  return true;
}

}  // namespace vex
