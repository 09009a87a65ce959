#include "flow/command_state.h"

#include <initializer_list>

#include "core/numeric.h"
#include "core/state_hash.h"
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

void cCommandWork::AddToHash(cStateHasher& hash) const {
  hash.AddInt(ticks);
  hash.Add(std::uint64_t{begun} | std::uint64_t{jumpStarted} << 1 | std::uint64_t{facedRight} << 2 |
           static_cast<std::uint64_t>(static_cast<std::uint8_t>(facingRequest)) << 8);
  hash.AddInt(tickCount);
  hash.AddInt(angle);
  hash.AddInt(targetX);
  hash.AddInt(targetY);
  for (const double d : {vx, vy, angleX, angleY, aimX, aimY, sampleX, sampleY})
    hash.AddDouble(d);
}

void cCommandState::AddToHash(cStateHasher& hash) const {
  hash.AddBool(done);
  hash.AddInt(remaining);
  hash.AddDouble(speed);
  // Work is cleared when a command begins: only a running one's matters.
  if (remaining != 0)
    work.AddToHash(hash);
  else
    hash.AddInt(work.ticks);
}

}  // namespace vex
