/*
 * Checks the command menu and the pause and retry menus built from it. The menu keeps a cursor
 * position among its enabled entries and translates it into an entry number, so callers see stable
 * numbers even when entries are disabled. The pause tests vary play mode, system switches and
 * earlier clears to see which entries stay enabled, and the last test ties the menu width to the
 * project's texts.
 */
#include "scenes/cmd_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/report_log.h"
#include "data/game_progress.h"
#include "data/system_data.h"
#include "input/key_state.h"
#include "scenes/play_mode.h"
#include "scenes/stage_menus.h"
#include "support/project_files.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

cKeyState Pressing(std::uint16_t direction) {
  cKeyState keys;
  keys.direction = direction;
  return keys;
}

// The cursor walks the enabled entries only, wrapping at both ends, and its
// position names the entry under it.
TEST(Cmd, TheCursorSkipsDisabledEntries) {
  cCmd menu({"a", "bb", "ccc", "d"});
  menu.Enable(1, false);
  EXPECT_EQ(menu.EnabledCount(), 3);
  // Width is the longest text plus one, times 16: "ccc" gives 3 + 1. Height counts enabled entries
  // only, so it is 3 rather than 4.
  EXPECT_EQ(menu.Width(), 16 * 4);
  EXPECT_EQ(menu.Height(), 16 * 3);
  EXPECT_EQ(menu.GetCmdNum(), 0);

  std::vector<int> entries;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(menu.Move(Pressing(kKeyDown)));
    entries.push_back(menu.GetCmdNum());
  }
  // With entry 1 disabled, positions 0, 1 and 2 stand for entries 0, 2 and 3. Three steps down
  // visit 2 and 3 and wrap to 0.
  EXPECT_EQ(entries, (std::vector<int>{2, 3, 0}));
  EXPECT_TRUE(menu.Move(Pressing(kKeyUp)));
  EXPECT_EQ(menu.GetCmdNum(), 3);
  // Left is no menu direction here: Move returns false and the cursor stays.
  EXPECT_FALSE(menu.Move(Pressing(kKeyLeft)));
  EXPECT_EQ(menu.GetCmdNum(), 3);
}

TEST(Cmd, APositionBeyondTheEnabledEntriesIsLoggedAndGivesEntryZero) {
  test::cTempDir dir;
  // The log has to exist before the bad call, because the test reads the message back from this
  // file.
  ASSERT_TRUE(CreateReportLog(dir / "Report_Game.txt"));
  cCmd menu({"a", "b", "c"});
  menu.Enable(2, false);
  EXPECT_EQ(menu.GetCmdNum(1), 1);
  // Two entries are enabled, so only positions 0 and 1 are valid. Comparing the whole log also
  // shows that the valid call before wrote nothing.
  EXPECT_EQ(menu.GetCmdNum(2), 0);
  std::ifstream in(dir / "Report_Game.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "cCmd::GetCmdNum 番号が不正です！\n");
}

// A held button acts on its first frame only; the player's own words stay.
TEST(Cmd, MenuKeysActOncePerPress) {
  // Both states live across the loop because a press is recognised by comparison with the frame
  // before. The release in the fourth frame lets the fifth count as new.
  cKeyState player;
  cKeyState menu;
  std::vector<int> seen;
  for (const std::uint16_t buttons : {1, 1, 1, 0, 1}) {
    player.buttons = buttons;
    ReadMenuKeys(player, menu);
    seen.push_back(menu.buttons);
    EXPECT_EQ(player.buttons, buttons);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 0, 0, 1}));
}

struct cPauseCase {
  const char* what;
  int mode;
  bool retrySwitch;
  bool giveUpSwitch;
  bool clearedBefore;
  std::array<bool, 4> enabled;  // quit, resume, retry, give up
};

TEST(PauseMenu, EntriesFollowThePlayModeAndItsSwitches) {
  // Quit and resume are enabled in every row. Story needs an earlier clear plus the matching
  // switch for retry and for give up; challenge offers retry under the same terms but no give up.
  // Free play and replay allow retry whatever the switches say.
  const std::vector<cPauseCase> cases = {
      {"story, cleared before", kPlayModeStory, true, true, true, {true, true, true, true}},
      {"story, not cleared yet", kPlayModeStory, true, true, false, {true, true, false, false}},
      {"story, switches off", kPlayModeStory, false, false, true, {true, true, false, false}},
      {"story, retry switch only", kPlayModeStory, true, false, true, {true, true, true, false}},
      {"challenge, cleared", kPlayModeChallenge, true, true, true, {true, true, true, false}},
      {"challenge, not cleared", kPlayModeChallenge, true, true, false, {true, true, false, false}},
      {"free play", kPlayModeFree, false, false, false, {true, true, true, false}},
      {"replay", kPlayModeReplay, false, false, false, {true, true, true, false}},
  };
  for (const cPauseCase& c : cases) {
    cSystemData system = test::MakeSystemData();
    // One column sets both retry switches, so a row does not show which of the two its mode reads.
    system.storyRetryCleared = system.challengeRetryCleared = c.retrySwitch ? 1 : 0;
    system.storyGiveUpCleared = c.giveUpSwitch ? 1 : 0;
    cGameProgress progress;
    progress.ResetProgress();
    progress.stageNo = 2;
    // The story clear is stored under the stage number itself, 2, while the challenge record for
    // the same stage sits at index 1.
    progress.SetMapFlag(2, c.clearedBefore);
    progress.challengeRecords.resize(3);
    progress.challengeRecords[1].cleared = c.clearedBefore ? 1 : 0;
    const cCmd menu = MakePauseMenu(system, progress, c.mode);
    ASSERT_EQ(menu.EntryCount(), 4) << c.what;
    for (int entry = 0; entry < 4; ++entry)
      EXPECT_EQ(menu.Enabled(entry), c.enabled[static_cast<std::size_t>(entry)])
          << c.what << ", entry " << entry;
  }
}

// The menus show the project's own texts: the longest sets the width.
TEST(PauseMenu, MenusAreSizedByTheSystemTexts) {
  cSystemData system = test::MakeSystemData();
  system.systemTexts[21] = "0123456789";
  system.systemTexts[24] = "0123";
  cGameProgress progress;
  // The ten-character text gives 10 + 1 = 11 cells. The retry menu comes to 4 + 1 = 5, so that
  // longer text is not among its entries.
  EXPECT_EQ(MakePauseMenu(system, progress, kPlayModeFree).Width(), 16 * 11);
  const cCmd retry = MakeRetryMenu(system);
  EXPECT_EQ(retry.EntryCount(), 2);
  EXPECT_EQ(retry.Width(), 16 * 5);
}

}  // namespace
}  // namespace vex
