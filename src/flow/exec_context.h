#pragma once
#include <cstdint>
#include <string>

namespace vex {

class cKeyHistory;

// What "ステージクリア" chose for after the stage.
struct cStageClearOrder {
  enum Kind : std::int32_t { kNextStage = 0, kByNumber = 1, kByPath = 2, kWorldClear = 3 };
  std::int32_t kind = kNextStage;
  std::int32_t stageNumber = 0;  // kByNumber: 1..99
  std::string stagePath;         // kByPath: the stage file as the author named it
  bool setMapPosition = false;
  std::int32_t mapX = 0, mapY = 0;
  bool setStart = false;
  std::int32_t startX = 0, startY = 0;
  std::int32_t facing = 0;  // 0 left, 1 right, 2 as the hero faces now
};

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
  // Ends the stage as cleared, with what comes after it.
  virtual void ClearStage(const cStageClearOrder& /*order*/) {}

 protected:
  cExecContext() = default;
  cExecContext(const cExecContext&) = default;
  cExecContext& operator=(const cExecContext&) = default;
};

}  // namespace vex
