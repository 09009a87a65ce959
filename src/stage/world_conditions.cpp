#include "stage/world_conditions.h"

#include "stage/stage_world.h"

namespace vex {

// Filled in by the character conditions.
bool EvaluateCharaCondition(const cCondition&, const cChara&, cStageWorld&) {
  return false;
}

}  // namespace vex
