// The file chooser run over a game's frames: keys from the devices, answers,
// the overwrite question.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/messages.h"
#include "input/key_config.h"
#include "platform/headless/headless_platform.h"
#include "scenes/file_chooser.h"
#include "shell/game.h"
#include "support/held_keys.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace vex {
namespace {

constexpr int kVkDown = 0x28;
constexpr int kVkDecide = 'Z';
constexpr int kVkCancel = 'X';
constexpr int kVkReturn = 0x0D;

// The keyboard polled frame by frame from a plan; nothing is held after it.
class cKeyPlan : public InputDevices {
 public:
  void Poll(cInputSnapshot& snapshot) override {
    snapshot = cInputSnapshot{};
    if (polled < plan.size())
      for (const int key : plan[polled])
        test::PressKey(snapshot, key);
    if (host && polled == closeAt) host->RequestClose();
    ++polled;
  }
  std::vector<std::set<int>> plan;
  std::size_t polled = 0;
  // Asks the window to close (Escape) on this poll.
  Host* host = nullptr;
  std::size_t closeAt = 0;
};

class FileChooserRun : public ::testing::Test {
 protected:
  FileChooserRun() {
    for (const char* file :
         {"data/stg4/a.stg4_000", "data/stg4/b.stg4_000", "user_data/rpl4/old.rpl4_876"}) {
      folder.MakeParents(file);
      std::ofstream(file) << "x";
    }
  }

  test::cTempGameFolder folder;
  cKeyPlan keys;
  test::cSceneTestGame headless{keys, std::nullopt};
  cGame& game = headless.game;
  cHeadlessPlatformSet& platform = headless.platform;
};

TEST_F(FileChooserRun, ThePlayerAnswersOverTheGamesFrames) {
  const std::string proposed = "user_data\\rpl4\\new.rpl4_876";
  struct Case {
    const char* what;
    ChooserKind kind;
    std::vector<std::set<int>> plan;
    MessageBoxResult answer;
    std::optional<std::string> result;
    std::size_t boxes;
  } cases[] = {
      {"the second stage",
       ChooserKind::OpenStage,
       {{}, {kVkDown}, {}, {kVkDecide}},
       {},
       "data\\stg4\\b.stg4_000",
       0},
      {"cancelled", ChooserKind::OpenReplay, {{}, {kVkCancel}}, {}, std::nullopt, 0},
      {"a name typed on",
       ChooserKind::SaveReplay,
       {{'Q'}, {}, {kVkReturn}},
       {},
       "user_data\\rpl4\\newq.rpl4_876",
       0},
      {"over a replay, answered yes",
       ChooserKind::SaveReplay,
       {{kVkDown}, {kVkReturn}},
       MessageBoxResult::Yes,
       "user_data\\rpl4\\old.rpl4_876",
       1},
      // "No" leaves the chooser open; Delete then cancels it.
      {"over a replay, answered no",
       ChooserKind::SaveReplay,
       {{kVkDown}, {kVkReturn}, {}, {kChooserDelete}},
       MessageBoxResult::No,
       std::nullopt,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys.plan = c.plan;
    keys.polled = 0;
    platform.host.answer = c.answer;
    platform.host.boxes.clear();
    const std::uint64_t before = game.framesRun;
    EXPECT_EQ(RunFileChooser(game, c.kind, proposed), c.result);
    EXPECT_EQ(platform.host.boxes.size(), c.boxes);
    // One presented frame per poll of the plan.
    EXPECT_EQ(game.framesRun - before, c.plan.size());
  }
}

// Escape, or the window's close button, cancels the chooser as it would a
// dialog; the game goes on and a later close request closes it.
TEST_F(FileChooserRun, ACloseRequestCancelsTheChooserAndLeavesTheGameOpen) {
  keys.plan = {{}, {}, {}, {}};
  keys.host = &platform.host;
  keys.closeAt = 1;
  EXPECT_EQ(RunFileChooser(game, ChooserKind::OpenStage, ""), std::nullopt);
  // Asked on the second frame, taken at the start of the third.
  EXPECT_EQ(game.framesRun, 3u);
  EXPECT_FALSE(game.closing);
  keys.host = nullptr;
  platform.host.RequestClose();
  EXPECT_FALSE(game.PumpAndCheck());
  EXPECT_TRUE(game.closing);
}

TEST_F(FileChooserRun, HeadlessRunsAnswerFromTheCommandLine) {
  const std::string proposed = "user_data\\rpl4\\new.rpl4_876";
  struct Case {
    std::string open, save;
    ChooserKind kind;
    std::optional<std::string> result;
  } cases[] = {
      {"some/stage.stg4", "", ChooserKind::OpenStage, "some/stage.stg4"},
      {"", "out.rpl4_876", ChooserKind::OpenReplay, std::nullopt},
      {"some/stage.stg4", "", ChooserKind::SaveReplay, proposed},
      {"", "out.rpl4_876", ChooserKind::SaveReplay, "out.rpl4_876"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open + " " + c.save);
    game.scriptedFileChoice = c.open;
    game.scriptedSaveChoice = c.save;
    EXPECT_EQ(RunFileChooser(game, c.kind, proposed), c.result);
    EXPECT_EQ(game.framesRun, 0u);
  }
}

}  // namespace
}  // namespace vex
