#pragma once
// The code language evaluated the slow way: the text itself is rewritten by
// substitution and then split and reduced, restarting from the left after
// every reduction. The compiled evaluator must agree with it in every value,
// write and message.
#include <cstdint>
#include <string_view>

#include "flow/code_eval.h"

namespace vex::test {

cCodeOutcome ReferenceEvaluateCode(std::string_view text, std::int32_t self, cCodeHost& host);

}  // namespace vex::test
