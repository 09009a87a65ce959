// Flows in the world: characters' flows start and step in play, read the
// player's keys, and can clear the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/project.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/flow_builder.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// A stage whose character 'c' (or the hero) runs `flow`.
cStageData StageWith(const cFlow& flow, bool heroRunsIt = false) {
  test::cStageLegend legend;
  cCharaData hero = test::HeroType();
  if (heroRunsIt) {
    hero.flows = {flow};
    legend.charas = {{'H', hero}};
    return test::StageFromMap({"H..", "###"}, legend);
  }
  legend.charas = {{'H', hero}, {'c', test::CharaType({.flows = {flow}})}};
  return test::StageFromMap({"H.c", "###"}, legend);
}

TEST(StageWorldFlows, AFlowClearsTheStageWithItsChoiceForTheNext) {
  const cFlow flow = test::FlowOf(0)
                         .Then(kCmdWait, {}, 1)  // six frames
                         .Then(kCmdStageClear, {1, 5, 0, 0, 0, 1, 3, 4, 2});
  test::cStageGame game(StageWith(flow));
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(1));
  const cKeyState keys;
  int frames = 0;
  FrameEnd end = FrameEnd::Played;
  while (end == FrameEnd::Played && frames < 60) {
    end = world.Frame(keys);
    ++frames;
  }
  EXPECT_EQ(end, FrameEnd::StageEnd);
  // Cleared in the seventh frame by a character acting after the hero; the
  // hero's step of the next frame ends the stage.
  EXPECT_EQ(frames, 8);
  EXPECT_EQ(world.StageEndRequest(), 1);
  EXPECT_EQ(world.ClearOrder().kind, cStageClearOrder::kByNumber);
  EXPECT_EQ(world.ClearOrder().stageNumber, 5);
  const cGameProgress& progress = game.project.progress;
  EXPECT_EQ(progress.nextStartOn, 1);
  EXPECT_EQ(progress.nextStartX, 3);
  EXPECT_EQ(progress.nextStartY, 4);
  EXPECT_EQ(progress.nextStartDir, world.Hero().direction);  // as it faces now
}

// A flow waiting for a button starts on the frame the player presses it.
TEST(StageWorldFlows, KeyConditionsReadThePlayersFrames) {
  cFlow flow = test::FlowOf(0).Then(kCmdStageClear, {3});
  cKeyCondition press;
  press.keys[11] = cKeyCondition::kPressed;  // button 1
  press.anyDuration = 1;
  flow.keyConditions = {press};
  test::cStageGame game(StageWith(flow, true));
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(1));
  cKeyState keys;
  for (int f = 0; f < 10; ++f)
    EXPECT_EQ(world.Frame(keys), FrameEnd::Played);
  keys.buttons = 1;
  EXPECT_EQ(world.Frame(keys), FrameEnd::StageEnd);
  EXPECT_EQ(world.ClearOrder().kind, cStageClearOrder::kWorldClear);
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// A target that leaves the world mid-flow empties the slot that named it; an
// operation through the empty slot then does nothing.
TEST(StageWorldFlows, ATargetRemovedMidFlowEmptiesItsSlot) {
  std::vector<std::int32_t> byId(16, 0);
  byId[1] = 3;  // the first character ...
  byId[2] = 1;  // ... of force 1
  byId[5] = 1;  // not itself
  byId[9] = 1;  // with ID 7
  byId[10] = 7;
  const cFlow chooser = test::FlowOf(0)
                            .Then(kCmdSetTarget, byId)
                            .Then(kCmdWait, {}, 2)
                            .Then(kCmdFlowControl, {1, 2, 5, 1})
                            .Then(kCmdWait, {}, 100);
  cFlow marked = test::FlowOf(0).Then(kCmdWait, {}, 100);
  marked.flowId = 5;
  cCharaData other = test::CharaType({.flows = {marked}});
  other.charaId = 7;
  test::cStageLegend legend;
  legend.charas = {
      {'H', test::HeroType()}, {'a', test::CharaType({.flows = {chooser}})}, {'b', other}};
  test::cStageGame game(test::StageFromMap({"Hab", "###"}, legend));
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(1));
  const std::int32_t first = world.Charas().First();
  const std::int32_t a = world.Charas().At(first).id;
  const std::int32_t b = world.Charas().At(world.Charas().Next(first)).id;
  const cKeyState keys;
  world.Frame(keys);
  ASSERT_EQ(world.FindChara(a)->targetSlots[0], b);
  // Its life ends in the next sub-step.
  world.FindChara(b)->lifeTime = 1;
  for (int f = 0; f < 30; ++f)
    world.Frame(keys);
  EXPECT_EQ(world.FindChara(b), nullptr);
  EXPECT_EQ(world.FindChara(a)->targetSlots[0], kNoId);
  EXPECT_TRUE(world.FindChara(a)->flowRunner.States()[0].running);
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// The hero's top at the end of each frame: button 1 pressed from frame 2 and
// held for `hold` frames, at judgement level `level`.
std::vector<double> JumpTops(std::int32_t level, int hold) {
  cFlow jump = test::FlowOf(0).Then(kCmdJump, {1, 0, 8, 0, 0});  // 8 half blocks: 128 dots
  cKeyCondition press;
  press.keys[11] = cKeyCondition::kPressed;
  press.anyDuration = 1;
  jump.keyConditions = {press};
  test::cStageLegend legend;
  cCharaData hero = test::HeroType();
  hero.flows = {jump};
  legend.charas = {{'H', hero}};
  cStageData stage =
      test::StageFromMap({"...", "...", "...", "...", "...", "...", "H..", "###"}, legend);
  stage.judgeLevel = level;
  stage.gravity = 0.5;
  test::cStageGame game(stage);
  cStageWorld world(game.project);
  EXPECT_TRUE(world.SetStage(1));
  cKeyState keys;
  std::vector<double> tops;
  for (int f = 0; f < 90; ++f) {
    keys.buttons = f >= 2 && f < 2 + hold ? 1 : 0;
    EXPECT_EQ(world.Frame(keys), FrameEnd::Played);
    // Whole dots: a hero at rest sinks and is pushed back by fractions.
    tops.push_back(std::floor(world.Hero().top));
  }
  return tops;
}

// A held key takes the jump to its height, a tap cuts the rise; both come down
// where they left. Levels 11 and 10 both allow 60 dots a frame, in one sub-step
// and in ten: the jump is the same within the rounding of its steps.
TEST(StageWorldFlows, JumpsReachTheirHeightAndLandAtOneAndTenSubSteps) {
  for (const std::int32_t level : {11, 10}) {
    const std::vector<double> held = JumpTops(level, 60);
    const std::vector<double> tapped = JumpTops(level, 3);
    const double ground = held.front();
    const double heldApex = *std::min_element(held.begin(), held.end());
    const double tappedApex = *std::min_element(tapped.begin(), tapped.end());
    EXPECT_NEAR(ground - heldApex, 128, 6) << "level " << level;
    // Three frames up, then the rise is cut to 0.3 of its speed.
    EXPECT_LT(ground - tappedApex, (ground - heldApex) / 2) << "level " << level;
    EXPECT_GT(ground - tappedApex, 16) << "level " << level;
    EXPECT_EQ(held.back(), ground) << "level " << level;
    EXPECT_EQ(tapped.back(), ground) << "level " << level;
  }
  const std::vector<double> one = JumpTops(11, 60), ten = JumpTops(10, 60);
  for (std::size_t f = 0; f < one.size(); ++f)
    EXPECT_NEAR(one[f], ten[f], 6) << "frame " << f;
}

}  // namespace
}  // namespace vex
