// What the title menu shows and where its cursor starts; the challenge list's rows.
#include "scenes/title_scene.h"

#include <gtest/gtest.h>

#include "data/game_progress.h"
#include "data/system_data.h"
#include "scenes/challenge_scene.h"
#include "scenes/play_mode.h"

namespace vex {
namespace {

// The row is a position among the shown kinds, not the kind itself: with 2, 4 and 6 shown, a
// remembered kind 4 gives row 1. A remembered kind that is hidden gives row 0, and when nothing is
// enabled kind 0 is still shown, so the menu is not empty.
TEST(TitleMenu, ShownItemsAndTheRowTheCursorStartsOn) {
  struct Case {
    const char* what;
    std::vector<int> enabled;  // per kind; a short list leaves the rest off
    int lastTitleItem;
    std::vector<int> shown;
    int row;
  } cases[] = {
      {"all shown", {1, 1, 1, 1, 1, 1, 1}, kTitleReplay, {0, 1, 2, 3, 4, 5, 6}, 4},
      {"none enabled", {0, 0, 0, 0, 0, 0, 0}, kTitleFree, {0}, 0},
      {"no list at all", {}, kTitleClose, {0}, 0},
      {"some", {0, 0, 1, 0, 1, 0, 1}, kTitleReplay, {2, 4, 6}, 1},
      {"the remembered one hidden", {0, 0, 1, 0, 1, 0, 1}, kTitleClose - 1, {2, 4, 6}, 0},
      {"a short list", {1, 0, 1}, kTitleChallenge, {0, 2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cSystemData system;
    for (int on : c.enabled) {
      cMenuItem item;
      item.enabled = on;
      system.titleItems.push_back(item);
    }
    const std::vector<int> shown = ShownTitleKinds(system);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(TitleCursorRow(shown, c.lastTitleItem), c.row);
  }
}

// The length is the unlocked count held between 0 and the project's count: of 4 challenges, 9
// unlocked gives 4 and -2 gives 0. With all open the unlocked count is ignored, yet a project
// count of -3 still gives 0.
TEST(ChallengeList, LengthFollowsTheUnlockedCountWithinTheProject) {
  struct Case {
    int count, allOpen, unlocked, length;
  } cases[] = {
      {4, 0, 1, 1}, {4, 1, 1, 4}, {4, 0, 9, 4}, {4, 0, -2, 0}, {0, 0, 1, 0}, {-3, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.allOpen << " " << c.unlocked);
    cSystemData system;
    system.challengeCount = c.count;
    system.allChallengesOpen = c.allOpen;
    cGameProgress progress;
    progress.challengeUnlocked = c.unlocked;
    EXPECT_EQ(ChallengeListLength(system, progress), c.length);
  }
  // The number is padded to two digits, so 1 becomes c01 while 12 stays c12.
  EXPECT_EQ(ChallengeStageName(1), "data\\stg4\\c01-1.stg4");
  EXPECT_EQ(ChallengeStageName(12), "data\\stg4\\c12-1.stg4");
}

}  // namespace
}  // namespace vex
