// Item command lists: each command once with the taker acting, the stops on
// death and on a clear, "アイテムの取得" and items that take items.
#include "flow/item_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "flow/exec_context.h"
#include "flow/flow.h"
#include "support/flow_builder.h"

namespace vex {
namespace {

constexpr std::int32_t kTaker = 7;
// "ターゲットの設定" with this first parameter kills the taker in the rig.
constexpr std::int32_t kKill = 99;

// A command any item list can hold that the rig sees: it records who acts.
cFlowCommand Mark(std::int32_t value = 0) {
  return test::ItemCommand(kCmdSetTarget, {value});
}

cFlowCommand TakeItem(std::int32_t palette, std::int32_t index, bool itemList = true) {
  cFlowCommand c = test::ItemCommand(kCmdTakeItem, {palette, index});
  if (!itemList) {
    c.itemCatalog = kCharacterCatalog;
    c.command = kCmdTakeItem;
  }
  return c;
}

// A world of one taker and two item palettes.
class cItemRig final : public cExecContext, public cItemCommandHost {
 public:
  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int) const override { return 0; }
  void SetCommonVariable(int, std::int32_t) override {}
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
  void ClearStage(const cStageClearOrder&) override {
    ++clears;
    endRequest = 1;
  }
  void ChooseTarget(std::span<const std::int32_t> params) override {
    actors.push_back(Acting().actor);
    if (!params.empty() && params[0] == kKill) hp = 0;
  }

  cItemCommandHost* ItemHost() override { return this; }

  std::int32_t TakerId() const override { return kTaker; }
  std::int32_t TakerHP() const override { return hp; }
  const std::vector<cFlowCommand>* PaletteItemCommands(std::int32_t palette,
                                                       std::int32_t index) const override {
    const auto it = palettes.find({palette, index});
    return it == palettes.end() ? nullptr : &it->second;
  }
  cRunScale ItemRunScale() const override { return {}; }
  void SetStageEndRequest(std::int32_t request) override { endRequest = request; }
  void SetItemMessageOpen(bool open) override { messageOpen = open; }

  std::int32_t hp = 5;
  std::int32_t endRequest = 0;
  std::int32_t clears = 0;
  bool messageOpen = false;
  std::vector<std::int32_t> actors;  // who acted at each mark
  std::map<std::pair<std::int32_t, std::int32_t>, std::vector<cFlowCommand>> palettes;
};

// A context that plays no items.
class cNoItemsContext final : public cExecContext {
 public:
  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int) const override { return 0; }
  void SetCommonVariable(int, std::int32_t) override {}
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
};

std::int32_t RunCharaCommand(const cFlowCommand& c, cExecContext& context) {
  cCommandState state(c, {});
  return static_cast<std::int32_t>(c.Kind().Run(c, state, context));
}

TEST(ItemCommands, EachCommandRunsOnceWithTheTakerActing) {
  cItemRig rig;
  const cActingScope someoneElse(rig, 3);
  const std::vector<cFlowCommand> list = {Mark(), Mark()};
  EXPECT_EQ(RunItemCommands(list, rig, rig), kItemGoOn);
  EXPECT_EQ(rig.actors, (std::vector<std::int32_t>{kTaker, kTaker}));
  // Whoever acted before acts again.
  EXPECT_EQ(rig.Acting().actor, 3);
  EXPECT_EQ(rig.listDepth, 0);
}

TEST(ItemCommands, AListStopsAtTheTakersDeathOrAtAClear) {
  struct Case {
    const char* name;
    std::vector<cFlowCommand> list;
    std::int32_t hp;
    std::int32_t result;
    std::size_t marksRun;
  };
  const cFlowCommand clear = test::ItemCommand(kCmdStageClear, {0});
  const std::vector<Case> cases = {
      {"nothing ends it", {Mark(), Mark()}, 5, kItemGoOn, 2},
      {"a clear stops it", {Mark(), clear, Mark()}, 5, kItemStageEnd, 1},
      {"a death stops it", {Mark(kKill), Mark(), clear}, 5, kItemHeroDies, 1},
      {"a dead taker after its first command", {Mark(), Mark()}, 0, kItemHeroDies, 1},
      {"an empty list on a dead taker", {}, 0, kItemHeroDies, 0},
  };
  for (const Case& c : cases) {
    cItemRig rig;
    rig.hp = c.hp;
    EXPECT_EQ(RunItemCommands(c.list, rig, rig), c.result) << c.name;
    EXPECT_EQ(rig.actors.size(), c.marksRun) << c.name;
  }
}

TEST(ItemCommands, TakingAnItemTypeWritesOnlyANonZeroEnd) {
  cItemRig rig;
  rig.palettes[{1, 1}] = {test::ItemCommand(kCmdStageClear, {0})};
  rig.palettes[{1, 2}] = {Mark()};
  rig.palettes[{0, 1}] = {Mark(kKill)};

  // A flow's "アイテムの取得" clears the stage through the item's list.
  EXPECT_EQ(RunCharaCommand(TakeItem(1, 1, false), rig),
            static_cast<std::int32_t>(CommandResult::StageClear));
  EXPECT_EQ(rig.endRequest, kItemStageEnd);
  // An item that ends quietly leaves that request standing.
  EXPECT_EQ(TakeItemType(1, 2, rig), kItemGoOn);
  EXPECT_EQ(rig.endRequest, kItemStageEnd);
  EXPECT_EQ(rig.actors.size(), 1u);
  // Palettes other than 0 and 1, and entries they do not have, give nothing.
  EXPECT_EQ(TakeItemType(2, 1, rig), kItemGoOn);
  EXPECT_EQ(TakeItemType(1, 9, rig), kItemGoOn);
  EXPECT_EQ(rig.actors.size(), 1u);
  // The common palette's item kills the taker.
  EXPECT_EQ(TakeItemType(0, 1, rig), kItemHeroDies);
  EXPECT_EQ(rig.endRequest, kItemHeroDies);

  cNoItemsContext outsidePlay;
  EXPECT_EQ(TakeItemType(1, 1, outsidePlay), kItemGoOn);
}

TEST(ItemCommands, AClearInsideATakenItemEndsTheOuterList) {
  cItemRig rig;
  rig.palettes[{1, 1}] = {TakeItem(1, 2), Mark()};
  rig.palettes[{1, 2}] = {Mark(), test::ItemCommand(kCmdStageClear, {0})};
  EXPECT_EQ(TakeItemType(1, 1, rig), kItemStageEnd);
  EXPECT_EQ(rig.actors.size(), 1u);
  EXPECT_EQ(rig.clears, 1);
}

TEST(ItemCommands, AnItemThatTakesItselfStopsAtTheDepthCap) {
  cItemRig rig;
  rig.palettes[{1, 1}] = {Mark(), TakeItem(1, 1)};
  EXPECT_EQ(TakeItemType(1, 1, rig), kItemGoOn);
  EXPECT_EQ(rig.actors.size(), static_cast<std::size_t>(kMaxItemListDepth));
  EXPECT_TRUE(rig.depthReported);
  EXPECT_EQ(rig.listDepth, 0);
  // The cap counts lists inside lists, not lists run one after another.
  rig.actors.clear();
  EXPECT_EQ(TakeItemType(1, 1, rig), kItemGoOn);
  EXPECT_EQ(rig.actors.size(), static_cast<std::size_t>(kMaxItemListDepth));
}

TEST(ItemCommands, TheMessageMarkClosesWithEachListAndOpensAfterAMessage) {
  cItemRig rig;
  rig.messageOpen = true;
  const std::vector<cFlowCommand> quiet = {Mark()};
  RunItemCommands(quiet, rig, rig);
  EXPECT_FALSE(rig.messageOpen);
  cFlowCommand message = test::ItemCommand(kCmdMessage);
  message.params.resize(static_cast<std::size_t>(message.Kind().ParamCount()), 0);
  const std::vector<cFlowCommand> talking = {message, Mark()};
  RunItemCommands(talking, rig, rig);
  EXPECT_TRUE(rig.messageOpen);
}

}  // namespace
}  // namespace vex
