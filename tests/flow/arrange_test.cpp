// "アレンジ" entries applied to the command that begins next.
#include "flow/arrange.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/checked.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/flow_state.h"
#include "flow/flow_step.h"
#include "flow/item_commands.h"
#include "flow/status_host.h"
#include "flow/status_math.h"

namespace vex {
namespace {

class cVariables final : public cExecContext {
 public:
  // Indexes run from 0 to 1000 here but only to 999 in the stage table, a difference the tests
  // below rely on at the upper edge.
  std::vector<std::int32_t> common = std::vector<std::int32_t>(1001);
  std::vector<std::int32_t> stage = std::vector<std::int32_t>(1000);

  // Returns the lower bound, so a random operand would give the same result on each run.
  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int n) const override { return CheckedAt(common, n); }
  void SetCommonVariable(int n, std::int32_t v) override { CheckedAt(common, n) = v; }
  std::int32_t StageVariable(int n) const override { return CheckedAt(stage, n); }
  void SetStageVariable(int n, std::int32_t v) override { CheckedAt(stage, n) = v; }
};

// A shot close to its range limit of 64, so that a small addition is enough to reach the bound.
// The shot record is optional and has to be created before its fields are set.
cFlowCommand Shot() {
  cFlowCommand c;
  c.command = kCmdShot;
  c.shot.emplace();
  c.shot->range = 62;
  c.shot->count = 3;
  return c;
}

TEST(Arrange, ShotParametersChangeWithinTheirBounds) {
  cVariables context;
  cFlowCommand shot = Shot();
  // An entry holds the command, the parameter number, the operator, the operand's source and its
  // value. Source 3 takes the value as a plain number, 0 reads a common variable and 1 a stage
  // variable. Here 62 + 5 = 67 is cut to 64.
  const cArrangeEntry longer{kCmdShot, 22, kOpAdd, 3, 5};
  // The result is nonzero when an entry took effect; the next test expects 0 from a list where
  // none did.
  EXPECT_NE(ApplyArrangeList(shot, std::vector{longer}, context), 0u);
  EXPECT_EQ(shot.shot->range, 64);  // 飛距離 stops at 64 half blocks
  // Each entry in order; a count never falls below 1.
  const std::vector<cArrangeEntry> list{{kCmdShot, 5, kOpMultiply, 3, 10},
                                        {kCmdShot, 5, kOpSubtract, 3, 1000}};
  // The subtraction works on what the multiplication left, and 1000 is more than enough to push
  // the count below its minimum of 1.
  ApplyArrangeList(shot, list, context);
  EXPECT_EQ(shot.shot->count, 1);
}

TEST(Arrange, EntriesThatDoNotFitLeaveTheCommandAlone) {
  cVariables context;
  // Nonzero on purpose: if variable 0 were accepted as an operand, the addition would move the
  // range away from 62.
  context.common[0] = 50;
  context.stage[999] = 50;
  // Each entry fails for one reason. The fourth reads stage variable 1000, one past the end of a
  // table that stops at 999.
  const std::vector<cArrangeEntry> list{
      {kCmdSword, 22, kOpAdd, 3, 5},  // another command
      {kCmdShot, 29, kOpAdd, 3, 5},   // no such parameter
      {kCmdShot, 22, kOpAdd, 0, 0},   // common variable 0 is not an operand
      {kCmdShot, 22, kOpAdd, 1, 1000}, {kCmdShot, 22, kOpAdd, 4, 1},  // unknown source
      {kCmdShot, 22, 9, 3, 1},                                        // unknown operator
  };
  cFlowCommand shot = Shot();
  EXPECT_EQ(ApplyArrangeList(shot, list, context), 0u);
  EXPECT_EQ(shot.shot->range, 62);
  // Stage variable 999 is inside its table.
  ApplyArrangeList(shot, std::vector<cArrangeEntry>{{kCmdShot, 22, kOpSet, 1, 999}}, context);
  // Index 999 is the last valid one, so its 50 replaces the 62 and shows that the entry before was
  // refused for its index, not for its source.
  EXPECT_EQ(shot.shot->range, 50);
}

TEST(Arrange, ParamsMovesAndItemNumbering) {
  cVariables context;
  // Read through source 0 by the vanish entry: 2 + 9 = 11, which is cut to 7.
  context.common[4] = 9;
  cFlowCommand vanish;
  vanish.command = kCmdVanish;
  vanish.params = {0, 2, 1};
  ApplyArrangeList(vanish, std::vector<cArrangeEntry>{{kCmdVanish, 0, kOpAdd, 0, 4}}, context);
  // An entry's parameter number is not an index into params: number 0 of this command changes
  // params[1].
  EXPECT_EQ(vanish.params[1], 7);  // 対象勢力 0..7

  cFlowCommand move;
  move.command = kCmdHomingMove;
  move.move.emplace();
  ApplyArrangeList(move, std::vector<cArrangeEntry>{{kCmdHomingMove, 0, kOpSet, 3, 30}}, context);
  // For this command parameter 0 is the move record's extra value, and the requested 30 is cut to
  // 10.
  EXPECT_EQ(move.move->extra, 10);

  // An item command is compared by its character number.
  cFlowCommand clear;
  // The same number means different commands in the two catalogs, so this flag has to accompany
  // the item numbering.
  clear.itemCatalog = kItemCatalog;
  clear.command = ItemCommandOf(kCmdStageClear);
  clear.params = {1, 5, 0, 0, 0, 0, 0, 0, 0};
  ApplyArrangeList(clear, std::vector<cArrangeEntry>{{kCmdStageClear, 0, kOpAdd, 3, 200}}, context);
  // The entry names kCmdStageClear although the command holds its item number. 5 + 200 = 205 is
  // cut to 99.
  EXPECT_EQ(clear.params[1], 99);
  EXPECT_FALSE(IsArrangeCommand(clear));
  // The check for an arrange command has to go through the item numbering as well.
  clear.command = ItemCommandOf(kCmdArrange);
  EXPECT_TRUE(IsArrangeCommand(clear));
}

// A command's time and speeds are derived when its flow is installed; an
// arranged command derives them again from its new values when it begins.
TEST(Arrange, AnArrangedHomingTakesItsNewDelay) {
  // Arranging only the stored value would not be enough, as the running command uses a derived
  // copy. The delay of 1 is first installed as 1 * 3 = 3 sub-steps, and after the entry sets it to
  // 4 the state must hold 12.
  cVariables context;
  cFlow flow;
  flow.trigger = 0;
  cFlowCommand homing;
  homing.command = kCmdHomingMove;
  homing.move.emplace();
  homing.move->extra = 1;
  flow.commands.push_back(homing);
  constexpr int kSubSteps = 3;
  cRunScale scale;
  scale.subSteps = kSubSteps;
  cFlowState state(flow, 0, 0, scale);
  EXPECT_EQ(state.commands[0].radius, 1 * kSubSteps);
  // Placed on the state after construction, so the value derived at installation is already there
  // and has to be replaced when the command begins.
  state.arrangeList = {{kCmdHomingMove, 0, kOpSet, 3, 4}};
  state.Start();
  StepFlow(flow, state, context, false);
  // A flow's own command is changed in place, unlike an item list, which the last test requires to
  // stay as it was.
  EXPECT_EQ(flow.commands[0].move->extra, 4);
  EXPECT_EQ(state.commands[0].radius, 4 * kSubSteps);
}

// A taker of items whose world keeps only the item arrange list and the
// stage number the last clear chose.
class cItemTaker final : public cExecContext, public cItemCommandHost, public cStatusHost {
 public:
  // cExecContext
  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int) const override { return 0; }
  void SetCommonVariable(int, std::int32_t) override {}
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
  // Keeps the stage number of each clear in order, so that two runs can be compared.
  void ClearStage(const cStageClearOrder& order) override { cleared.push_back(order.stageNumber); }
  // One object plays all three roles: a command that asks the context for a host gets back this
  // same taker and so the same arrange list.
  cStatusHost* StatusHost() override { return this; }
  cItemCommandHost* ItemHost() override { return this; }
  // cItemCommandHost
  std::int32_t TakerId() const override { return 1; }
  std::int32_t TakerHP() const override { return 1; }
  const std::vector<cFlowCommand>* PaletteItemCommands(std::int32_t, std::int32_t) const override {
    return nullptr;
  }
  cRunScale ItemRunScale() const override { return {}; }
  void SetStageEndRequest(std::int32_t) override {}
  void SetItemMessageOpen(bool) override {}
  // cStatusHost
  std::int32_t Hero() const override { return 1; }
  std::int32_t Target(std::int32_t, int) const override { return kNoCodeChara; }
  std::int32_t Status(std::int32_t, CodeStatus) const override { return 0; }
  void SetStatus(std::int32_t, CodeStatus, std::int32_t) override {}
  std::int32_t System(CodeSystem) const override { return 0; }
  void SetSystem(CodeSystem, std::int32_t) override {}
  void RequestHpCheck() override {}
  void StartGauges(std::int32_t, std::int32_t, std::int32_t) override {}
  bool ShortReduce() const override { return false; }
  std::int32_t CharaVariable(std::int32_t, int) const override { return 0; }
  void SetCharaVariable(std::int32_t, int, std::int32_t) override {}
  bool Invincible(std::int32_t) const override { return false; }
  void ChangeGauge(std::int32_t, bool, std::int64_t, bool) override {}
  void SetAutoScrollSwitch(int, bool) override {}
  void SetCharaState(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     std::int32_t) override {}
  void Vanish(std::int32_t, std::int32_t, bool, std::int32_t) override {}
  void ChangeHeroFlows(const cFlowCommand&) override {}
  // Handed out by reference, because an arrange command adds its entry here for a later command to
  // use up.
  std::vector<cArrangeEntry>& ItemArrangeList() override { return arrangeList; }

  std::vector<cArrangeEntry> arrangeList;
  std::vector<std::int32_t> cleared;
};

// Takes the character number and stores the item one, so the lists below read the same in both
// catalogs. The cast narrows it to the 8 bits of the command field.
cFlowCommand Item(int charaCommand, std::vector<std::int32_t> params) {
  cFlowCommand c;
  c.itemCatalog = kItemCatalog;
  c.command = static_cast<std::int8_t>(ItemCommandOf(charaCommand));
  c.params = std::move(params);
  return c;
}

// Item lists are shared by every taking: the arranged value lasts one run.
TEST(Arrange, ItemListsArrangeACopyOfTheNextCommand) {
  // Two arrange commands in a row add up on the next other command: 5 + 10 + 20 = 35.
  const std::vector<cFlowCommand> list = {
      Item(kCmdArrange, {kCmdStageClear, 0, kOpAdd, 3, 10}),
      Item(kCmdArrange, {kCmdStageClear, 0, kOpAdd, 3, 20}),
      Item(kCmdStageClear, {1, 5, 0, 0, 0, 0, 0, 0, 0}),
  };
  cItemTaker taker;
  EXPECT_EQ(RunItemCommands(list, taker, taker), kItemStageEnd);
  // The second run must start from 5 again. Had the first changed the shared list, this one would
  // clear to stage 65.
  EXPECT_EQ(RunItemCommands(list, taker, taker), kItemStageEnd);
  EXPECT_EQ(taker.cleared, (std::vector<std::int32_t>{35, 35}));
  EXPECT_EQ(list[2].params[1], 5);
  // The entries were used up by the stage clear, so none carry over to the next item taken.
  EXPECT_TRUE(taker.arrangeList.empty());
}

}  // namespace
}  // namespace vex
