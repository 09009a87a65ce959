#pragma once
// "ターゲットの設定": which character a target slot is to hold.
#include <cstdint>
#include <span>

namespace vex {

class cChara;
class cStageWorld;

// The character chosen by the command's 16 parameters for `self`; kNoId when
// none qualifies.
std::int32_t ChooseTargetFor(std::span<const std::int32_t> params, const cChara& self,
                             const cStageWorld& world);

}  // namespace vex
