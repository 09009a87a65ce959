#pragma once
#include <cstdint>
#include <span>

namespace vex {

class cFlowCommand;
class cStateHasher;
struct cMoveRules;

// What turns a command's stored times and speeds into sub-steps: the stage's
// sub-steps per frame, the clone value of the character running it, and the
// lengths of the animations its commands show (per entry of the animation
// table, in frames up to its first loop).
struct cRunScale {
  int subSteps = 1;
  int cloneValue = 0;
  std::span<const std::int32_t> animationFrames;
  // The stage's movement rules (gravity, switches) for the commands that
  // derive their speed or time at install; none in tests that need none.
  const cMoveRules* move = nullptr;
  bool hero = false;
};

// Values a command works with while it runs. Command families add theirs
// here; all of them start again from these initial values when the command
// begins.
struct cCommandWork {
  std::int32_t ticks = 0;    // times the operation has run since the command began
  bool jumpStarted = false;  // "ジャンプ": its jump has started

  // Movement commands.
  bool begun = false;                     // the first tick with something to move by has run
  std::int32_t tickCount = 0;             // 誘導移動: the ticks it aimed in
  double vx = 0, vy = 0;                  // the velocity it contributes, dots per sub-step
  std::int8_t facingRequest = 0;          // 0 keep, 1 face left, 2 face right
  bool facedRight = false;                // the facing seen at the previous tick (followFacing)
  std::int32_t angle = 0;                 // the resolved angle, degrees
  std::int32_t targetX = 0, targetY = 0;  // the resolved target offsets, dots
  double angleX = 0, angleY = 0;          // 円移動: phases, degrees
  double aimX = 0, aimY = 0;              // 誘導移動: the point aimed at
  double sampleX = 0, sampleY = 0;        // 誘導移動: the point to aim at next

  void AddToHash(cStateHasher& hash) const;
};

// The run state of one command of a running flow. Command kinds are shared by
// every command of their number, so whatever a command remembers lives here.
class cCommandState {
 public:
  bool done = false;           // finished in the flow's current run
  std::int32_t time = 0;       // sub-steps the command takes (it runs at least one)
  std::int32_t remaining = 0;  // sub-steps left; 0: not begun
  std::int8_t direction = 0;   // of the move record, when there is one
  double speed = 0;            // of the move record: dots per sub-step
  double speed2 = 0;           // of the move record, when it has one: dots per sub-step
  // Prepared at install and kept from run to run: 円移動's radius in dots and
  // start angle (before the turn of a mirrored circle), 誘導移動's delay in
  // sub-steps.
  double radius = 0;
  double startAngle = 0;
  cCommandWork work;

  cCommandState() = default;
  // Time and speeds fixed for `command` run at `scale`.
  cCommandState(const cFlowCommand& command, const cRunScale& scale);

  // Reached by its flow with nothing left to run: takes its whole time again.
  void Begin();

  // What play depends on: the work of a running command, and the speed a
  // jump may have changed.
  void AddToHash(cStateHasher& hash) const;
};

}  // namespace vex
