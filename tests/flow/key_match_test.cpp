// Key conditions read from the player's input history: single steps,
// sequences with their leniency, and the key memory that keeps a held key
// from starting a flow twice.
#include "flow/key_match.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/checked.h"
#include "flow/flow.h"
#include "flow/flow_runner.h"
#include "support/flow_builder.h"

namespace vex {
namespace {

constexpr int kLeft = 1, kRight = 2, kDown = 4, kButton1 = 11;

// Keys drawn frame by frame, oldest first: 'X' held, '.' not.
class cFakeKeys final : public cKeyHistory {
 public:
  std::array<std::vector<std::pair<bool, std::int32_t>>, 19> runs;

  void Draw(int key, const std::string& frames) {
    auto& list = runs[static_cast<std::size_t>(key)];
    list.clear();
    for (const char f : frames) {
      const bool held = f == 'X';
      if (!list.empty() && list.front().first == held)
        ++list.front().second;
      else
        list.insert(list.begin(), {held, 1});
    }
  }
  int RunCount(int key) const override {
    return static_cast<int>(runs[static_cast<std::size_t>(key)].size());
  }
  bool RunPressed(int key, int run) const override {
    return CheckedAt(runs[static_cast<std::size_t>(key)], run).first;
  }
  std::int32_t RunFrames(int key, int run) const override {
    return CheckedAt(runs[static_cast<std::size_t>(key)], run).second;
  }
};

cKeyCondition Step(std::vector<std::pair<int, std::int8_t>> marks, std::int8_t mode = 0) {
  cKeyCondition c;
  for (const auto& [key, mark] : marks)
    c.keys[static_cast<std::size_t>(key)] = mark;
  c.anyDuration = 1;
  c.keyMode = mode;
  return c;
}

TEST(KeyMatch, AStepMatchesHeldAndReleasedKeysByMode) {
  cFakeKeys keys;
  keys.Draw(kLeft, "....XXXXX");   // held 5 frames
  keys.Draw(kRight, "XXXX.....");  // released 5 frames
  const auto P = cKeyCondition::kPressed;
  const auto R = cKeyCondition::kReleased;
  cKeyCondition timed = Step({{kLeft, P}});
  timed.anyDuration = 0;
  timed.minFrames = 3;
  timed.maxFrames = 4;
  cKeyCondition longEnough = timed;
  longEnough.maxFrames = 9;
  cKeyCondition mirrored = Step({{kRight, P}});
  mirrored.relativeToFacing = 1;
  struct {
    cKeyCondition step;
    bool facesLeft;
    bool matched;
    std::int32_t duration;
  } cases[] = {
      {Step({{kLeft, P}}), false, true, 5},
      {Step({{kLeft, R}}), false, false, 0},
      {Step({{kRight, R}}), false, true, 5},
      {timed, false, false, 0},
      {longEnough, false, true, 5},
      {Step({{kLeft, P}, {kRight, P}}), false, false, 5},     // every key
      {Step({{kLeft, P}, {kRight, P}}, 1), false, true, 5},   // at least one
      {Step({{kLeft, P}, {kRight, R}}, 2), false, false, 5},  // exactly one: two match
      {Step({}), false, true, 0},                             // nothing marked
      {mirrored, true, true, 5},  // facing left, right reads the left key
      {mirrored, false, false, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    const cKeyMatch m = MatchKeyCondition(c.step, keys, 0, c.facesLeft);
    EXPECT_EQ(m.matched, c.matched) << "case " << n;
    if (m.matched) {
      EXPECT_EQ(m.duration, c.duration) << "case " << n;
    }
    ++n;
  }
  // Three frames back the left key had been held two frames.
  EXPECT_EQ(MatchKeyCondition(Step({{kLeft, P}}), keys, 3, false).duration, 2);
}

TEST(KeyMatch, SequencesRunBackFromThePresentWithinTheirLeniency) {
  const auto P = cKeyCondition::kPressed;
  cFlow flow = test::FlowOf(0);
  flow.keyConditions = {Step({{kDown, P}}), Step({{kRight, P}})};  // down, then right
  const cFlowState state;
  struct {
    std::string down, right;
    std::int8_t leniency;
    bool matched;
  } cases[] = {
      {"..XXX...", ".....XXX", 0, true},  {"XXX.....", ".....XXX", 0, false},  // a gap between them
      {"XXX.....", ".....XXX", 2, true},   // bridged by the leniency
      {".....XXX", "..XXX...", 0, false},  // the other order
      {"........", ".....XXX", 3, false},
  };
  for (const auto& c : cases) {
    cFakeKeys keys;
    keys.Draw(kDown, c.down);
    keys.Draw(kRight, c.right);
    flow.keyLeniency = c.leniency;
    EXPECT_EQ(KeySequence(flow, state, keys, false, false), c.matched) << c.down << " " << c.right;
  }
}

class cKeyWorld final : public cExecContext {
 public:
  cFakeKeys keys;
  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int) const override { return 0; }
  void SetCommonVariable(int, std::int32_t) override {}
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
  const cKeyHistory* PlayerKeys() const override { return &keys; }
};

struct cNoStop final : cFlowActor {
  bool StopsActing() const override { return false; }
};

// Holding the key starts a 常時 flow once: it starts again only after the key
// condition failed once. A flow of another trigger restarts while held.
TEST(KeyMatch, AHeldKeyStartsAnAlwaysFlowOnce) {
  std::vector<cFlow> flows = {test::FlowOf(0).Then(kCmdWait, {}, 0),
                              test::FlowOf(9).Then(kCmdWait, {}, 0)};
  for (cFlow& f : flows)
    f.keyConditions = {Step({{kButton1, cKeyCondition::kPressed}})};
  cFlowRunner runner;
  runner.Install(flows, {1, 0, {}});
  cKeyWorld world;
  const cNoStop actor;
  std::string held;
  std::vector<int> starts(2, 0);
  const std::string pattern = "XXXXXX..XXXX";
  for (const char f : pattern) {
    held += f;
    world.keys.Draw(kButton1, held);
    runner.ResetFrameMarks();
    for (std::size_t i = 0; i < 2; ++i) {
      const bool before = runner.States()[i].running;
      runner.RunTrigger(flows, {i == 0 ? TriggerKind::Always : TriggerKind::TouchBlock, 0}, world);
      if (!before && runner.States()[i].running) ++starts[i];
    }
    runner.Act(flows, false, actor, 0, world);
  }
  EXPECT_EQ(starts[0], 2);   // once per press
  EXPECT_EQ(starts[1], 10);  // every frame the key is held
}

}  // namespace
}  // namespace vex
