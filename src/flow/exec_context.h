#pragma once
#include <cstdint>

namespace vex {

class cKeyHistory;

// The world as commands and conditions see it while they act for one object
// (the character whose flow runs, or whose appearance is tested). The stage
// runtime implements it, so the flow system never depends on the stage.
class cExecContext {
 public:
  virtual ~cExecContext() = default;

  // The simulation's random generator: a value between a and b inclusive, in
  // either order. Replays see every draw, so draws happen only where the rules
  // ask for one, in their order.
  virtual int RandomRange(int a, int b) = 0;

  // Common variables 0..1000 (the whole game's) and stage variables 0..999. A
  // number outside its table is reported as a bad access and variable 0 is used.
  virtual std::int32_t CommonVariable(int number) const = 0;
  virtual void SetCommonVariable(int number, std::int32_t value) = 0;
  virtual std::int32_t StageVariable(int number) const = 0;
  virtual void SetStageVariable(int number, std::int32_t value) = 0;

  // The player's input history that key conditions read; none outside play.
  virtual const cKeyHistory* PlayerKeys() const { return nullptr; }

 protected:
  cExecContext() = default;
  cExecContext(const cExecContext&) = default;
  cExecContext& operator=(const cExecContext&) = default;
};

}  // namespace vex
