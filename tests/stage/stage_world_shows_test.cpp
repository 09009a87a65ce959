// What flows show and how they stop the stage: messages waiting for a key,
// game waits, pictures and the screen colour, with the waits' keys replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/project.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/flow_builder.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// A wait host that plays a list of button words, one per wait frame, and
// keeps the ones it gave; past the list no button is held.
class cScriptedWait final : public cModalWaitHost {
 public:
  explicit cScriptedWait(std::vector<std::uint16_t> script) : script(std::move(script)) {}
  bool WaitFrame(std::uint16_t& buttons) override {
    buttons = given.size() < script.size() ? script[given.size()] : 0;
    given.push_back(buttons);
    return given.size() < 10000;
  }
  std::vector<std::uint16_t> script;
  std::vector<std::uint16_t> given;
};

cStageData HeroStage(const cFlow& flow) {
  test::cStageLegend legend;
  cCharaData hero = test::HeroType();
  hero.flows = {flow};
  legend.charas = {{'H', hero}};
  return test::StageFromMap({"H....", "#####"}, legend);
}

// A message in the screen's centre that waits for the decide key.
cFlow KeyMessageFlow() {
  std::vector<std::int32_t> params(18, 0);
  params[8] = 1;   // wait
  params[14] = 1;  // window
  cFlow flow = test::FlowOf(0).Then(kCmdMessage, params).Then(kCmdWait, {}, 10);
  flow.commands[0].text = "HELLO";
  return flow;
}

struct cRun {
  std::vector<std::uint64_t> hashes;
  std::uint64_t waitFrames = 0;
};

cRun Play(const cFlow& flow, cModalWaitHost& host, int frames) {
  test::cStageGame game(HeroStage(flow));
  cStageWorld world(game.project);
  world.Shows().SetWaitHost(&host);
  EXPECT_TRUE(world.SetStage(3));
  cRun run;
  const cKeyState keys;
  for (int f = 0; f < frames; ++f) {
    world.Frame(keys);
    run.hashes.push_back(world.StateHash());
  }
  run.waitFrames = world.Shows().WaitFrames();
  return run;
}

TEST(StageWorldShows, AMessageWaitsForANewPressOfTheKeyAfterItsDelay) {
  // Held during the delay and released: that press does not count; the new
  // press at wait frame 14 ends it.
  std::vector<std::uint16_t> script(20, 0);
  for (int f = 2; f < 6; ++f)
    script[static_cast<std::size_t>(f)] = 1;
  script[14] = 1;
  cScriptedWait host(script);
  test::cStageGame game(HeroStage(KeyMessageFlow()));
  cStageWorld world(game.project);
  world.Shows().SetWaitHost(&host);
  ASSERT_TRUE(world.SetStage(3));
  const cKeyState keys;
  world.Frame(keys);
  EXPECT_EQ(world.Shows().WaitFrames(), 15u);
  // The key sound plays and the message is gone with its wait.
  const auto sounds = world.SoundRequests();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 12), sounds.end());
  EXPECT_TRUE(world.Shows().Records().messages.empty());
}

TEST(StageWorldShows, AKeyWaitReplaysWithTheSameHashes) {
  std::vector<std::uint16_t> script(40, 0);
  script[25] = 1;
  cScriptedWait recorder(script);
  const cRun recorded = Play(KeyMessageFlow(), recorder, 30);
  cScriptedWait replayer(recorder.given);
  const cRun replayed = Play(KeyMessageFlow(), replayer, 30);
  EXPECT_EQ(recorded.waitFrames, 26u);
  EXPECT_EQ(recorded.waitFrames, replayed.waitFrames);
  EXPECT_EQ(recorded.hashes, replayed.hashes);
  // Another press makes another run.
  script[25] = 0;
  script[30] = 1;
  cScriptedWait later(script);
  EXPECT_NE(Play(KeyMessageFlow(), later, 30).hashes, recorded.hashes);
}

TEST(StageWorldShows, AGameWaitStandsTheStageStillForItsFrames) {
  const cFlow flow = test::FlowOf(0).Then(kCmdGameWait, {10}).Then(kCmdWait, {}, 100);
  cScriptedWait host({});
  test::cStageGame game(HeroStage(flow));
  cStageWorld world(game.project);
  world.Shows().SetWaitHost(&host);
  ASSERT_TRUE(world.SetStage(3));
  world.Frame(cKeyState{});
  EXPECT_EQ(world.Shows().WaitFrames(), 60u);
  EXPECT_EQ(world.FrameCount(), 1u);
}

TEST(StageWorldShows, APictureStaysUntilTheStageEndsAndATimedOneGoes) {
  std::vector<std::int32_t> untilEnd(15, 0);
  untilEnd[0] = 1;
  untilEnd[8] = 1;  // until the stage ends
  std::vector<std::int32_t> timed(15, 0);
  timed[0] = 1;
  timed[8] = 2;  // for a time
  timed[9] = 1;  // a tenth of a second: 6 frames
  const cFlow flow = test::FlowOf(0)
                         .Then(kCmdShowPicture, untilEnd)
                         .Then(kCmdShowPicture, timed)
                         .Then(kCmdWait, {}, 100);
  test::cStageGame game(HeroStage(flow));
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(3));
  const cKeyState keys;
  int timedFrames = 0;
  for (int f = 0; f < 200; ++f) {
    world.Frame(keys);
    for (const cShowPicture& p : world.Shows().Records().pictures)
      if (p.durationMode == kForTime) ++timedFrames;
  }
  ASSERT_EQ(world.Shows().Records().pictures.size(), 1u);
  EXPECT_EQ(world.Shows().Records().pictures[0].durationMode, kUntilStageEnd);
  EXPECT_EQ(world.Shows().Records().pictures[0].anchorX, 320);
  EXPECT_GE(timedFrames, 5);
  EXPECT_LE(timedFrames, 7);
  // A new set-up clears it.
  ASSERT_TRUE(world.SetStage(3));
  EXPECT_TRUE(world.Shows().Records().pictures.empty());
}

TEST(StageWorldShows, TheScreenColourFadesInAndBackOut) {
  // Red at 100 % over one second, then back over one second.
  const cFlow flow = test::FlowOf(0)
                         .Then(kCmdScreenColor, {255, 0, 0, 100, 0, 10, 0, 0})
                         .Then(kCmdWait, {}, 10)
                         .Then(kCmdScreenColor, {0, 0, 0, 0, 1, 10, 0, 0})
                         .Then(kCmdWait, {}, 100);
  test::cStageGame game(HeroStage(flow));
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(3));
  const cKeyState keys;
  std::vector<std::int32_t> levels;
  for (int f = 0; f < 200; ++f) {
    world.Frame(keys);
    const cScreenColour& c = world.Shows().Records().colour;
    levels.push_back(c.active ? c.level : 255);
  }
  const auto darkest = std::min_element(levels.begin(), levels.end());
  EXPECT_EQ(*darkest, 0);
  EXPECT_EQ(levels.front(), 255);
  // Midway into the fade the tint is half strength.
  const auto first = std::find_if(levels.begin(), levels.end(), [](int l) { return l < 255; });
  ASSERT_NE(first, levels.end());
  EXPECT_NEAR(*(first + 29), 128, 5);
  EXPECT_EQ(levels.back(), 255);
}

TEST(StageWorldShows, BackgroundsSwitchAndTheLooksOfCharactersChange) {
  const cFlow flow = test::FlowOf(0)
                         .Then(kCmdChangeBackground, {1, 2})
                         .Then(kCmdChangeBackground, {1, 2})
                         .Then(kCmdChangeBackground, {2, 1})
                         .Then(kCmdChangeGraphic, {1, 3, 2})
                         .Then(kCmdWait, {}, 100);
  cStageData stage = HeroStage(flow);
  stage.backLayers.resize(2);
  test::cStageGame game(stage);
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(3));
  for (int f = 0; f < 20; ++f)
    world.Frame(cKeyState{});
  EXPECT_EQ(game.project.stage.backLayers[0].shown, 1);
  EXPECT_EQ(game.project.stage.backLayers[1].shown, 0);
  EXPECT_EQ(world.Hero().type.pictureNo, 3);
  EXPECT_EQ(world.Hero().type.pictureSub, 2);
}

TEST(StageWorldShows, StageClearChoosesWhatFollows) {
  struct cCase {
    std::vector<std::int32_t> params;
    std::int32_t kind, stageNumber, mapX, mapY;
    bool pathKept;
  };
  const std::vector<cCase> cases = {
      {{0}, cStageClearOrder::kNextStage, 5, 0, 0, false},
      {{1, 9}, cStageClearOrder::kByNumber, 9, 0, 0, false},
      {{2}, cStageClearOrder::kByPath, 4, 0, 0, true},
      {{3, 9}, cStageClearOrder::kWorldClear, 0, 0, 0, false},
      // The map position stays on the 20 x 10 map.
      {{1, 2, 1, 500, 3}, cStageClearOrder::kByNumber, 2, 19, 3, false},
  };
  for (const cCase& c : cases) {
    cFlow flow = test::FlowOf(0).Then(kCmdStageClear, c.params);
    flow.commands[0].text = "data\\stg4\\next.stg4";
    test::cStageGame game(HeroStage(flow));
    game.project.progress.stageNo = 4;
    game.project.worldMap.width = 20;
    game.project.worldMap.height = 10;
    cStageWorld world(game.project);
    ASSERT_TRUE(world.SetStage(3));
    for (int f = 0; f < 5 && world.StageEndRequest() == 0; ++f)
      world.Frame(cKeyState{});
    const cStageClearOrder& order = world.ClearOrder();
    EXPECT_EQ(order.kind, c.kind);
    EXPECT_EQ(order.stageNumber, c.stageNumber) << "kind " << c.kind;
    EXPECT_EQ(order.mapX, c.mapX);
    EXPECT_EQ(order.mapY, c.mapY);
    EXPECT_EQ(!order.stagePath.empty(), c.pathKept) << "kind " << c.kind;
  }
}

TEST(StageWorldShows, AMessageWithAnIdChangesInPlaceAndIsErasedById) {
  test::cStageGame game(HeroStage(test::FlowOf(0).Then(kCmdWait, {}, 100)));
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(3));
  std::vector<std::int32_t> p(18, 0);
  p[6] = kUntilStageEnd;
  p[12] = 1;  // by ID
  p[13] = 3;
  cWorldShows& shows = world.Shows();
  shows.ShowMessage(p, "first");
  p[13] = 4;
  shows.ShowMessage(p, "other");
  p[13] = 3;
  shows.ShowMessage(p, "again");  // the same size: in place
  const auto& list = shows.Records().messages;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].text, "again");
  shows.ShowMessage(p, "longer text");  // another size: a new entry at its place
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].text, "longer text");
  EXPECT_EQ(list[0].width, 11 * 16);
  p[15] = 1;  // erase
  shows.ShowMessage(p, "");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].messageId, 4);
  p[13] = 7;  // nothing with that ID
  shows.ShowMessage(p, "");
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace vex
