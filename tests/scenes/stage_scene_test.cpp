#include "scenes/stage_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/stage_loader.h"
#include "input/key_config.h"
#include "input/replay_file.h"
#include "platform/headless/headless_platform.h"
#include "record/record_io.h"
#include "scenes/scene_factory.h"
#include "scenes/stage_menus.h"
#include "shell/game.h"
#include "support/bmp_writer.h"
#include "support/fake_glyphs.h"
#include "support/held_keys.h"
#include "support/project_files.h"
#include "support/stage_builder.h"
#include "support/temp_folder.h"
#include "support/test_game.h"
#include "support/world_map_files.h"

namespace vex {
namespace {

// Keys of the built-in keyboard mapping.
constexpr int kVkDecide = 90;  // Z, button 1
constexpr int kVkCancel = 88;  // X, button 2
constexpr int kVkUp = 38;
constexpr int kVkDown = 40;

constexpr int kSoundDecide = 1;
constexpr int kSoundCancel = 2;
constexpr int kSoundPause = 4;
constexpr int kSoundHeroDeath = 8;

// A stage whose hero dies when its one second runs out.
cStageData OneSecondStage() {
  cStageData stage = test::StageFromMap({"..H..", "#####"});
  stage.timeLimitOn = 1;
  stage.timeLimit = 1;
  return stage;
}

// A headless game in a game folder of its own, with the stage's two images,
// a project and a stage loaded for free play.
class StageSceneTest : public ::testing::Test {
 protected:
  StageSceneTest() {
    game.onStageEvent = [this](StageEvent e) { events.push_back(e); };
    WriteImage("bmp/plt/Palette.bmp", 16, 16, 0x000000);
    WriteImage("bmp/Word.bmp", 320, 192, 0xFF8000);
    WriteImage("bmp/Window.bmp", 64, 64, 0x203060);
    // The title menu the stage goes back to.
    WriteImage("bmp/Title.bmp", 640, 480, 0x305080);
    WriteImage("bmp/GameMode.bmp", 192, 224, 0x808080);
    WriteImage("bmp/Accessory.bmp", 128, 32, 0xFFFF00);
    test::WriteProject(folder.Path());
    test::WriteWorldMap(folder.Path());
  }
  // Nothing a test plays may fail on the way: no error box, no close request.
  void TearDown() override {
    EXPECT_EQ(platform.host.boxes, std::vector<std::string>{});
    EXPECT_FALSE(platform.host.TakeCloseRequest());
  }
  void WriteImage(const std::string& path, int width, int height, std::uint32_t rgb) {
    test::cBmpShape shape;
    shape.width = width;
    shape.height = height;
    shape.pixels.assign(static_cast<std::size_t>(width * height), rgb);
    folder.MakeParents(path);
    ASSERT_TRUE(test::WriteFile(path, test::WriteBmp(shape)));
  }

  // Loads the project and `stage` as the stage to play; the next frame enters it.
  void Load(const cStageData& stage) {
    const cProjectLoad load = LoadProjectData(game.project);
    ASSERT_TRUE(load.Ok()) << load.failed << ": " << load.result.Describe();
    // The stages here are played as free play unless a test says otherwise.
    game.play.mode = kPlayModeFree;
    cBgmEntry tune;
    tune.file = "bgm\\Stage.ogg";
    tune.volume = 100;
    folder.MakeParents("bgm/Stage.ogg");
    ASSERT_TRUE(test::WriteFile("bgm/Stage.ogg", {'O', 'g', 'g', 'S'}));
    game.project.databases.bgms.push_back(tune);
    test::WriteStage(std::string(folder.Path()) + "/data/stg4/one.stg4_000", stage);
    cProject& p = game.project;
    ASSERT_TRUE(LoadStage({p.root, p.commonPalette, p.databases}, "data\\stg4\\one.stg4_000", false,
                          p.stage, &p.pristineStage, &p.heroPlacement));
    game.sceneManager.m_nScene = SCENE_STAGE;
    game.sceneManager.m_nPrevScene = SCENE_TITLE;
  }

  // Plays the loaded stage back from a replay of `frames` frames holding
  // `direction`, kept as the replay file's bytes.
  void StartPlayback(std::int32_t seed, std::uint16_t direction, std::int32_t frames) {
    cProject& p = game.project;
    cReplayAttempt<cGameProgress> attempt;
    attempt.keys.seed = seed;
    attempt.keys.dirValues = {static_cast<std::int16_t>(direction)};
    attempt.keys.dirRuns = {frames};
    attempt.keys.buttonValues = {0};
    attempt.keys.buttonRuns = {frames};
    attempt.progress = p.progress;
    cReplaySession& session = game.replaySession;
    session.bytes = WriteRecordFile(MakeReplay(p.stage, p.pristineStage, attempt));
    session.path = "user_data\\rpl4\\one.rpl4_876";
    session.replays.playback = true;
    ASSERT_TRUE(LoadReplayBytes(ReplayEnvOf(p, false), session.bytes, session.path,
                                ReplayLiveOf(p, session)));
  }

  void Frame() { game.sceneManager.Frame(); }
  // Runs frames until `done` holds; false when it does not within `limit` frames.
  bool RunUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int f = 0; f < limit && !done(); ++f)
      Frame();
    return done();
  }
  bool RunUntilScreen(int screen) {
    return RunUntil([&] { return SubState() == screen; });
  }
  // Holds a key for one frame; the next frame it is up again.
  void Tap(int key) {
    keys.held.insert(key);
    Frame();
    keys.held.erase(key);
    Frame();
  }

  cStageScene* Scene() { return dynamic_cast<cStageScene*>(game.sceneManager.Current()); }
  int SubState() {
    const cScene* scene = game.sceneManager.Current();
    return scene ? scene->SubState() : -2;
  }
  std::uint64_t PlayedFrames() { return Scene()->World()->FrameCount(); }
  int Sounds(int place) {
    const auto& calls = platform.audio.Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [place](const cAudioCall& c) {
      return c.kind == cAudioCall::Kind::PlaySound && c.place == place;
    }));
  }
  int MusicStarts() {
    const auto& calls = platform.audio.Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const cAudioCall& c) {
      return c.kind == cAudioCall::Kind::PlayMusic;
    }));
  }
  int Count(StageEvent event) {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }

  test::cTempGameFolder folder;
  test::cHeldKeys keys;
  test::cSceneTestGame headless{keys, 1234};
  cGame& game = headless.game;
  cHeadlessPlatformSet& platform = headless.platform;
  std::vector<StageEvent> events;
};

// A loaded stage becomes a world when the scene is entered, seeded as the
// command line says; play runs at the stage's rate, every other screen at 60.
TEST_F(StageSceneTest, PlayIsPacedAtTheStagesRateAndTheOtherScreensAt60) {
  cStageData stage = OneSecondStage();
  stage.frameRate = 30;
  Load(stage);
  game.project.systemData.pauseKeyOn = 1;
  Frame();
  ASSERT_NE(Scene(), nullptr);
  ASSERT_NE(Scene()->World(), nullptr);
  EXPECT_EQ(Scene()->World()->Seed(), 1234u);
  EXPECT_EQ(SubState(), kStageFadeIn);
  EXPECT_EQ(game.sceneManager.m_nFps, 60);

  ASSERT_TRUE(RunUntilScreen(kStagePlay));
  Frame();
  EXPECT_EQ(game.sceneManager.m_nFps, 30);
  const std::uint64_t played = PlayedFrames();
  Frame();
  Frame();
  EXPECT_EQ(PlayedFrames(), played + 2);

  Tap(kVkSpace);
  EXPECT_EQ(SubState(), kStagePause);
  EXPECT_EQ(game.sceneManager.m_nFps, 60);
}

TEST(StageScene, WithNoStageLoadedThereIsNoWorld) {
  test::cTestGame t(CreateScene);
  t.game.sceneManager.m_nScene = SCENE_STAGE;
  t.game.sceneManager.Frame();
  ASSERT_NE(t.game.sceneManager.Current(), nullptr);
  EXPECT_EQ(t.game.sceneManager.Current()->World(), nullptr);
  EXPECT_EQ(t.game.sceneManager.m_nFps, 60);
}

// Entering from the title puts one of two lives in play: the first miss
// takes the other and restarts, the second is game over, whose picture waits
// for the decide key and leads to the title.
TEST_F(StageSceneTest, LivesRunOutToGameOverWhichLeadsToTheTitle) {
  cStageData stage = OneSecondStage();
  stage.showGameOverPicture = 1;
  Load(stage);
  game.project.progress.livesAtStart = 2;
  Frame();
  EXPECT_EQ(game.project.progress.livesLeft, 1);

  ASSERT_TRUE(RunUntil([&] { return Count(StageEvent::Miss) == 1; }));
  EXPECT_EQ(Sounds(kSoundHeroDeath), 1);
  EXPECT_EQ(game.project.progress.livesLeft, 0);
  EXPECT_EQ(SubState(), kStageStartPicture);
  EXPECT_EQ(PlayedFrames(), 0u);

  ASSERT_TRUE(RunUntil([&] { return Count(StageEvent::Miss) == 2; }));
  EXPECT_EQ(Sounds(kSoundHeroDeath), 2);
  EXPECT_EQ(SubState(), kStageGameOver);
  EXPECT_EQ(game.project.progress.livesLeft, 0);

  // The picture stays until the key.
  for (int f = 0; f < 30; ++f)
    Frame();
  EXPECT_EQ(SubState(), kStageGameOver);
  const test::cInkBox ink = test::FindInk(game.backBuffer, 248, 224, 248 + 144, 224 + 32);
  EXPECT_EQ(ink.count, 144 * 32);

  Tap(kVkDecide);
  EXPECT_EQ(Sounds(kSoundDecide), 1);
  EXPECT_EQ(SubState(), kStageFadeOut);
  ASSERT_TRUE(RunUntil([&] { return game.sceneManager.m_nScene == SCENE_TITLE; }));
  EXPECT_EQ(game.sceneManager.m_nPrevScene, SCENE_STAGE);
  EXPECT_EQ(Count(StageEvent::HandOver), 1);
  Frame();
  EXPECT_EQ(game.sceneManager.Current()->Kind(), SCENE_TITLE);
}

// With infinite lives, lives the mode does not count, or a stage from the
// command line, a miss restarts the stage at once and takes nothing.
TEST_F(StageSceneTest, AMissWithoutCountedLivesRestartsAndTakesNothing) {
  struct cCase {
    const char* what;
    std::int32_t livesAtStart;
    bool modeInfinite;
    bool directPlay;
    std::int32_t livesLeft;
  };
  Load(OneSecondStage());
  for (const cCase& c : {cCase{"infinite lives", kInfiniteLives, false, false, kInfiniteLives},
                         cCase{"the mode has no lives", 3, true, false, 2},
                         cCase{"command-line stage", 3, false, true, kInfiniteLives}}) {
    game.sceneManager.DestroyAll();
    game.sceneManager.m_nScene = SCENE_STAGE;
    game.sceneManager.m_nPrevScene = SCENE_TITLE;
    events.clear();
    game.project.progress.livesAtStart = c.livesAtStart;
    game.project.systemData.infiniteLives.assign(4, c.modeInfinite ? 1 : 0);
    game.play.directPlay = c.directPlay ? 1 : 0;
    Frame();
    EXPECT_EQ(game.project.progress.livesLeft, c.livesLeft) << c.what;
    ASSERT_TRUE(RunUntil([&] { return Count(StageEvent::Miss) == 1; })) << c.what;
    EXPECT_EQ(game.project.progress.livesLeft, c.livesLeft) << c.what;
    EXPECT_EQ(SubState(), kStageStartPicture) << c.what;
    EXPECT_EQ(PlayedFrames(), 0u) << c.what;
  }
}

// SPACE pauses play; the world waits. Resuming returns to play, and the
// decide key that chose "resume" is ignored until it is released.
TEST_F(StageSceneTest, PauseThenResumeReturnsToPlayAndSwallowsTheDecideKey) {
  Load(OneSecondStage());
  game.project.systemData.pauseKeyOn = 1;
  game.project.systemData.recordReplays = 1;
  ASSERT_TRUE(RunUntilScreen(kStagePlay));
  for (int f = 0; f < 5; ++f)
    Frame();

  Tap(kVkSpace);
  ASSERT_EQ(SubState(), kStagePause);
  EXPECT_EQ(Sounds(kSoundPause), 1);
  const std::uint64_t played = PlayedFrames();
  for (int f = 0; f < 10; ++f)
    Frame();
  EXPECT_EQ(PlayedFrames(), played);

  // Cancel resumes at once; the next frame plays.
  Tap(kVkCancel);
  EXPECT_EQ(Sounds(kSoundCancel), 1);
  EXPECT_EQ(SubState(), kStagePlay);
  EXPECT_EQ(PlayedFrames(), played + 1);

  // So does "resume", the entry below the cursor's start.
  Tap(kVkSpace);
  ASSERT_EQ(SubState(), kStagePause);
  Tap(kVkDown);
  EXPECT_EQ(Scene()->PauseMenu().GetCmdNum(), kPauseResume);
  keys.held.insert(kVkDecide);
  Frame();
  EXPECT_EQ(SubState(), kStagePlay);
  for (int f = 0; f < 3; ++f)
    Frame();
  keys.held.erase(kVkDecide);
  Frame();
  keys.held.insert(kVkDecide);
  Frame();
  Frame();
  // Only the second press reached the recording.
  const cReplayKeys& recorded = game.replaySession.replays.current.keys;
  EXPECT_EQ(recorded.buttonValues, (std::vector<std::int16_t>{0, 1}));
  EXPECT_EQ(recorded.buttonRuns.back(), 2);
}

TEST_F(StageSceneTest, SpaceDoesNotPauseWhenTheProjectSaysSo) {
  Load(OneSecondStage());
  game.project.systemData.pauseKeyOn = 0;
  ASSERT_TRUE(RunUntilScreen(kStagePlay));
  Tap(kVkSpace);
  EXPECT_EQ(SubState(), kStagePlay);
  EXPECT_EQ(Sounds(kSoundPause), 0);
}

// "Retry" starts the attempt again from the start picture; the tune that is
// playing goes on.
TEST_F(StageSceneTest, RetryFromThePauseMenuKeepsTheMusic) {
  cStageData stage = OneSecondStage();
  stage.bgm = 1;
  Load(stage);
  game.project.systemData.pauseKeyOn = 1;
  ASSERT_TRUE(RunUntilScreen(kStagePlay));
  ASSERT_EQ(MusicStarts(), 1);
  for (int f = 0; f < 20; ++f)
    Frame();

  Tap(kVkSpace);
  Tap(kVkDown);
  Tap(kVkDown);
  ASSERT_EQ(Scene()->PauseMenu().GetCmdNum(), kPauseRetry);
  keys.held.insert(kVkDecide);
  Frame();
  EXPECT_EQ(SubState(), kStageStartPicture);
  EXPECT_EQ(PlayedFrames(), 0u);
  EXPECT_EQ(MusicStarts(), 1);
}

// Free play reads its stage afresh as the scene leaves, with a fresh progress
// and free play's lives.
TEST_F(StageSceneTest, FreePlayStartsItsStageAgainOnLeaving) {
  Load(OneSecondStage());
  game.project.systemData.pauseKeyOn = 1;
  game.project.systemData.initialLives = {3, 3, 4, 3};
  game.project.systemData.infiniteLives = {0, 0, 0, 0};
  EXPECT_TRUE(RunUntilScreen(kStagePlay));
  cStageData edited = OneSecondStage();
  edited.timeLimit = 7;
  test::WriteStage(std::string(folder.Path()) + "/data/stg4/one.stg4_000", edited);
  game.project.progress.totalScore = 1200;
  Tap(kVkSpace);
  ASSERT_EQ(Scene()->PauseMenu().GetCmdNum(), kPauseQuit);
  Tap(kVkDecide);
  EXPECT_TRUE(RunUntil([&] { return game.sceneManager.m_nScene == SCENE_TITLE; }));
  const cGameProgress& progress = game.project.progress;
  EXPECT_EQ(game.project.stage.timeLimit, 7);
  EXPECT_EQ(progress.totalScore, 0);
  EXPECT_EQ(progress.livesAtStart, 4);
  EXPECT_EQ(progress.livesLeft, 3);
  EXPECT_EQ(progress.stagePath, "data\\stg4\\one.");
}

// The command-line stage is read from its file again as the scene leaves, so
// the next attempt plays what the author saved meanwhile; a file that cannot
// be read any more closes the program.
TEST_F(StageSceneTest, TheCommandLineStageIsReadAgainOnLeaving) {
  Load(OneSecondStage());
  game.play.directPlay = 1;
  game.project.systemData.pauseKeyOn = 1;
  const auto quitFromPause = [&] {
    EXPECT_TRUE(RunUntilScreen(kStagePlay));
    Tap(kVkSpace);
    EXPECT_EQ(Scene()->PauseMenu().GetCmdNum(), kPauseQuit);
    Tap(kVkDecide);
    EXPECT_TRUE(RunUntil([&] { return game.sceneManager.m_nScene == SCENE_TITLE; }));
  };
  cStageData edited = OneSecondStage();
  edited.timeLimit = 5;
  test::WriteStage(std::string(folder.Path()) + "/data/stg4/one.stg4_000", edited);
  quitFromPause();
  EXPECT_EQ(game.project.stage.timeLimit, 5);
  EXPECT_EQ(game.project.pristineStage.timeLimit, 5);
  EXPECT_FALSE(platform.host.TakeCloseRequest());

  std::filesystem::remove(std::string(folder.Path()) + "/data/stg4/one.stg4_000");
  Frame();
  game.sceneManager.m_nScene = SCENE_STAGE;
  quitFromPause();
  EXPECT_TRUE(platform.host.TakeCloseRequest());
  EXPECT_EQ(platform.host.boxes.size(), 1u) << ::testing::PrintToString(platform.host.boxes);
  platform.host.boxes.clear();
}

// A replay plays its recorded keys from its own seed; when they run out the
// stage starts again from the replay, and the stage asks for its tune afresh.
TEST_F(StageSceneTest, ReplayPlaybackRestartsWhenItsKeysRunOut) {
  cStageData stage = OneSecondStage();
  stage.bgm = 1;
  Load(stage);
  StartPlayback(77, kKeyRight, 30);

  Frame();
  EXPECT_EQ(Scene()->World()->Seed(), 77u);
  ASSERT_TRUE(RunUntilScreen(kStagePlay));
  Frame();
  EXPECT_EQ(game.keyInput.Player(0).direction, kKeyRight);
  ASSERT_TRUE(RunUntil([&] { return SubState() != kStagePlay; }));
  EXPECT_EQ(SubState(), kStageStartPicture);
  EXPECT_EQ(PlayedFrames(), 0u);
  EXPECT_EQ(Scene()->World()->Seed(), 77u);
  EXPECT_EQ(MusicStarts(), 2);
  // The keys play again from the first.
  ASSERT_TRUE(RunUntilScreen(kStagePlay));
  Frame();
  EXPECT_EQ(PlayedFrames(), 1u);
}

// A replay whose bytes can no longer be read at a restart says so in a box and
// plays on with the stage it has; the program does not close.
TEST_F(StageSceneTest, AReplayThatCannotBeReadAgainStaysInTheScene) {
  Load(OneSecondStage());
  StartPlayback(5, 0, 10);
  cReplaySession& session = game.replaySession;
  Frame();  // entering reads the stage from the bytes once
  session.bytes.resize(session.bytes.size() / 2);

  ASSERT_TRUE(RunUntilScreen(kStagePlay));
  ASSERT_TRUE(RunUntil([&] { return SubState() != kStagePlay; }));
  EXPECT_EQ(platform.host.boxes.size(), 1u);
  platform.host.boxes.clear();
  EXPECT_EQ(SubState(), kStageStartPicture);
  EXPECT_TRUE(game.project.stage.loaded);
  ASSERT_TRUE(RunUntilScreen(kStagePlay));
  Frame();
  EXPECT_EQ(PlayedFrames(), 1u);
}

}  // namespace
}  // namespace vex
