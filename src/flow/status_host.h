#pragma once
// What the status, vanish and flow-change commands change in the world,
// beyond what programs of "コードの実行" read and write.
#include <cstdint>
#include <vector>

#include "flow/arrange.h"
#include "flow/code_host.h"

namespace vex {

class cFlowCommand;

// "ステータスの操作2" states of a character.
enum CharaState : std::int32_t {
  kStateVanish = 0,
  kStateTransparent = 1,
  kStateFixedDirection = 2,
  kStateFlying = 3,
  kStateInvincible = 4,
  kStateSize = 5,
  kStateScrollSync = 6,
};

// "消滅": what vanishes.
enum VanishWhat : std::int32_t {
  kVanishCharas = 0,
  kVanishShots = 1,
  kVanishDescendants = 2,
  kVanishOwnShots = 3,
  kVanishDescendantsAndAllShots = 4,
  kVanishDescendantsAndTheirShots = 5,
};

class cStatusHost : public cCodeHost {
 public:
  // Character variables 0..9 of an existing character; a number outside them
  // is reported as a bad access and variable 0 is used.
  virtual std::int32_t CharaVariable(std::int32_t chara, int number) const = 0;
  virtual void SetCharaVariable(std::int32_t chara, int number, std::int32_t value) = 0;
  // 無敵 is on.
  virtual bool Invincible(std::int32_t chara) const = 0;
  // HP (or SP) += amount within 0..maximum, invincibility aside; `gauge`
  // animates the change.
  virtual void ChangeGauge(std::int32_t chara, bool sp, std::int64_t amount, bool gauge) = 0;

  // Switches the auto-scroll of an axis (0 horizontal, 1 vertical).
  virtual void SetAutoScrollSwitch(int axis, bool on) = 0;
  // A state of a character; `self` is the acting character. `extra` are the
  // values that go with 飛行.
  virtual void SetCharaState(std::int32_t chara, std::int32_t state, std::int32_t value,
                             std::int32_t extra1, std::int32_t extra2, std::int32_t self) = 0;
  // "消滅" for the acting character `self`.
  virtual void Vanish(std::int32_t what, std::int32_t force, bool everywhere,
                      std::int32_t self) = 0;
  // "フローの変更" on the hero: at once, or at the end of its act while its
  // flows step.
  virtual void ChangeHeroFlows(const cFlowCommand& command) = 0;
  // The "アレンジ" entries item commands made for the next item command.
  virtual std::vector<cArrangeEntry>& ItemArrangeList() = 0;
};

}  // namespace vex
