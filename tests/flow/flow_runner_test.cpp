// A character's flows at run time: loops expanded, triggers offered, groups,
// conditions, the steps of an act and the flows that run before the stage.
#include "flow/flow_runner.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/checked.h"
#include "core/random.h"
#include "support/access_fault_sink.h"
#include "support/flow_builder.h"

namespace vex {
namespace {

class cVariables final : public cExecContext {
 public:
  std::vector<std::int32_t> common = std::vector<std::int32_t>(1001);
  std::vector<std::int32_t> stage = std::vector<std::int32_t>(1000);
  cRandom random;

  int RandomRange(int a, int b) override { return random.Range(a, b); }
  std::int32_t CommonVariable(int n) const override { return CheckedAt(common, n); }
  void SetCommonVariable(int n, std::int32_t v) override { CheckedAt(common, n) = v; }
  std::int32_t StageVariable(int n) const override { return CheckedAt(stage, n); }
  void SetStageVariable(int n, std::int32_t v) override { CheckedAt(stage, n) = v; }
};

struct cActor final : cFlowActor {
  bool stops = false;
  bool StopsActing() const override { return stops; }
};

constexpr std::int32_t kSelf = 7;

// The runner of one character with `flows`, and what it acts on.
struct cRun {
  std::vector<cFlow> flows;
  cFlowRunner runner;
  cVariables world;
  cActor actor;

  explicit cRun(std::vector<cFlow> list, int subSteps = 1) : flows(std::move(list)) {
    runner.Install(flows, {subSteps, 0, {}});
  }
  void Offer(TriggerKind trigger, std::int32_t attackNo = 0, std::int32_t partner = kNoActor) {
    runner.RunTrigger(flows, {trigger, kSelf, partner, attackNo, false}, world);
  }
  bool Act() { return runner.Act(flows, false, actor, kSelf, world); }
  // One sub-step as play runs it: 常時 offered, then the act.
  void SubStep() {
    Offer(TriggerKind::Always);
    Act();
  }
  bool Running(std::size_t i) const { return runner.States()[i].running; }
};

// Commands of a list by their times, which tell them apart.
std::vector<int> Times(const std::vector<cFlowCommand>& commands) {
  std::vector<int> times;
  for (const cFlowCommand& c : commands)
    times.push_back(c.time);
  return times;
}

TEST(FlowRunner, LoopsRepeatTheCommandsAfterThem) {
  struct {
    std::vector<std::int32_t> loop;
    std::vector<int> expanded;
  } cases[] = {
      {{3, 2}, {1, 2, 1, 2, 1, 2, 3}},
      {{0, 2}, {1, 2, 3}},
      {{1, 2}, {1, 2, 3}},
      {{2, 9}, {1, 2, 3, 1, 2, 3}},  // the block ends with the list
  };
  for (const auto& c : cases) {
    cFlow flow = test::FlowOf(0)
                     .Then(kCmdLoop, c.loop)
                     .Then(kCmdWait, {}, 1)
                     .Then(kCmdWait, {}, 2)
                     .Then(kCmdWait, {}, 3);
    ExpandLoops(flow.commands);
    EXPECT_EQ(Times(flow.commands), c.expanded) << c.loop[0] << "," << c.loop[1];
  }
  // Outer first; the inner loop is copied with its block and expanded after.
  cFlow nested = test::FlowOf(0)
                     .Then(kCmdLoop, {2, 3})
                     .Then(kCmdWait, {}, 1)
                     .Then(kCmdLoop, {2, 1})
                     .Then(kCmdWait, {}, 2);
  ExpandLoops(nested.commands);
  EXPECT_EQ(Times(nested.commands), (std::vector<int>{1, 2, 2, 1, 2, 2}));
  // A list that would grow without end stops at the cap.
  cFlow huge = test::FlowOf(0).Then(kCmdLoop, {1000000, 1}).Then(kCmdWait, {}, 1);
  ExpandLoops(huge.commands);
  EXPECT_EQ(huge.commands.size(), kMaxExpandedCommands);
}

// Times 0, 0 and 5 tenths: one step each for the first two, 30 frames of
// sub-steps for the third; the flow ends in the step its last command ends.
TEST(FlowRunner, AFlowTakesTheTimeOfItsCommandsAtAnyLevel) {
  for (const int n : {1, 10}) {
    cRun run({test::FlowOf(0).Then(kCmdWait, {}, 0).Then(kCmdWait, {}, 0).Then(kCmdWait, {}, 5)},
             n);
    int steps = 0;
    run.SubStep();
    ++steps;
    while (run.Running(0) && steps < 10000) {
      run.Act();
      ++steps;
    }
    EXPECT_EQ(steps, 2 + 30 * n) << "N = " << n;
  }
}

TEST(FlowRunner, FlowsStartOnTheirTriggerOnceAFrame) {
  cRun run({test::FlowOf(0).Then(kCmdWait, {}, 0), test::FlowOf(9).Then(kCmdWait, {}, 0)});
  run.Offer(TriggerKind::Always, 0);
  EXPECT_TRUE(run.Running(0));
  EXPECT_FALSE(run.Running(1));
  run.Offer(TriggerKind::TouchBlock, 0);
  EXPECT_TRUE(run.Running(1));
  // Both end in this act; in the same frame they do not start again.
  run.Act();
  EXPECT_FALSE(run.Running(0));
  run.Offer(TriggerKind::Always, 0);
  run.Offer(TriggerKind::TouchBlock, 0);
  EXPECT_FALSE(run.Running(0));
  EXPECT_FALSE(run.Running(1));
  run.runner.ResetFrameMarks();
  run.Offer(TriggerKind::Always, 0);
  EXPECT_TRUE(run.Running(0));
}

TEST(FlowRunner, AttackNumbersAndConditionsDecideWhichFlowsStart) {
  cCondition one;
  one.kind = 1;  // common variable 7 == 1
  one.index = 7;
  one.operand = 1;
  cFlow gated = test::FlowOf(0).When(one).Then(kCmdWait, {}, 1);
  cFlow latched = gated;
  latched.conditionLatch = 1;
  cFlow attack2 = test::FlowOf(20).Then(kCmdWait, {}, 0);
  attack2.flowId = 2;
  cRun run({gated, latched, attack2});
  run.Offer(TriggerKind::AttackHit, 3);
  EXPECT_FALSE(run.Running(2));
  run.Offer(TriggerKind::AttackHit, 2);
  EXPECT_TRUE(run.Running(2));

  run.SubStep();
  EXPECT_FALSE(run.Running(0));
  run.world.common[7] = 1;
  run.runner.ResetFrameMarks();
  run.SubStep();
  EXPECT_TRUE(run.Running(0));
  EXPECT_TRUE(run.Running(1));
  // Once met, a latching flow's conditions hold for good.
  run.world.common[7] = 0;
  for (int i = 0; i < 20; ++i) {
    run.runner.ResetFrameMarks();
    run.SubStep();
  }
  EXPECT_FALSE(run.Running(0));
  EXPECT_TRUE(run.Running(1));
}

// Two 常時 flows of one group never run together; the group is free again
// after the act in which its flow ended.
TEST(FlowRunner, AGroupRunsOneFlowAtATime) {
  cFlow first = test::FlowOf(0).Then(kCmdWait, {}, 1);  // 6 sub-steps
  first.flowGroup = 3;
  cFlow second = test::FlowOf(0).Then(kCmdWait, {}, 1);
  second.flowGroup = 3;
  cRun run({first, second});
  std::vector<int> started;
  for (int f = 0; f < 20; ++f) {
    run.runner.ResetFrameMarks();
    for (std::size_t i = 0; i < 2; ++i) {
      const bool before = run.Running(i);
      run.Offer(TriggerKind::Always, 0);
      if (!before && run.Running(i)) started.push_back(static_cast<int>(i));
    }
    EXPECT_FALSE(run.Running(0) && run.Running(1)) << f;
    run.Act();
  }
  EXPECT_EQ(started.front(), 0);
  EXPECT_GE(started.size(), 2u);
}

// Before the stage starts a flow runs its commands that take no time at once
// and ends; a dying actor stops the act after the flow that killed it.
TEST(FlowRunner, StartFlowsRunAtOnceAndADeadActorStopsActing) {
  cRun start({test::FlowOf(21).With(kCmdSetTarget, {0, 0}).Then(kCmdWait, {}, 5)});
  start.Offer(TriggerKind::BeforeStageStart, 0);
  EXPECT_FALSE(start.Running(0));
  EXPECT_EQ(start.runner.States()[0].commands[0].work.ticks, 1);
  EXPECT_EQ(start.runner.States()[0].commands[1].work.ticks, 0);

  cRun run({test::FlowOf(0).Then(kCmdWait, {}, 1), test::FlowOf(0).Then(kCmdWait, {}, 1)});
  run.Offer(TriggerKind::Always, 0);
  run.actor.stops = true;
  EXPECT_TRUE(run.Act());
  EXPECT_EQ(run.runner.States()[0].commands[0].work.ticks, 1);
  EXPECT_EQ(run.runner.States()[1].commands[0].work.ticks, 0);
}

}  // namespace
}  // namespace vex
