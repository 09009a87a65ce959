#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/data_folders.h"
#include "flow/command_numbers.h"
#include "input/key_config.h"
#include "platform/headless/headless_platform.h"
#include "scenes/play_mode.h"
#include "scenes/play_start.h"
#include "scenes/story_map_scene.h"
#include "scenes/story_menu_scene.h"
#include "shell/game.h"
#include "support/bmp_writer.h"
#include "support/flow_builder.h"
#include "support/held_keys.h"
#include "support/project_files.h"
#include "support/stage_builder.h"
#include "support/temp_folder.h"
#include "support/test_game.h"
#include "support/world_map_files.h"

namespace vex {
namespace {

constexpr int kVkDecide = 90;  // Z, button 1
constexpr int kVkCancel = 88;  // X, button 2
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kSoundRefused = 3;

// A headless game in a folder of its own: the test map (start (1, 2), a
// stage entry at (3, 2) behind nothing, a river in column 6), its images, a
// project and the entry's stage file; the story begins at the map.
class StorySceneTest : public ::testing::Test {
 protected:
  StorySceneTest() {
    for (const auto& [path, w, h] :
         std::vector<std::tuple<std::string, int, int>>{{"bmp/plt/Palette.bmp", 16, 16},
                                                        {"bmp/Word.bmp", 320, 192},
                                                        {"bmp/Window.bmp", 64, 64},
                                                        {"bmp/Title.bmp", 640, 480},
                                                        {"bmp/GameMode.bmp", 192, 224},
                                                        {"bmp/Accessory.bmp", 128, 128},
                                                        {"bmp/WorldMapChip.bmp", 160, 96},
                                                        {"bmp/WorldEvent.bmp", 64, 96},
                                                        {"bmp/WorldBack.bmp", 640, 480}})
      WriteImage(path, w, h);
    test::WriteProject(folder.Path());
    CreateDataFolders(game.project.root);
  }
  void TearDown() override {
    EXPECT_EQ(platform.host.boxes, std::vector<std::string>{});
    EXPECT_FALSE(platform.host.TakeCloseRequest());
  }

  void WriteImage(const std::string& path, int width, int height) {
    test::cBmpShape shape;
    shape.width = width;
    shape.height = height;
    shape.pixels.assign(static_cast<std::size_t>(width * height), 0x406080);
    folder.MakeParents(path);
    ASSERT_TRUE(test::WriteFile(path, test::WriteBmp(shape)));
  }

  // The map as `edit` leaves it; the story starts on it from `from`.
  void Start(const std::function<void(cMapEntry&)>& edit = {}, int from = SCENE_TITLE) {
    cWorldMap map = test::MakeWorldMap();
    if (edit) edit(map.points[0].entries[0]);
    test::WriteWorldMap(folder.Path(), map);
    test::WriteStage(std::string(folder.Path()) + "/data/stg4/first.stg4_000",
                     test::StageFromMap({"..H..", "#####"}));
    const cProjectLoad load = LoadProjectData(game.project);
    ASSERT_TRUE(load.Ok()) << load.failed << ": " << load.result.Describe();
    game.project.systemData.initialLives.assign(4, 3);
    cGameProgress& progress = game.project.progress;
    progress.ResetProgress();
    progress.mapX = 1;
    progress.mapY = 2;
    progress.livesLeft = 2;
    game.sceneManager.m_nScene = SCENE_STORY;
    game.sceneManager.m_nPrevScene = from;
  }

  void Frame() { game.sceneManager.Frame(); }
  bool RunUntil(const std::function<bool()>& done, int limit = 300) {
    for (int f = 0; f < limit && !done(); ++f)
      Frame();
    return done();
  }
  bool RunUntilScreen(int screen) {
    return RunUntil([&] { return Current() && Current()->SubState() == screen; });
  }
  void Tap(int key) {
    keys.held.insert(key);
    Frame();
    keys.held.erase(key);
    Frame();
  }
  cScene* Current() { return game.sceneManager.Current(); }
  cStoryMapScene* Map() { return dynamic_cast<cStoryMapScene*>(Current()); }
  cGameProgress& Progress() { return game.project.progress; }
  int Sounds(int place) {
    const auto& calls = platform.audio.Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [place](const cAudioCall& c) {
      return c.kind == cAudioCall::Kind::PlaySound && c.place == place;
    }));
  }
  std::filesystem::path Slot(int n) const {
    return std::filesystem::path(folder.Path()) / "user_data" / "story" /
           ("Story0" + std::to_string(n) + ".dat");
  }

  test::cTempGameFolder folder;
  test::cHeldKeys keys;
  test::cSceneTestGame headless{keys, 1234};
  cGame& game = headless.game;
  cHeadlessPlatformSet& platform = headless.platform;
};

// Reaching an uncleared entry asks at once; declining puts the walker back
// where it came from, accepting starts the stage with the entry's number.
TEST_F(StorySceneTest, AnUnclearedEntryAsksAndDecliningStepsBack) {
  Start();
  ASSERT_TRUE(RunUntilScreen(cStoryMapScene::kWalk));
  Tap(kVkRight);
  Tap(kVkRight);
  EXPECT_EQ(Current()->SubState(), cStoryMapScene::kQuestion);
  EXPECT_EQ(Map()->Walker().x, 3);
  EXPECT_EQ(Progress().mapX, 3);
  Tap(kVkDecide);  // the second answer is chosen first
  EXPECT_EQ(Current()->SubState(), cStoryMapScene::kWalk);
  EXPECT_EQ(Map()->Walker().x, 2);

  Tap(kVkRight);
  ASSERT_EQ(Current()->SubState(), cStoryMapScene::kQuestion);
  Tap(kVkUp);
  Tap(kVkDecide);
  ASSERT_TRUE(RunUntil([&] { return game.sceneManager.m_nScene == SCENE_STAGE; }));
  EXPECT_EQ(Progress().stageNo, 1);
  EXPECT_EQ(Progress().partNo, 1);
  EXPECT_EQ(Progress().livesAtStart, 3);
  EXPECT_EQ(Progress().currentMapEntry, 1);
  EXPECT_EQ(Progress().stagePath, "data\\stg4\\first.");
}

// An ask-first entry lets the walker stand on it; only the decide key asks,
// and declining keeps the walker there. A wall never lets it on.
TEST_F(StorySceneTest, AnAskFirstEntryWaitsForTheKey) {
  Start([](cMapEntry& e) { e.askFirst = 1; });
  ASSERT_TRUE(RunUntilScreen(cStoryMapScene::kWalk));
  Tap(kVkRight);
  Tap(kVkRight);
  EXPECT_EQ(Current()->SubState(), cStoryMapScene::kWalk);
  EXPECT_EQ(Map()->Walker().x, 3);
  Tap(kVkDecide);
  ASSERT_EQ(Current()->SubState(), cStoryMapScene::kQuestion);
  Tap(kVkCancel);
  EXPECT_EQ(Current()->SubState(), cStoryMapScene::kWalk);
  EXPECT_EQ(Map()->Walker().x, 3);
}

TEST_F(StorySceneTest, AWallEntryBlocksOnOpenGround) {
  Start([](cMapEntry& e) { e.kind = cMapEntry::kWall; });
  ASSERT_TRUE(RunUntilScreen(cStoryMapScene::kWalk));
  Tap(kVkRight);
  Tap(kVkRight);
  EXPECT_EQ(Map()->Walker().x, 2);
  EXPECT_EQ(Map()->Walker().facing, 3);
  EXPECT_EQ(Current()->SubState(), cStoryMapScene::kWalk);
}

// A cleared entry that may not be played again ignores the decide key.
TEST_F(StorySceneTest, AClearedEntryThatIsNotReplayableIgnoresDecide) {
  Start();
  Progress().SetMapFlag(1, true);
  ASSERT_TRUE(RunUntilScreen(cStoryMapScene::kWalk));
  Tap(kVkRight);
  Tap(kVkRight);
  Tap(kVkDecide);
  EXPECT_EQ(Current()->SubState(), cStoryMapScene::kWalk);
  EXPECT_EQ(Map()->Walker().x, 3);
}

// Back from a stage given up: the walker returns to where it stood before
// the entry, and with auto-save on the slot is written.
TEST_F(StorySceneTest, GivingUpReturnsTheWalkerAndAutoSaveWrites) {
  Start({}, SCENE_STAGE);
  cGameProgress& p = Progress();
  p.mapX = 3;
  p.beforeEntryX = 2;
  p.beforeEntryY = 2;
  p.givenUp = 1;
  p.slot = 2;
  p.autoSave = 1;
  ASSERT_TRUE(RunUntilScreen(cStoryMapScene::kWalk));
  EXPECT_EQ(p.givenUp, 0);
  EXPECT_EQ(Map()->Walker().x, 2);
  EXPECT_TRUE(std::filesystem::exists(Slot(3)));
}

// The story menu: auto-save before any save says so and changes nothing; a
// save writes the slot under the cursor and makes it the progress's slot.
TEST_F(StorySceneTest, TheStoryMenuSavesAndRefusesAutoSaveWithoutASlot) {
  Start();
  ASSERT_TRUE(RunUntilScreen(cStoryMapScene::kWalk));
  Tap(kVkCancel);
  ASSERT_TRUE(RunUntil([&] { return game.sceneManager.m_nScene == SCENE_STORYMENU; }));
  ASSERT_TRUE(RunUntilScreen(cStoryMenuScene::kMenu));
  Tap(kVkDown);
  Tap(kVkDecide);
  EXPECT_EQ(Current()->SubState(), cStoryMenuScene::kAutoSave);
  Tap(kVkDecide);
  EXPECT_EQ(Current()->SubState(), cStoryMenuScene::kMenu);
  EXPECT_EQ(Progress().autoSave, 0);

  Tap(kVkUp);
  Tap(kVkDecide);
  ASSERT_EQ(Current()->SubState(), cStoryMenuScene::kSave);
  Tap(kVkDown);
  Tap(kVkDown);
  Tap(kVkDecide);  // slot 3: the question opens on "no"
  Tap(kVkDecide);
  EXPECT_FALSE(std::filesystem::exists(Slot(3)));
  Tap(kVkDecide);
  Tap(kVkUp);
  Tap(kVkDecide);
  EXPECT_TRUE(std::filesystem::exists(Slot(3)));
  EXPECT_EQ(Progress().slot, 2);
  EXPECT_EQ(Sounds(kSoundRefused), 0);

  // A slot that cannot be written plays the failure sound; the progress keeps its slot.
  const std::filesystem::path story = Slot(1).parent_path();
  std::filesystem::remove_all(story);
  std::ofstream(story) << "not a folder";
  Tap(kVkDown);
  Tap(kVkDecide);
  Tap(kVkUp);
  Tap(kVkDecide);
  EXPECT_EQ(Sounds(kSoundRefused), 1);
  EXPECT_EQ(Progress().slot, 2);
}

// A story continued on an uncleared entry starts its stage after the fade-in;
// the cell the walker came from stays the one giving up returns it to.
TEST_F(StorySceneTest, ContinuingOnAnEntryStartsItsStage) {
  Start();
  cGameProgress& p = Progress();
  p.mapX = 3;
  p.beforeEntryX = 2;
  p.beforeEntryY = 2;
  ASSERT_TRUE(RunUntil([&] { return game.sceneManager.m_nScene == SCENE_STAGE; }));
  EXPECT_EQ(p.stageNo, 1);
  EXPECT_EQ(p.beforeEntryX, 2);
}

// A stage whose hero clears it as soon as play begins, with no key to wait for.
cStageData ClearedAtOnce() {
  cCharaData hero = test::HeroType();
  hero.flows.push_back(test::FlowOf(0).Then(kCmdStageClear, {0}));
  test::cStageLegend legend;
  legend.charas['H'] = hero;
  cStageData stage = test::StageFromMap({"..H..", "#####"}, legend);
  stage.showStageNumber = 0;
  stage.showClearPicture = 0;
  stage.autoAdvance = 1;
  return stage;
}

// Free play of the first part of a series plays the next part as the stage
// end read it, then goes to the title after the last one.
TEST_F(StorySceneTest, FreePlayGoesThroughThePartsOfASeries) {
  Start();
  for (const char* name : {"a-1", "a-2"})
    test::WriteStage(std::string(folder.Path()) + "/data/stg4/" + name + ".stg4_000",
                     ClearedAtOnce());
  game.play.lastTitleItem = kTitleFree;
  SetPlayMode(game.play, game.project.systemData, kPlayModeFree);
  ASSERT_TRUE(StartFreeStage(game.project, game.play, false, "data\\stg4\\a-1.stg4_000", false));
  EXPECT_EQ(Progress().partSeries, 1);
  game.sceneManager.m_nScene = SCENE_STAGE;
  ASSERT_TRUE(RunUntil([&] { return game.project.stage.path.find("a-2") != std::string::npos; }));
  EXPECT_EQ(Progress().partNo, 2);
  EXPECT_EQ(game.sceneManager.m_nScene, SCENE_STAGE);
  ASSERT_TRUE(RunUntil([&] { return game.sceneManager.m_nScene == SCENE_TITLE; }));
  EXPECT_NE(game.project.stage.path.find("a-2"), std::string::npos);
}

// Back to the title asks first, with "no" chosen.
TEST_F(StorySceneTest, BackToTheTitleAsksFirst) {
  Start();
  ASSERT_TRUE(RunUntilScreen(cStoryMapScene::kWalk));
  Tap(kVkCancel);
  ASSERT_TRUE(RunUntil([&] { return game.sceneManager.m_nScene == SCENE_STORYMENU; }));
  ASSERT_TRUE(RunUntilScreen(cStoryMenuScene::kMenu));
  Tap(kVkUp);  // wraps to the last item
  Tap(kVkDecide);
  ASSERT_EQ(Current()->SubState(), cStoryMenuScene::kBackToTitle);
  Tap(kVkDecide);
  EXPECT_EQ(Current()->SubState(), cStoryMenuScene::kMenu);
  Tap(kVkDecide);
  Tap(kVkUp);
  Tap(kVkDecide);
  ASSERT_TRUE(RunUntil([&] { return game.sceneManager.m_nScene == SCENE_TITLE; }));
}

}  // namespace
}  // namespace vex
