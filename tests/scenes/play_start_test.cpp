// Starting a story or a free-play stage.
#include "scenes/play_start.h"

#include <gtest/gtest.h>

#include "scenes/play_mode.h"
#include "support/access_fault_sink.h"
#include "support/project_files.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// Lives at start and left: one of them is in play.
struct LivesCase {
  bool infinite;
  int initial;
  bool directPlay;
  // With infinite lives, none is taken off for the one in play: both fields hold kInfiniteLives,
  // where a finite 3 gives 3 and 2.
  int atStart, left;
};

// The other modes get 9 finite lives, so a start that reads the wrong mode's entry gives 9 instead
// of the expected 3 or 4. The lists hold four entries and the index is unchecked, so mode must be
// 0 to 3.
cSystemData SystemWithLives(int mode, bool infinite, int initial) {
  cSystemData system = test::MakeSystemData();
  system.infiniteLives.assign(4, 0);
  system.initialLives.assign(4, 9);
  system.infiniteLives[static_cast<std::size_t>(mode)] = infinite ? 1 : 0;
  system.initialLives[static_cast<std::size_t>(mode)] = initial;
  return system;
}

TEST(PlayStart, ANewGameStartsAtTheMapStartWithTheStoryLives) {
  const LivesCase cases[] = {
      {false, 3, false, 3, 2},
      {true, 3, false, kInfiniteLives, kInfiniteLives},
  };
  for (const LivesCase& c : cases) {
    test::cStageGame g(test::StageFromMap({"H", "#"}),
                       SystemWithLives(kPlayModeStory, c.infinite, c.initial));
    cProject& project = g.project;
    project.worldMap.startX = 4;
    project.worldMap.startY = 6;
    // Leftovers of an earlier game: unless the start resets them they stay 500 and 7 instead of
    // becoming 0 and -1.
    project.progress.totalScore = 500;
    project.progress.slot = 7;
    NewGame(project);
    EXPECT_EQ(project.progress.mapX, 4);
    EXPECT_EQ(project.progress.mapY, 6);
    EXPECT_EQ(project.progress.totalScore, 0);
    EXPECT_EQ(project.progress.slot, -1);
    EXPECT_EQ(project.progress.livesAtStart, c.atStart);
    EXPECT_EQ(project.progress.livesLeft, c.left);
  }
}

TEST(PlayStart, FreePlayLoadsTheStageWithFreshProgressAndItsLives) {
  const LivesCase cases[] = {
      {false, 4, false, 4, 3},
      {true, 4, false, kInfiniteLives, kInfiniteLives},
      {false, 4, true, kInfiniteLives, kInfiniteLives},
  };
  for (const LivesCase& c : cases) {
    test::cStageGame g(test::StageFromMap({".H", "##"}),
                       SystemWithLives(kPlayModeFree, c.infinite, c.initial));
    cProject& project = g.project;
    // Three columns against the two of the stage already in the project, so the width checked
    // below shows that the file was loaded.
    cStageData other = test::StageFromMap({"H..", "###"});
    // The file name ends in _876 while the request below names plain free.stg4, so the lookup has
    // to accept the suffix.
    test::WriteStage(g.dir.Path() / "data/stg4/free.stg4_876", other);
    cPlayState play;
    // Direct play gives infinite lives even where the mode sets a finite 4.
    play.directPlay = c.directPlay ? 1 : 0;
    project.progress.totalScore = 900;
    ASSERT_TRUE(StartFreeStage(project, play, false, "data\\stg4\\free.stg4", true));
    EXPECT_EQ(project.stage.width, other.width);
    EXPECT_EQ(project.progress.totalScore, 0);
    EXPECT_EQ(project.progress.stageNo, 1);
    EXPECT_EQ(project.progress.partNo, 1);
    EXPECT_EQ(project.progress.stagePath, "data\\stg4\\free.");
    EXPECT_EQ(project.progress.livesAtStart, c.atStart);
    EXPECT_EQ(project.progress.livesLeft, c.left);
  }
}

TEST(PlayStart, AFreeStageThatCannotBeReadIsRefused) {
  test::cStageGame g(test::StageFromMap({"H", "#"}));
  cPlayState play;
  EXPECT_FALSE(StartFreeStage(g.project, play, false, "data\\stg4\\missing.stg4", true));
}

}  // namespace
}  // namespace vex
