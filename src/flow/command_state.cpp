#include "flow/command_state.h"

#include "core/numeric.h"
#include "flow/flow.h"

namespace vex {

namespace {

// Stored speeds are tenths of a dot per frame.
double PerSubStep(std::int64_t tenthsPerFrame, int subSteps) {
  return static_cast<double>(tenthsPerFrame) * 0.1 / subSteps;
}

}  // namespace

cCommandState::cCommandState(const cFlowCommand& command, const cRunScale& scale) {
  const std::int64_t clone = scale.cloneValue;
  // Tenths of a second: six frames each.
  time = ClampToInt((command.time + command.timePerClone * clone) * 6 * scale.subSteps);
  if (command.move) {
    const cEdMove& m = *command.move;
    direction = m.direction;
    speed = PerSubStep(m.speed + m.speedPerClone * clone, scale.subSteps);
    if (m.hasSpeed2) speed2 = PerSubStep(m.speed2, scale.subSteps);
  }
}

void cCommandState::Begin() {
  remaining = time;
  work = {};
}

}  // namespace vex
