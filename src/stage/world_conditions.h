#pragma once
// The conditions that read characters and the system: character variables,
// statuses, on/off statuses, states and distances.
#include "flow/condition.h"

namespace vex {

class cChara;
class cStageWorld;

// Kinds 3 to 7 for `self` (the acting character, or the hero for items and
// blocks); other kinds are false.
bool EvaluateCharaCondition(const cCondition& condition, const cChara& self, cStageWorld& world);

}  // namespace vex
