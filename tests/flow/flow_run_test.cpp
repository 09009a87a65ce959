#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/checked.h"
#include "core/random.h"
#include "flow/cond_eval.h"
#include "flow/flow_step.h"
#include "flow/flow_test_util.h"
#include "support/flow_builder.h"
#include "support/flow_bytes.h"

namespace vex {
namespace {

// A world of variables only, counting every use so a test sees whether a
// command or a condition looked at it.
class cFakeContext final : public cExecContext {
 public:
  std::vector<std::int32_t> common = std::vector<std::int32_t>(1001);
  std::vector<std::int32_t> stage = std::vector<std::int32_t>(1000);
  cRandom random;
  mutable int uses = 0;

  int RandomRange(int a, int b) override {
    ++uses;
    return random.Range(a, b);
  }
  std::int32_t CommonVariable(int number) const override {
    ++uses;
    return CheckedAt(common, number);
  }
  void SetCommonVariable(int number, std::int32_t value) override {
    ++uses;
    CheckedAt(common, number) = value;
  }
  std::int32_t StageVariable(int number) const override {
    ++uses;
    return CheckedAt(stage, number);
  }
  void SetStageVariable(int number, std::int32_t value) override {
    ++uses;
    CheckedAt(stage, number) = value;
  }
};

// Which commands ticked in each step, the flow started first, stepped until it
// finishes (at most `limit` steps) and ended. Every tick leaves a mark: the tick count
// grows, or the time left shrinks, or the command is done.
using cStepLog = std::vector<std::vector<int>>;

cStepLog RunFlow(cFlow& flow, cFlowState& state, cExecContext& context, int limit = 1000) {
  struct cMark {
    std::int32_t ticks, remaining;
    bool done;
    bool operator==(const cMark&) const = default;
  };
  auto marks = [&state] {
    std::vector<cMark> m;
    for (const cCommandState& c : state.commands)
      m.push_back({c.work.ticks, c.remaining, c.done});
    return m;
  };
  cStepLog log;
  state.Start();
  for (int step = 0; step < limit; ++step) {
    const std::vector<cMark> before = marks();
    const StepResult r = StepFlow(flow, state, context);
    const std::vector<cMark> after = marks();
    std::vector<int> ticked;
    for (std::size_t i = 0; i < after.size(); ++i)
      if (!(after[i] == before[i])) ticked.push_back(static_cast<int>(i));
    log.push_back(ticked);
    if (r == StepResult::Finished) {
      state.End();
      return log;
    }
  }
  ADD_FAILURE() << "the flow did not finish in " << limit << " steps";
  return log;
}

// `times` steps in a row in which `commands` tick.
void Expect(cStepLog& log, std::vector<int> commands, int times) {
  for (int i = 0; i < times; ++i)
    log.push_back(commands);
}

TEST(StepFlow, SequentialAndConcurrentCommands) {
  struct Case {
    std::string name;
    cFlow flow;
    cStepLog want;
  };
  std::vector<Case> cases;
  {
    // Times 0, 0 and 5 tenths of a second: 1, 1 and 30 sub-steps.
    Case c{"sequential", test::FlowOf(0).Then(kCmdWait).Then(kCmdWait).Then(kCmdWait, {}, 5), {}};
    Expect(c.want, {0}, 1);
    Expect(c.want, {1}, 1);
    Expect(c.want, {2}, 30);
    cases.push_back(c);
  }
  {
    // The flow ends with its last command; the longer concurrent one stops with it.
    Case c{"concurrent first", test::FlowOf(0).With(kCmdWait, {}, 10).Then(kCmdWait, {}, 5), {}};
    Expect(c.want, {0, 1}, 30);
    cases.push_back(c);
  }
  {
    Case c{"concurrent last", test::FlowOf(0).Then(kCmdWait).With(kCmdWait, {}, 1), {}};
    Expect(c.want, {0}, 1);
    Expect(c.want, {1}, 6);
    cases.push_back(c);
  }
  {
    Case c{"concurrent chain",
           test::FlowOf(0).With(kCmdWait).With(kCmdWait, {}, 1).Then(kCmdWait).Then(kCmdWait),
           {}};
    // Three commands begin in the first step; the flow ends before the second
    // has used up its time.
    Expect(c.want, {0, 1, 2}, 1);
    Expect(c.want, {1, 3}, 1);
    cases.push_back(c);
  }
  for (Case& c : cases) {
    cFakeContext context;
    cFlowState state(c.flow, 0, 0, cRunScale{1, 0, {}});
    EXPECT_EQ(RunFlow(c.flow, state, context), c.want) << c.name;
    EXPECT_EQ(state.steps, static_cast<int>(c.want.size()) - 1) << c.name;
    EXPECT_EQ(context.uses, 0) << c.name;
  }
}

// A flow read from its stored form runs, and runs the same way again when it
// is started once more, though a command of it was cut short.
TEST(StepFlow, LoadedFlowRunsAndRestarts) {
  test::cCommandShape wait;
  wait.values = {{"command", kCmdWait}, {"time", 2}, {"timePerClone", 1}};
  test::cCommandShape concurrentWait = wait;
  concurrentWait.values["concurrent"] = 1;
  concurrentWait.values["time"] = 6;
  test::cFlowShape shape;
  shape.commands = {concurrentWait, wait, wait};
  test::cFlowListFile file = test::ReadFlowFile(test::cFlowBytes(876).Flows({shape}).File());
  ASSERT_EQ(file.flows.size(), 1u);
  cFlow& flow = file.flows[0];

  // Two sub-steps per frame and clone value 1: 84, 36 and 36 sub-steps.
  cFakeContext context;
  cFlowState state(flow, 0, 0, cRunScale{2, 1, {}});
  cStepLog want;
  Expect(want, {0, 1}, 36);
  Expect(want, {0, 2}, 36);
  EXPECT_EQ(RunFlow(flow, state, context), want);
  EXPECT_EQ(RunFlow(flow, state, context), want);
}

TEST(CommandState, TimeAndSpeedsFollowTheScale) {
  cFlowCommand wait;
  wait.command = kCmdWait;
  wait.time = 1;
  wait.timePerClone = 2;
  EXPECT_EQ(cCommandState(wait, cRunScale{2, 3, {}}).time, (1 + 2 * 3) * 6 * 2);
  EXPECT_EQ(cCommandState(wait, cRunScale{1, 0, {}}).time, 6);

  const cFlow moving = test::FlowOf(0).Then(kCmdStraightMove);
  cFlowCommand move = moving.commands[0];
  move.move->direction = 5;
  move.move->speed = 10;
  move.move->speedPerClone = 2;
  move.move->speed2 = 30;
  const cCommandState without2(move, cRunScale{2, 3, {}});
  EXPECT_EQ(without2.direction, 5);
  EXPECT_DOUBLE_EQ(without2.speed, (10 + 2 * 3) * 0.1 / 2);
  EXPECT_EQ(without2.speed2, 0.0);
  move.move->hasSpeed2 = 1;
  EXPECT_DOUBLE_EQ(cCommandState(move, cRunScale{2, 3, {}}).speed2, 30 * 0.1 / 2);
}

// The empty commands and the wait have no operation: a command of theirs does
// nothing and takes its time, one tick at the least.
TEST(TickCommand, CommandsWithoutAnOperationOnlyTakeTheirTime) {
  struct Case {
    int catalog;
    int command;
  };
  for (const Case c : {Case{kCharacterCatalog, kCmdEmpty}, Case{kCharacterCatalog, kCmdWait},
                       Case{kItemCatalog, kItemCmdEmpty}}) {
    for (const std::int16_t time : {0, 2, -3}) {
      cFlowCommand command;
      command.itemCatalog = static_cast<std::int8_t>(c.catalog);
      command.command = static_cast<std::int8_t>(c.command);
      command.time = time;
      cCommandState state(command, cRunScale{1, 0, {}});
      cFakeContext context;
      state.Begin();
      int ticks = 1;
      while (TickCommand(command, state, context) == StepResult::Running)
        ++ticks;
      EXPECT_EQ(ticks, time > 0 ? time * 6 : 1) << c.catalog << "/" << c.command << " " << time;
      EXPECT_EQ(state.remaining, 0);
      EXPECT_EQ(context.uses, 0);
    }
  }
}

TEST(CompareValues, Table) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    int compare;
    std::int32_t left, right;
    bool want;
  };
  const Case cases[] = {
      {0, 3, 3, true},    {0, 3, 4, false},      {1, 3, 4, true},   {1, 3, 3, false},
      {2, 3, 3, true},    {2, 2, 3, false},      {3, 3, 3, true},   {3, 4, 3, false},
      {4, 4, 3, true},    {4, 3, 3, false},      {5, 2, 3, true},   {5, 3, 3, false},
      {6, -9, 3, true},   {6, 9, -3, true},      {6, 10, 3, false}, {6, 5, 0, true},
      {6, kMin, 2, true}, {6, kMin, kMin, true}, {7, 10, 3, true},  {7, -9, 3, false},
      {7, 5, 0, false},   {7, kMin, 3, true},    {8, 1, 1, false},  {-1, 1, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareValues(c.compare, c.left, c.right), c.want)
        << c.compare << " " << c.left << " " << c.right;
}

cCondition VariableCondition(int kind, int number, int compare, std::int32_t operand) {
  cCondition c;
  c.kind = static_cast<std::int8_t>(kind);
  c.index = static_cast<std::int16_t>(number);
  c.compare = static_cast<std::int8_t>(compare);
  c.operand = operand;
  return c;
}

class ConditionList : public ::testing::Test {
 protected:
  ConditionList() {
    context.common[5] = 7;
    context.stage[999] = -3;
  }
  cFakeContext context;
  const cCondition commonIs7 = VariableCondition(1, 5, 0, 7);      // holds
  const cCondition stageAbove0 = VariableCondition(2, 999, 4, 0);  // does not
  const cCondition stageBelow0 = VariableCondition(2, 999, 5, 0);  // holds
};

TEST_F(ConditionList, ModesCombineAndStopEarly) {
  struct Case {
    std::vector<cCondition> list;
    int mode;
    bool want;
    int uses;  // variables read before the answer was known
  };
  const cCondition unknown0 = VariableCondition(0, 5, 0, 7);
  const cCondition unknown8 = VariableCondition(8, 5, 0, 7);
  const Case cases[] = {
      {{}, 0, true, 0},
      {{}, 1, false, 0},
      {{commonIs7}, 2, false, 0},
      {{commonIs7, stageBelow0}, 0, true, 2},
      {{stageAbove0, commonIs7}, 0, false, 1},
      {{commonIs7, stageAbove0}, 0, false, 2},
      {{stageAbove0, commonIs7}, 1, true, 2},
      {{commonIs7, stageAbove0}, 1, true, 1},
      {{stageAbove0}, 1, false, 1},
      {{unknown0, unknown8}, 1, false, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    context.uses = 0;
    EXPECT_EQ(EvaluateConditionList(c.list, c.mode, context), c.want) << "case " << i;
    EXPECT_EQ(context.uses, c.uses) << "case " << i;
  }
}

TEST_F(ConditionList, CommandGate) {
  cCondList list;
  list.conditions = {stageAbove0};
  EXPECT_TRUE(EvaluateCondList(list, context));  // disabled: no gate
  list.enabled = 1;
  EXPECT_FALSE(EvaluateCondList(list, context));
  list.conditions = {};
  list.mode = 1;
  EXPECT_FALSE(EvaluateCondList(list, context));
  list.mode = 0;
  EXPECT_TRUE(EvaluateCondList(list, context));
}

TEST_F(ConditionList, FlowConditionsLatch) {
  cFlow open = test::FlowOf(0).Then(kCmdWait);
  open.conditionMode = 1;
  cFlowState openState(open, 0, 0, {});
  EXPECT_TRUE(CheckFlowConditions(open, openState, context));  // no conditions

  for (const bool latch : {false, true}) {
    cFlow flow = test::FlowOf(0).When(commonIs7).Then(kCmdWait);
    flow.conditionLatch = latch;
    cFlowState state(flow, 0, 0, {});
    context.common[5] = 6;
    EXPECT_FALSE(CheckFlowConditions(flow, state, context)) << latch;
    context.common[5] = 7;
    EXPECT_TRUE(CheckFlowConditions(flow, state, context)) << latch;
    context.common[5] = 6;
    EXPECT_EQ(CheckFlowConditions(flow, state, context), latch) << latch;
  }
}

}  // namespace
}  // namespace vex
