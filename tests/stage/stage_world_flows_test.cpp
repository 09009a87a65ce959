// Flows in the world: characters' flows start and step in play, read the
// player's keys, and can clear the stage.
#include <gtest/gtest.h>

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
