// The animations a flow's commands show: placed so that each already plays
// when its command begins, started by the act at their step, removed and
// paused with their flow.
#include "flow/flow_timeline.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow/flow_runner.h"
#include "support/flow_builder.h"

namespace vex {
namespace {

// Animation lengths in frames: entry 1 is six frames, entry 2 twelve.
const std::vector<std::int32_t> kFrames{0, 6, 12};

cFlow Animated(cFlow flow, std::size_t command, std::int16_t animation) {
  flow.commands[command].animation = animation;
  return flow;
}

std::vector<cTimelineEntry> Timeline(const cFlow& flow, int subSteps = 1) {
  const cRunScale scale{subSteps, 0, kFrames};
  std::vector<cCommandState> states;
  for (const cFlowCommand& c : flow.commands)
    states.emplace_back(c, scale);
  return BuildTimeline(flow, states, scale);
}

TEST(FlowTimeline, AnimationsLeadIntoTheirCommands) {
  // A wait of a tenth (6 steps), then a command that begins at step 6.
  const cFlow flow = test::FlowOf(0).Then(kCmdWait, {}, 1).Then(kCmdWait, {}, 0);
  struct {
    std::int16_t animation;
    int subSteps;
    cTimelineEntry expected;
  } cases[] = {
      // Its 6 steps fit before: start at 0, play through the command's step.
      {1, 1, {0, 1, 0, 7, 6, 1}},
      // 12 steps do not: the first 6 are cut off.
      {2, 1, {0, 2, 6, 7, 12, 1}},
      // At N = 10 everything is ten times as long.
      {1, 10, {0, 1, 0, 61, 60, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Timeline(Animated(flow, 1, c.animation), c.subSteps),
              std::vector<cTimelineEntry>{c.expected})
        << c.animation << " at " << c.subSteps;

  // Concurrent commands take no step; a command of no time takes one.
  const cFlow mixed = Animated(test::FlowOf(0)
                                   .With(kCmdWait, {}, 9)
                                   .Then(kCmdWait, {}, 0)
                                   .Then(kCmdWait, {}, 0)
                                   .Then(kCmdWait, {}, 0)
                                   .Then(kCmdWait, {}, 0),
                               4, 1);
  ASSERT_EQ(Timeline(mixed).size(), 1u);
  EXPECT_EQ(Timeline(mixed)[0].start, 0);
  EXPECT_EQ(Timeline(mixed)[0].offset, 3);

  // Moves show their own animation only by choice; swords and jumps are of kind 0;
  // an animation outside the table shows nothing.
  cFlow moves = test::FlowOf(0).Then(kCmdStraightMove).Then(kCmdStraightMove).Then(kCmdJump);
  moves.commands[1].move->animationChoice = 2;
  for (std::size_t i = 0; i < 3; ++i)
    moves.commands[i].animation = 1;
  const std::vector<cTimelineEntry> shown = Timeline(moves);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, 1);
  EXPECT_EQ(shown[1].kind, 0);
  EXPECT_TRUE(Timeline(Animated(flow, 1, 3)).empty());
}

struct cRecorder final : cExecContext {
  struct cCall {
    std::int32_t actor, serial, animation;
    int op;  // -1 started, else the operation
    friend bool operator==(const cCall&, const cCall&) = default;
  };
  std::vector<cCall> calls;

  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int) const override { return 0; }
  void SetCommonVariable(int, std::int32_t) override {}
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
  cFlowOwner FlowOwner(int) override { return {}; }
  void StartFlowAnimation(std::int32_t serial, const cTimelineEntry& e) override {
    calls.push_back({Acting().actor, serial, e.animation, -1});
  }
  void FlowAnimations(std::int32_t owner, std::int32_t serial, FlowAnimationOp op) override {
    calls.push_back({owner, serial, 0, static_cast<int>(op)});
  }
};

struct cNoStop final : cFlowActor {
  bool StopsActing() const override { return false; }
};

// The act starts each animation at its step; ending the flow removes them.
TEST(FlowTimeline, TheActStartsThemAndTheirFlowEndsThem) {
  std::vector<cFlow> flows{
      Animated(test::FlowOf(0).Then(kCmdWait, {}, 1).Then(kCmdWait, {}, 0), 1, 1),
      Animated(test::FlowOf(0).Then(kCmdWait, {}, 1).Then(kCmdWait, {}, 0), 1, 2)};
  cFlowRunner runner;
  runner.SetOwner(4);
  runner.Install(flows, {1, 0, kFrames});
  cRecorder world;
  cNoStop actor;
  runner.RunTrigger(flows, {TriggerKind::Always, 4}, world);
  for (int i = 0; i < 3; ++i)
    runner.Act(flows, false, actor, 4, world);
  using C = cRecorder::cCall;
  EXPECT_EQ(world.calls, (std::vector<C>{{4, 0, 1, -1}, {4, 1, 2, -1}}));
  world.calls.clear();
  runner.Operate(flows, 0, 2, world, false);  // 一時停止
  runner.Operate(flows, 0, 3, world, false);  // 再開
  runner.Operate(flows, 1, 1, world, false);  // 終了
  EXPECT_EQ(world.calls, (std::vector<C>{{4, 0, 0, 1}, {4, 0, 0, 2}, {4, 1, 0, 0}}));
}

}  // namespace
}  // namespace vex
