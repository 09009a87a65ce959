#pragma once
#include <cstdint>

#include "stage/chara.h"

namespace vex {

// Every character but the hero: placed on the map or summoned, possibly as
// several parts of one placement.
class cNpc final : public cChara {
 public:
  cNpc() { isNpc = 1; }

  // How many characters a placement of `type` makes (its parts).
  static std::int32_t PartCount(const cCharaData& type);
  // The top-left corner of the 32 x 32 cell of part `part` of a placement at
  // block (bx, by) of the stage. The parts stand in a row, mirrored on the
  // axes the type asks for when it faces right.
  static void PartCell(const cCharaData& type, std::int32_t bx, std::int32_t by, std::int32_t part,
                       double& cellLeft, double& cellTop);
  // Where part `part` stands from the first part's place, in dots.
  static void PartOffset(const cCharaData& type, std::int32_t part, double& dx, double& dy);
  // Which activity-range tests apply, from the type's range mode.
  void SetRangeTests();

  void Jump(const cJumpTick& tick) override;

 protected:
  std::int32_t BoundX(const cMoveEnv& env) override;
  std::int32_t BoundY(const cMoveEnv& env) override;
  bool DeadAfterAct() const override { return hp <= 0 || vanishFlag != 0; }
};

}  // namespace vex
