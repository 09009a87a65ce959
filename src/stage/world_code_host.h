#pragma once
// The stage world as programs of "コードの実行" and the status commands see it.
#include <cstdint>
#include <vector>

#include "flow/flow.h"
#include "flow/status_host.h"

namespace vex {

class cChara;
class cStageWorld;
class cStateHasher;

class cWorldCodeHost final : public cStatusHost {
 public:
  explicit cWorldCodeHost(cStageWorld& world) : world(world) {}

  std::int32_t Hero() const override;
  std::int32_t Target(std::int32_t chara, int slot) const override;
  std::int32_t CommonVariable(int number) const override;
  void SetCommonVariable(int number, std::int32_t value) override;
  std::int32_t StageVariable(int number) const override;
  void SetStageVariable(int number, std::int32_t value) override;
  std::int32_t Status(std::int32_t chara, CodeStatus status) const override;
  void SetStatus(std::int32_t chara, CodeStatus status, std::int32_t value) override;
  std::int32_t System(CodeSystem value) const override;
  void SetSystem(CodeSystem value, std::int32_t v) override;
  int RandomRange(int a, int b) override;
  void RequestHpCheck() override;
  void StartGauges(std::int32_t chara, std::int32_t hpChange, std::int32_t spChange) override;
  bool ShortReduce() const override;

  std::int32_t CharaVariable(std::int32_t chara, int number) const override;
  void SetCharaVariable(std::int32_t chara, int number, std::int32_t value) override;
  bool Invincible(std::int32_t chara) const override;
  void ChangeGauge(std::int32_t chara, bool sp, std::int64_t amount, bool gauge) override;
  void SetAutoScrollSwitch(int axis, bool on) override;
  void SetCharaState(std::int32_t chara, std::int32_t state, std::int32_t value,
                     std::int32_t extra1, std::int32_t extra2, std::int32_t self) override;
  void Vanish(std::int32_t what, std::int32_t force, bool everywhere, std::int32_t self) override;
  void ChangeHeroFlows(const cFlowCommand& command) override;
  std::vector<cArrangeEntry>& ItemArrangeList() override { return itemArrangeList; }

  // The end of the hero's act: the flow changes it put off.
  void RunPendingFlowChanges();
  // A new attempt starts with none put off.
  void Reset() {
    pendingFlowChanges.clear();
    itemArrangeList.clear();
  }
  void AddToHash(cStateHasher& hash) const;

 private:
  cChara* Find(std::int32_t id);
  const cChara* Find(std::int32_t id) const;
  // A placed or summoned character is removed after its act; the hero dies.
  void VanishChara(cChara& c, std::int32_t self);
  // The shots `owner` made leave play.
  void RemoveShotsOf(std::int32_t owner);
  // Characters whose chain of parents leads to `self`.
  bool DescendsFrom(const cChara& c, std::int32_t self) const;
  void ApplyFlowChange(const cFlowCommand& command);

  cStageWorld& world;
  std::vector<cFlowCommand> pendingFlowChanges;
  std::vector<cArrangeEntry> itemArrangeList;
};

}  // namespace vex
