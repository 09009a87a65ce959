#pragma once
#include <cstdint>
#include <string_view>

namespace vex {

// When a flow may start (cFlow::trigger).
enum class TriggerKind : std::int8_t {
  Always = 0,      // 常時: every sub-step, before the character acts
  Damaged = 1,     // lost HP to an attack or touch; partner = attacker
  Impacted = 2,    // received an impact; partner = attacker
  Dying = 3,       // only these flows run during the death step
  TouchChara = 4,  // partner = the character touched
  TouchBlockChara = 5,
  OnBlockChara = 6,
  HitByShot = 7,  // partner = the shot's owner
  TouchItem = 8,
  TouchBlock = 9,  // fired together with one of 10..15
  BlockLeftOrRight = 10,
  BlockLeft = 11,
  BlockRight = 12,
  BlockAboveOrBelow = 13,
  BlockAbove = 14,
  BlockBelow = 15,
  RiddenByHero = 16,      // partner = hero
  RiddenByChara = 17,     // partner = the rider
  AttackDamaged = 18,     // partner = victim; filtered by attack number
  AttackImpacted = 19,    // partner = victim; filtered by attack number
  AttackHit = 20,         // partner = victim; filtered by attack number
  BeforeStageStart = 21,  // once, while the stage is set up
  None = 22,              // never fired; started only by "フローの操作"
};

inline constexpr int kTriggerCount = 23;

// The name the author sees; empty for a value outside the table.
std::string_view TriggerName(int trigger);

}  // namespace vex
