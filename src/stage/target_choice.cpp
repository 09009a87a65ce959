#include "stage/target_choice.h"

#include "stage/stage_world.h"

namespace vex {

// Filled in by the target search.
std::int32_t ChooseTargetFor(std::span<const std::int32_t>, const cChara&, const cStageWorld&) {
  return kNoId;
}

}  // namespace vex
