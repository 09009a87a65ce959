// Flows acting on flows: フローの操作 on the flow itself, on the others and on
// a target's flows by id; the partner a trigger hands to a target slot; flows
// added while the character lives; a message left open.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/checked.h"
#include "flow/flow_runner.h"
#include "support/flow_builder.h"

namespace vex {
namespace {

struct cNoStop final : cFlowActor {
  bool StopsActing() const override { return false; }
};

// Two characters, 0 (the actor) and 1; the actor's target slots name either.
struct cPair final : cExecContext {
  std::array<std::vector<cFlow>, 2> flows;
  std::array<cFlowRunner, 2> runners;
  std::array<std::int32_t, 4> slots{kNoActor, kNoActor, kNoActor, kNoActor};
  std::vector<std::int32_t> common = std::vector<std::int32_t>(1001);
  cNoStop actor;

  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int n) const override { return CheckedAt(common, n); }
  void SetCommonVariable(int n, std::int32_t v) override { CheckedAt(common, n) = v; }
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
  cFlowOwner FlowOwner(int who) override {
    std::int32_t id = Acting().actor;
    if (who >= 1 && who <= 4) id = slots[static_cast<std::size_t>(who - 1)];
    if (id != 0 && id != 1) return {};
    const auto i = static_cast<std::size_t>(id);
    return {id, &runners[i], &flows[i]};
  }
  std::int32_t Target(int slot) const override { return slots[static_cast<std::size_t>(slot)]; }
  void SetTarget(int slot, std::int32_t id, bool clearWhenNone) override {
    if (id != kNoActor || clearWhenNone) slots[static_cast<std::size_t>(slot)] = id;
  }

  void Install(std::size_t who, std::vector<cFlow> list) {
    flows[who] = std::move(list);
    runners[who].Install(flows[who], {1, 0, {}});
  }
  void Offer(std::size_t who, TriggerKind trigger, std::int32_t partner = kNoActor) {
    runners[who].RunTrigger(flows[who], {trigger, static_cast<std::int32_t>(who), partner}, *this);
  }
  void Act(std::size_t who) {
    runners[who].Act(flows[who], false, actor, static_cast<std::int32_t>(who), *this);
  }
  const cFlowState& State(std::size_t who, std::size_t i) const { return runners[who].States()[i]; }
};

// フローの操作: operation, selection, flow id, owner.
std::vector<std::int32_t> Operation(int op, int selection, int id = 0, int owner = 0) {
  return {op, selection, id, owner};
}

// The operation comes first and runs with the wait after it; the wait is cut
// short by any operation that stops the step.
TEST(FlowOperations, OnTheFlowItself) {
  struct {
    int op;
    bool running, paused, stopped, waitTicked;
    std::size_t flowsLeft;
  } cases[] = {
      {0, true, false, false, false, 1},   // 開始: from the top at the next step
      {1, false, false, false, false, 1},  // 終了
      {2, true, true, false, false, 1},    // 一時停止
      {3, true, false, false, true, 1},    // 再開 of a flow not paused: nothing stops
      {4, false, false, false, false, 0},  // 削除, after the act
      {5, true, false, true, false, 1},    // 永久停止
      {9, true, false, false, true, 1},    // unknown: nothing
  };
  for (const auto& c : cases) {
    cPair pair;
    pair.Install(0,
                 {test::FlowOf(0).With(kCmdFlowControl, Operation(c.op, 0)).Then(kCmdWait, {}, 1)});
    pair.Offer(0, TriggerKind::Always);
    pair.Act(0);
    ASSERT_EQ(pair.flows[0].size(), c.flowsLeft) << c.op;
    if (c.flowsLeft == 0) continue;
    const cFlowState& s = pair.State(0, 0);
    EXPECT_EQ(s.running, c.running) << c.op;
    EXPECT_EQ(s.paused, c.paused) << c.op;
    EXPECT_EQ(s.stopped, c.stopped) << c.op;
    EXPECT_EQ(s.commands[1].work.ticks > 0, c.waitTicked) << c.op;
  }
  // A flow that restarts itself runs its first command at every step and
  // never gets past it.
  cPair again;
  again.Install(0, {test::FlowOf(0).With(kCmdFlowControl, Operation(0, 0)).Then(kCmdWait, {}, 1)});
  again.Offer(0, TriggerKind::Always);
  for (int i = 0; i < 5; ++i)
    again.Act(0);
  EXPECT_TRUE(again.State(0, 0).running);
  EXPECT_EQ(again.State(0, 0).current, 0);
  EXPECT_EQ(again.State(0, 0).steps, 0);
  EXPECT_EQ(again.State(0, 0).commands[1].work.ticks, 0);
}

// A deleted flow stops at once, the flows after it still step in the same
// act, and the deletion happens when the act is over.
TEST(FlowOperations, DeletingTheCurrentFlowLeavesTheOthersStepping) {
  cPair pair;
  cFlow gone = test::FlowOf(0).Then(kCmdFlowControl, Operation(4, 0)).Then(kCmdWait, {}, 1);
  cFlow other = test::FlowOf(0).Then(kCmdWait, {}, 1);
  other.flowId = 8;
  pair.Install(0, {gone, other});
  pair.Offer(0, TriggerKind::Always);
  pair.Act(0);
  ASSERT_EQ(pair.flows[0].size(), 1u);
  EXPECT_EQ(pair.flows[0][0].flowId, 8);
  EXPECT_EQ(pair.State(0, 0).index, 0);
  EXPECT_EQ(pair.State(0, 0).commands[0].work.ticks, 1);
  EXPECT_EQ(pair.State(0, 0).serial, 1);
}

TEST(FlowOperations, EveryOtherFlowAndFlowsById) {
  // このフロー以外全て ends the others, whatever their ids.
  cPair pair;
  pair.Install(0, {test::FlowOf(0).Then(kCmdWait, {}, 1),
                   test::FlowOf(0).Then(kCmdFlowControl, Operation(1, 1)).Then(kCmdWait, {}, 1),
                   test::FlowOf(0).Then(kCmdWait, {}, 1)});
  pair.Offer(0, TriggerKind::Always);
  pair.Act(0);
  EXPECT_FALSE(pair.State(0, 0).running);
  EXPECT_TRUE(pair.State(0, 1).running);
  EXPECT_FALSE(pair.State(0, 2).running);

  // By id on target 1: the other character's flows go at once, id 0 never
  // matches; an empty slot does nothing.
  auto withId = [](int id) {
    cFlow f = test::FlowOf(9).Then(kCmdWait, {}, 1);
    f.flowId = static_cast<std::int8_t>(id);
    return f;
  };
  cPair byId;
  byId.Install(1, {withId(5), withId(0), withId(5), withId(6)});
  byId.Install(0, {test::FlowOf(0).Then(kCmdFlowControl, Operation(4, 2, 5, 1))});
  byId.Offer(0, TriggerKind::Always);
  byId.Act(0);
  EXPECT_EQ(byId.flows[1].size(), 4u);  // slot empty
  byId.slots[0] = 1;
  byId.runners[0].ResetFrameMarks();
  byId.Offer(0, TriggerKind::Always);
  byId.Act(0);
  ASSERT_EQ(byId.flows[1].size(), 2u);
  EXPECT_EQ(byId.flows[1][0].flowId, 0);
  EXPECT_EQ(byId.flows[1][1].flowId, 6);
  EXPECT_EQ(byId.State(1, 1).index, 1);

  // A slot naming the actor itself: its own flow waits for the end of the act.
  cPair self;
  cFlow deleter =
      test::FlowOf(0).Then(kCmdFlowControl, Operation(4, 2, 5, 2)).Then(kCmdWait, {}, 1);
  deleter.flowId = 5;
  self.Install(0, {deleter, test::FlowOf(0).Then(kCmdWait, {}, 1)});
  self.slots[1] = 0;
  self.Offer(0, TriggerKind::Always);
  self.Act(0);
  ASSERT_EQ(self.flows[0].size(), 1u);
  EXPECT_EQ(self.State(0, 0).commands[0].work.ticks, 1);
}

// The partner of the event goes into the capture slot; a flow that does not
// start puts back what the slot held.
TEST(FlowOperations, ATriggerCapturesItsPartnerOnlyWhenTheFlowStarts) {
  cCondition gate;
  gate.kind = 1;  // common variable 3 == 1
  gate.index = 3;
  gate.operand = 1;
  cFlow touched = test::FlowOf(9).When(gate).Then(kCmdWait, {}, 1);
  touched.captureTarget = 1;
  touched.captureSlot = 2;
  cPair pair;
  pair.Install(0, {touched});
  pair.slots[2] = 0;
  pair.Offer(0, TriggerKind::TouchBlock, 1);
  EXPECT_FALSE(pair.State(0, 0).running);
  EXPECT_EQ(pair.slots[2], 0);
  pair.common[3] = 1;
  pair.Offer(0, TriggerKind::TouchBlock, 1);
  EXPECT_TRUE(pair.State(0, 0).running);
  EXPECT_EQ(pair.slots[2], 1);
}

TEST(FlowOperations, AddedFlowsTakeTheirPlaceAndCountOn) {
  cPair pair;
  cFlow a = test::FlowOf(0).Then(kCmdWait, {}, 1);
  a.flowId = 1;
  pair.Install(0, {a, a});
  cFlow held = test::FlowOf(9).Then(kCmdLoop, {2, 1}).Then(kCmdWait, {}, 1);
  held.flowId = 2;
  cFlow repeat = held;
  repeat.keyRepeat = 1;
  const std::vector<cFlow> added{held, repeat};
  pair.runners[0].InsertFlows(pair.flows[0], added, 1, {1, 0, {}});
  ASSERT_EQ(pair.flows[0].size(), 4u);
  std::vector<int> ids, indexes, serials;
  for (std::size_t i = 0; i < 4; ++i) {
    ids.push_back(pair.flows[0][i].flowId);
    indexes.push_back(pair.State(0, i).index);
    serials.push_back(pair.State(0, i).serial);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 2, 1}));
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(serials, (std::vector<int>{0, 2, 3, 1}));
  // Loops are expanded in the copies; keys held before count as held.
  EXPECT_EQ(pair.flows[0][1].commands.size(), 2u);
  EXPECT_TRUE(pair.State(0, 1).keyMemory);
  EXPECT_FALSE(pair.State(0, 2).keyMemory);
  // Beyond the end: appended.
  pair.runners[0].InsertFlows(pair.flows[0], added, 99, {1, 0, {}});
  EXPECT_EQ(pair.flows[0].size(), 6u);
  EXPECT_EQ(pair.State(0, 5).index, 5);
}

// A message waiting for neither key nor time leaves its window open until the
// next sequential command begins.
TEST(FlowOperations, AnOpenMessageLastsUntilTheNextCommand) {
  std::vector<std::int32_t> open(16, 0);
  std::vector<std::int32_t> timed(16, 0);
  timed[6] = 1;
  cPair pair;
  pair.Install(0, {test::FlowOf(0)
                       .Then(kCmdMessage, open)
                       .Then(kCmdMessage, open)
                       .Then(kCmdMessage, timed)
                       .Then(kCmdWait, {}, 1)});
  pair.Offer(0, TriggerKind::Always);
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    pair.Act(0);
    seen.push_back(pair.State(0, 0).messageOpen);
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
}

}  // namespace
}  // namespace vex
