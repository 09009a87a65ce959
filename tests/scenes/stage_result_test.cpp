#include "scenes/stage_result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/progress_files.h"
#include "data/project.h"
#include "data/story_progress.h"
#include "scenes/play_mode.h"
#include "scenes/scene.h"
#include "support/project_files.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// A project in a temp folder whose stage loads always succeed and are noted.
struct cResultFixture {
  test::cTempDir dir;
  cProject project{dir.Path().string()};
  cPlayState play;
  cStageClearOrder order;
  bool directPlay = false;
  bool loadsSucceed = true;
  std::vector<std::string> loaded;

  cResultFixture() {
    fs::create_directories(dir.Path() / "user_data" / "challenge");
    project.systemData = test::MakeSystemData();
    project.systemData.challengeCount = 4;
    project.worldMap.width = 20;
    project.worldMap.height = 15;
    project.worldMap.startX = 2;
    project.worldMap.startY = 3;
    project.progress.ResetProgress();
    project.progress.challengeRecords.resize(4);
  }
  cStageOutcome Run(int titleItem) {
    play.lastTitleItem = titleItem;
    const cStageResultEnv env{project, play, order, directPlay, [this](const std::string& name) {
                                loaded.push_back(name);
                                return loadsSucceed;
                              }};
    return StageResult(env);
  }
  cGameProgress& Progress() { return project.progress; }
};

TEST(StageResult, ChallengeClearIsRecordedAndSaved) {
  struct cCase {
    const char* what;
    std::int32_t stage, unlockedBefore, bestBefore, total;
    std::int32_t unlockedAfter, bestAfter, bestTotalAfter;
  };
  const std::vector<cCase> cases = {
      {"first clear opens the next", 1, 1, 0, 500, 2, 500, 500},
      {"a better clear raises the best", 2, 3, 300, 500, 3, 500, 200},
      {"a worse clear keeps the best", 2, 3, 800, 500, 3, 800, 0},
      {"the last challenge opens nothing more", 4, 4, 0, 10, 4, 10, 10},
  };
  for (const cCase& c : cases) {
    cResultFixture f;
    cGameProgress& p = f.Progress();
    SetCurrentStage(p, "data\\stg4\\c01-1.stg4", 0, 0, 0);
    p.stageNo = c.stage;
    p.partNo = 1;
    p.challengeUnlocked = c.unlockedBefore;
    p.challengeRecords[static_cast<std::size_t>(c.stage - 1)].best = c.bestBefore;
    p.totalScore = c.total;
    const cStageOutcome outcome = f.Run(kTitleChallenge);
    EXPECT_EQ(outcome.nextScene, SCENE_CHALLENGE) << c.what;
    EXPECT_FALSE(outcome.nextPart) << c.what;
    EXPECT_FALSE(outcome.saveFailed) << c.what;
    const cChallengeRecord& record = p.challengeRecords[static_cast<std::size_t>(c.stage - 1)];
    EXPECT_EQ(record.cleared, 1) << c.what;
    EXPECT_EQ(record.best, c.bestAfter) << c.what;
    EXPECT_EQ(p.bestTotal, c.bestTotalAfter) << c.what;
    EXPECT_EQ(p.challengeUnlocked, c.unlockedAfter) << c.what;
    // The saved record reads back as it was left.
    cGameProgress saved;
    ASSERT_TRUE(
        LoadChallengeRecord(f.project.userFiles, saved, ProgressRules(f.project.worldMap, 4), {}))
        << c.what;
    EXPECT_EQ(saved.challengeUnlocked, c.unlockedAfter) << c.what;
    EXPECT_EQ(saved.challengeRecords[static_cast<std::size_t>(c.stage - 1)].cleared, 1) << c.what;
  }
}

TEST(StageResult, ChallengeSaveFailureIsReported) {
  cResultFixture f;
  fs::remove_all(f.dir.Path() / "user_data" / "challenge");
  f.dir.Touch("user_data/challenge");  // a file where the folder should be
  SetCurrentStage(f.Progress(), "data\\stg4\\c01-1.stg4", 0, 0, 0);
  f.Progress().stageNo = 1;
  const cStageOutcome outcome = f.Run(kTitleChallenge);
  EXPECT_EQ(outcome.nextScene, SCENE_CHALLENGE);
  EXPECT_TRUE(outcome.saveFailed);
}

struct cPartCase {
  const char* what;
  int titleItem;
  std::int32_t kind;  // of the clear order
  std::int32_t stageNumber;
  const char* stagePath;
  bool loads;
  int nextScene;
  const char* loadedName;  // nullptr: nothing loaded
  std::int32_t partAfter;
};

// Parts c01-1, c01-2 and boss exist; c01-3 does not.
TEST(StageResult, PartSeriesGoOnToTheNextPart) {
  const std::vector<cPartCase> cases = {
      {"challenge next part", kTitleChallenge, cStageClearOrder::kNextStage, 2, "", true,
       SCENE_STAGE, "data\\stg4\\c01-2.stg4", 2},
      {"challenge part by number", kTitleChallenge, cStageClearOrder::kByNumber, 2, "", true,
       SCENE_STAGE, "data\\stg4\\c01-2.stg4", 2},
      {"challenge part that is missing", kTitleChallenge, cStageClearOrder::kByNumber, 3, "", true,
       SCENE_CHALLENGE, nullptr, 1},
      {"challenge part that cannot be read", kTitleChallenge, cStageClearOrder::kNextStage, 2, "",
       false, SCENE_CHALLENGE, "data\\stg4\\c01-2.stg4", 1},
      {"challenge part by path", kTitleChallenge, cStageClearOrder::kByPath, 1, "data\\stg4\\boss.",
       true, SCENE_STAGE, "data\\stg4\\boss.stg4", 1},
      {"challenge world clear", kTitleChallenge, cStageClearOrder::kWorldClear, 0, "", true,
       SCENE_CHALLENGE, nullptr, 1},
      {"free play next part", kTitleFree, cStageClearOrder::kNextStage, 2, "", true, SCENE_STAGE,
       "data\\stg4\\c01-2.stg4", 2},
      {"free play last part", kTitleFree, cStageClearOrder::kByNumber, 3, "", true, SCENE_TITLE,
       nullptr, 1},
      {"story next part", kTitleNewGame, cStageClearOrder::kNextStage, 2, "", true, SCENE_STAGE,
       "data\\stg4\\c01-2.stg4", 2},
      {"story last part", kTitleContinue, cStageClearOrder::kWorldClear, 0, "", true, SCENE_STORY,
       nullptr, 1},
  };
  for (const cPartCase& c : cases) {
    cResultFixture f;
    f.dir.Touch("data/stg4/c01-1.stg4_000");
    f.dir.Touch("data/stg4/c01-2.stg4_000");
    f.dir.Touch("data/stg4/boss.stg4_000");
    cGameProgress& p = f.Progress();
    SetCurrentStage(p, "data\\stg4\\c01-1.stg4_000", 0, 0, 0);
    // The stage number is the challenge's; "次のステージへ" still means part 2.
    p.stageNo = 3;
    p.partNo = 1;
    f.order.kind = c.kind;
    f.order.stageNumber = c.stageNumber;
    f.order.stagePath = c.stagePath;
    f.loadsSucceed = c.loads;
    const cStageOutcome outcome = f.Run(c.titleItem);
    EXPECT_EQ(outcome.nextScene, c.nextScene) << c.what;
    EXPECT_EQ(outcome.nextPart, c.nextScene == SCENE_STAGE) << c.what;
    if (c.loadedName) {
      ASSERT_EQ(f.loaded.size(), 1u) << c.what;
      EXPECT_EQ(f.loaded[0], c.loadedName) << c.what;
    } else {
      EXPECT_TRUE(f.loaded.empty()) << c.what;
    }
    EXPECT_EQ(p.partNo, c.partAfter) << c.what;
  }
}

TEST(StageResult, FreePlayOfOneStagePlaysItAgain) {
  for (const bool direct : {false, true}) {
    cResultFixture f;
    f.dir.Touch("data/stg4/c01-2.stg4_000");
    // The direct play never looks for a next part, even in a series.
    SetCurrentStage(f.Progress(), direct ? "data\\stg4\\c01-1.stg4" : "data\\stg4\\one.stg4", 0, 0,
                    0);
    f.Progress().nextStartOn = 1;
    f.directPlay = direct;
    const cStageOutcome outcome = f.Run(kTitleFree);
    EXPECT_EQ(outcome.nextScene, SCENE_STAGE);
    EXPECT_FALSE(outcome.nextPart);
    EXPECT_TRUE(f.loaded.empty());
    EXPECT_EQ(f.Progress().nextStartOn, 0);
  }
}

TEST(StageResult, ReplayPutsTheProgressBack) {
  cResultFixture f;
  cGameProgress& p = f.Progress();
  p.commonVariablesAtStart = p.commonVariables;
  p.livesAtStageStart = 3;
  p.totalScoreAtStageStart = 100;
  p.SetCommonVariable(5, 42);
  p.livesLeft = 7;
  p.totalScore = 900;
  const cStageOutcome outcome = f.Run(kTitleReplay);
  EXPECT_EQ(outcome.nextScene, SCENE_STAGE);
  EXPECT_EQ(p.CommonVariable(5), 0);
  EXPECT_EQ(p.livesLeft, 3);
  EXPECT_EQ(p.totalScore, 100);
}

TEST(StageResult, StoryClearRecordsAndFollowsTheEntry) {
  struct cCase {
    const char* what;
    std::int32_t afterClear;
    bool setMapPosition;
    int nextScene;
    std::int32_t mapX, mapY;
    bool flagAfter;
    std::int32_t lap;
  };
  const std::vector<cCase> cases = {
      {"back to the map", cMapEntry::kNothing, false, SCENE_STORY, 6, 7, true, 0},
      {"moved on the map", cMapEntry::kNothing, true, SCENE_STORY, 11, 12, true, 0},
      {"second lap", cMapEntry::kNextLap, false, SCENE_STORY, 2, 3, false, 1},
      {"world clear to the title", cMapEntry::kBackToTitle, false, SCENE_TITLE, 6, 7, true, 0},
  };
  for (const cCase& c : cases) {
    cResultFixture f;
    cMapPoint point;
    point.x = 6;
    point.y = 7;
    cMapEntry entry;
    entry.clearFlag = 9;
    entry.afterClear = c.afterClear;
    entry.stageFile = "data\\stg4\\stage02.stg4";
    point.entries.push_back(entry);
    f.project.worldMap.points.push_back(point);
    cGameProgress& p = f.Progress();
    p.mapX = 6;
    p.mapY = 7;
    const cMapPoint& placed = f.project.worldMap.points[0];
    StartMapStage(p, f.project.systemData,
                  MapEntryRef(f.project.worldMap, placed, placed.entries[0]), placed.entries[0],
                  "data\\stg4\\stage02.stg4_000");
    p.totalScore = 1234;
    f.order.setMapPosition = c.setMapPosition;
    f.order.mapX = 11;
    f.order.mapY = 12;
    const cStageOutcome outcome = f.Run(kTitleNewGame);
    EXPECT_EQ(outcome.nextScene, c.nextScene) << c.what;
    EXPECT_EQ(p.MapFlag(9), c.flagAfter) << c.what;
    EXPECT_EQ(p.mapX, c.mapX) << c.what;
    EXPECT_EQ(p.mapY, c.mapY) << c.what;
    EXPECT_EQ(p.lap, c.lap) << c.what;
    // The clear record and the best total stay, whatever follows.
    ASSERT_EQ(p.clearRecords.size(), 1u) << c.what;
    EXPECT_EQ(p.clearRecords[0].score, 1234) << c.what;
    EXPECT_EQ(p.bestTotal, 1234) << c.what;
  }
}

}  // namespace
}  // namespace vex
