// The title menu in a game's frames over the demo game: free play chosen in
// the file chooser the player drives.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "input/key_config.h"
#include "platform/headless/headless_platform.h"
#include "scenes/play_mode.h"
#include "scenes/title_scene.h"
#include "shell/game.h"
#include "support/held_keys.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace vex {
namespace {

// Windows virtual-key code of the down arrow. Letter keys need no such constant, as their codes
// equal the capital ASCII letters, which is why the plans hold 'Z' and 'X' directly.
constexpr int kVkDown = 0x28;

// The keyboard: the keys held on each poll, from a plan keyed by poll number.
class cKeyTimeline : public InputDevices {
 public:
  void Poll(cInputSnapshot& snapshot) override {
    snapshot = cInputSnapshot{};
    // The snapshot was cleared just above, so a planned key is down for a single poll and up again
    // on the next unless the plan names that poll too.
    if (const auto at = plan.find(polled); at != plan.end()) test::PressKey(snapshot, at->second);
    ++polled;
  }
  std::map<std::size_t, int> plan;
  std::size_t polled = 0;
};

class TitleFlow : public ::testing::Test {
 protected:
  TitleFlow() {
    std::filesystem::copy(std::filesystem::path(VEX_BINARY_DIR) / "demo-game", ".",
                          std::filesystem::copy_options::recursive);
    const cProjectLoad load = LoadProjectData(game.project);
    EXPECT_TRUE(load.Ok()) << load.failed << ": " << load.result.Describe();
  }
  // Runs before the members are destroyed, so the scenes go while the keyboard, the platform and
  // the folder still exist.
  ~TitleFlow() override { game.sceneManager.DestroyAll(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      game.sceneManager.Frame();
  }

  test::cTempGameFolder folder;
  // Declared ahead of headless, which is built with a reference to it; the two references below in
  // turn bind into headless, so the order of these members matters.
  cKeyTimeline keys;
  test::cSceneTestGame headless{keys, 7};
  cGame& game = headless.game;
  cHeadlessPlatformSet& platform = headless.platform;
};

TEST_F(TitleFlow, FreePlayStartsTheStageChosenInTheChooser) {
  struct Case {
    const char* what;
    std::map<std::size_t, int> plan;  // after the menu's three downs and the decide
    int scene;
    const char* stage;
  } cases[] = {
      {"the second stage file", {{32, kVkDown}, {34, 'Z'}}, SCENE_STAGE, "c02-1.stg4_000"},
      {"cancelled", {{32, 'X'}}, SCENE_TITLE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys.plan = {{24, kVkDown}, {26, kVkDown}, {28, kVkDown}, {30, 'Z'}};
    // insert leaves a poll that is already planned as it is, so a case can only add presses at
    // polls other than 24, 26, 28 and 30.
    keys.plan.insert(c.plan.begin(), c.plan.end());
    // Poll numbers count from here for each case; without the reset the second case would begin
    // past its planned presses.
    keys.polled = 0;
    game.sceneManager.DestroyAll();
    game.sceneManager.m_nScene = SCENE_TITLE;
    // Results of the case before must not satisfy or upset this one: a stage left loaded would
    // fail the cancelled case, and an old play mode would pass its check unearned.
    game.project.stage = {};
    game.play = {};
    Frames(80);
    EXPECT_EQ(game.sceneManager.m_nScene, c.scene);
    // Holds in both cases: cancelling the chooser returns to the title but keeps the free mode and
    // the remembered menu item.
    EXPECT_EQ(game.play.mode, kPlayModeFree);
    EXPECT_EQ(game.play.lastTitleItem, kTitleFree);
    if (c.stage) {
      EXPECT_NE(game.project.stage.path.find(c.stage), std::string::npos)
          << game.project.stage.path;
    } else {
      EXPECT_EQ(game.cursors.Current().row, 3);
      EXPECT_FALSE(game.project.stage.loaded);
    }
  }
  EXPECT_EQ(platform.host.boxes, std::vector<std::string>{});
  EXPECT_FALSE(platform.host.TakeCloseRequest());
}

}  // namespace
}  // namespace vex
