#pragma once
// The conditions that read characters and the system: character variables,
// statuses, on/off statuses, states and distances.
#include <cstdint>

#include "flow/condition.h"

namespace vex {

class cChara;
class cStageWorld;

// Kinds 3 to 7 for `self` (the acting character, or the hero for items and
// blocks); other kinds are false.
bool EvaluateCharaCondition(const cCondition& condition, const cChara& self, cStageWorld& world);

// Character variable `number`; a number outside 0..9 is reported as a bad
// access and reads variable 0.
std::int32_t CharaVariable(const cChara& c, std::int64_t number);

}  // namespace vex
