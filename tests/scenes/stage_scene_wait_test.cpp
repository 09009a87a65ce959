// The stage scene runs the waits flows ask for: the screen goes on, the
// world stands still, and the wait's keys are part of the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/stage_loader.h"
#include "input/key_config.h"
#include "input/replay_file.h"
#include "platform/headless/headless_platform.h"
#include "record/record_io.h"
#include "scenes/stage_scene.h"
#include "shell/game.h"
#include "support/flow_builder.h"
#include "support/held_keys.h"
#include "support/project_files.h"
#include "support/stage_builder.h"
#include "support/temp_folder.h"
#include "support/test_game.h"
#include "support/world_map_files.h"

namespace vex {
namespace {

// A keyboard that holds the decide key while `press` says so, asked at every poll.
class cDecideWhen : public InputDevices {
 public:
  void Poll(cInputSnapshot& snapshot) override {
    snapshot = cInputSnapshot{};
    if (press && press()) test::PressKey(snapshot, kVkDecideKey);
  }
  static constexpr int kVkDecideKey = 90;  // Z, button 1
  std::function<bool()> press;
};

// A message that waits for the decide key keeps drawing while the world
// stands still; the key words of the wait go into the replay, and the
// replay ends the wait on the same frame.
TEST(StageSceneWait, AMessageKeyWaitIsRecordedAndReplayedExactly) {
  test::cTempGameFolder folder;
  cDecideWhen keys;
  test::cSceneTestGame headless(keys, 99);
  cGame& game = headless.game;
  cHeadlessPlatformSet& platform = headless.platform;
  std::vector<StageEvent> events;
  game.onStageEvent = [&events](StageEvent e) { events.push_back(e); };
  test::WriteProject(folder.Path());
  test::WriteWorldMap(folder.Path());
  ASSERT_TRUE(LoadProjectData(game.project).Ok());

  std::vector<std::int32_t> message(18, 0);
  message[8] = 1;  // wait for the key
  cFlow flow =
      test::FlowOf(0).Then(kCmdWait, {}, 2).Then(kCmdMessage, message).Then(kCmdStageClear, {3});
  flow.commands[1].text = "PRESS Z";
  test::cStageLegend legend;
  cCharaData hero = test::HeroType();
  hero.flows = {flow};
  legend.charas = {{'H', hero}};
  test::WriteStage(std::string(folder.Path()) + "/data/stg4/one.stg4_000",
                   test::StageFromMap({"..H..", "#####"}, legend));
  cProject& p = game.project;
  p.systemData.recordReplays = 1;
  ASSERT_TRUE(LoadStage({p.root, p.commonPalette, p.databases}, "data\\stg4\\one.stg4_000", false,
                        p.stage, &p.pristineStage, &p.heroPlacement));

  const auto stageScene = [&game] {
    return dynamic_cast<cStageScene*>(game.sceneManager.Current());
  };
  const auto waitFrames = [&] {
    const cStageScene* s = stageScene();
    return s && s->World() ? s->World()->Shows().WaitFrames() : 0;
  };
  // Run until the clear, with what the world was then.
  const auto play = [&](std::uint64_t& hash, std::uint64_t& frames, std::uint64_t& waited) {
    events.clear();
    game.sceneManager.DestroyAll();
    game.sceneManager.m_nScene = SCENE_STAGE;
    game.sceneManager.m_nPrevScene = SCENE_TITLE;
    for (int f = 0; f < 2000 && std::count(events.begin(), events.end(), StageEvent::Clear) == 0;
         ++f)
      game.sceneManager.Frame();
    ASSERT_EQ(std::count(events.begin(), events.end(), StageEvent::Clear), 1);
    hash = stageScene()->World()->StateHash();
    frames = stageScene()->World()->FrameCount();
    waited = waitFrames();
  };

  // Pressed from the wait's 25th frame for three frames.
  keys.press = [&] { return waitFrames() >= 25 && waitFrames() < 28; };
  std::uint64_t hash = 0, frames = 0, waited = 0;
  play(hash, frames, waited);
  EXPECT_EQ(waited, 26u);
  EXPECT_GE(std::count_if(platform.audio.Calls().begin(), platform.audio.Calls().end(),
                          [](const cAudioCall& c) {
                            return c.kind == cAudioCall::Kind::PlaySound && c.place == 12;
                          }),
            1);

  // The recorded attempt played back: the keyboard is not asked.
  keys.press = [] { return false; };
  cReplayAttempt<cGameProgress> attempt = game.replaySession.replays.current;
  cReplaySession& session = game.replaySession;
  session.bytes = WriteRecordFile(MakeReplay(p.stage, p.pristineStage, attempt));
  session.path = "user_data\\rpl4\\one.rpl4_876";
  session.replays.playback = true;
  ASSERT_TRUE(LoadReplayBytes(ReplayEnvOf(p, false), session.bytes, session.path,
                              ReplayLiveOf(p, session)));
  std::uint64_t replayedHash = 0, replayedFrames = 0, replayedWait = 0;
  play(replayedHash, replayedFrames, replayedWait);
  EXPECT_EQ(replayedWait, waited);
  EXPECT_EQ(replayedFrames, frames);
  EXPECT_EQ(replayedHash, hash);
}

}  // namespace
}  // namespace vex
