/*
 * Checks what follows a cleared stage: the next scene, what is recorded and saved, and which hero
 * properties reach the next stage. The StageResult tests prepare the project, progress and clear
 * order held by cResultFixture, then call Run, which passes them on with a loader that only notes
 * the names it is given. The hero tests need no project: StoreHeroStatus writes into a
 * cGameProgress at the end of one stage, and TakeOverHeroStatus reads that same progress into the
 * next stage and a character placement, so storing has to come first.
 */
#include "scenes/stage_result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/palette_records.h"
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
  // Must stay declared before project: members are initialised in declaration order, and project
  // is built from this folder's path.
  test::cTempDir dir;
  cProject project{dir.Path().string()};
  cPlayState play;
  cStageClearOrder order;
  bool directPlay = false;
  bool loadsSucceed = true;
  std::vector<std::string> loaded;

  // The challenge folder has to exist for the record to be saved. The records are sized after the
  // reset and match challengeCount, so the tests can index them with stage - 1 for stages 1 to 4.
  // The 20 by 15 map has room for every position the tests use.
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
    // The loader reads no file and leaves project.stage alone; it returns loadsSucceed, so a test
    // can make a load fail although the file exists. It captures this, so the env must not outlive
    // the fixture.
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
  // The best total starts at zero after the reset and grows only by the gain over the old best:
  // 500 against 300 adds 200, and 500 against 800 adds nothing. Clearing challenge 1 with one
  // unlocked opens the second, but clearing 4 of 4 leaves the count at 4.
  const std::vector<cCase> cases = {
      {"first clear opens the next", 1, 1, 0, 500, 2, 500, 500},
      {"a better clear raises the best", 2, 3, 300, 500, 3, 500, 200},
      {"a worse clear keeps the best", 2, 3, 800, 500, 3, 800, 0},
      {"the last challenge opens nothing more", 4, 4, 0, 10, 4, 10, 10},
  };
  for (const cCase& c : cases) {
    cResultFixture f;
    cGameProgress& p = f.Progress();
    // The name looks like part 1 of a series, but no stage file is put on disk, so there is no
    // second part and the clear leads back to the challenge scene.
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
    // Loading into an empty progress shows that the values come from the file. The rules are built
    // with the same count of 4 as the fixture, and the load is asserted because the records are
    // indexed right after it.
    ASSERT_TRUE(
        LoadChallengeRecord(f.project.userFiles, saved, ProgressRules(f.project.worldMap, 4), {}))
        << c.what;
    EXPECT_EQ(saved.challengeUnlocked, c.unlockedAfter) << c.what;
    EXPECT_EQ(saved.challengeRecords[static_cast<std::size_t>(c.stage - 1)].cleared, 1) << c.what;
  }
}

TEST(StageResult, ChallengeSaveFailureIsReported) {
  cResultFixture f;
  // The folder has to go first, since a file cannot be created under the name of an existing
  // directory. With a plain file there, the record cannot be written; the next scene stays the
  // same and only saveFailed tells of it.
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
  // The name as handed to the loader, without the suffix of the file on disk. It is also set where
  // the load then fails, because the attempt is noted first.
  const char* loadedName;  // nullptr: nothing loaded
  // Stays 1 when the next part is missing or cannot be read: the part number moves on only with a
  // successful load.
  std::int32_t partAfter;
};

// Parts c01-1, c01-2 and boss exist; c01-3 does not.
TEST(StageResult, PartSeriesGoOnToTheNextPart) {
  // By number, part 3 would be c01-3, which has no file, so the loader is not called at all. By
  // path, "boss." is completed to "boss.stg4". When no further part can be played, the title item
  // picks the way back: the challenge scene for a challenge, the title for free play, the story
  // scene for a new or continued game.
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
    // The current path carries the _000 suffix here, yet the next part has to come out as
    // c01-2.stg4, so the series name must be found without it.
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
      // Asserted, since the next line reads the first element and would be out of range on an
      // empty list.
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
    // Puts a real second part on disk, so that in the direct case only the direct play flag keeps
    // it from being loaded. In the other case the name one.stg4 belongs to no series.
    f.dir.Touch("data/stg4/c01-2.stg4_000");
    // The direct play never looks for a next part, even in a series.
    SetCurrentStage(f.Progress(), direct ? "data\\stg4\\c01-1.stg4" : "data\\stg4\\one.stg4", 0, 0,
                    0);
    // Set beforehand to show that playing the stage again clears it.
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
  // The copy is taken before variable 5 becomes 42, so putting it back gives 0 again. Lives and
  // score work the same way: 7 and 900 at the end return to the 3 and 100 noted at the stage
  // start.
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
  // Clearing normally sets map flag 9 and leaves the player at 6,7. The next lap moves the player
  // to the map start at 2,3, drops the flag and raises the lap from 0 to 1.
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
    // push_back stored a copy, so the references are taken from the project's own map and not from
    // the local point. Adding more points while placed is in use could move the vector's storage
    // and leave it dangling.
    const cMapPoint& placed = f.project.worldMap.points[0];
    // Run is not told which map entry was played, so the stage has to be started from the entry
    // first; its clear flag and afterClear are then applied at the clear.
    StartMapStage(p, f.project.systemData,
                  MapEntryRef(f.project.worldMap, placed, placed.entries[0]), placed.entries[0],
                  "data\\stg4\\stage02.stg4_000");
    p.totalScore = 1234;
    // The clear order holds 11,12 in every case, but the position counts only when this flag is
    // set.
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

TEST(StoreHeroStatus, KeptOnlyWhenTheStageHandsItOver) {
  cGameProgress progress;
  progress.ResetProgress();
  progress.livesLeft = 4;
  cSystemData system = test::MakeSystemData();
  // All groups are on, so the stage's own flag alone decides whether anything is stored.
  system.handOverGroups.assign(kCarriedGroups, 1);
  cStageData stage;
  cCharaData hero;
  StoreHeroStatus(progress, system, stage, {hero, 7, 8, 90, 3});
  EXPECT_EQ(progress.heroStatusStored, 0);
  EXPECT_EQ(progress.heroStatuses.front().hp, 0);

  stage.handOverHeroStatus = 1;
  // Storing again fills the one record that the reset left, so the list does not grow. The lives
  // of 4 are not among the values passed in; they come from progress.livesLeft.
  StoreHeroStatus(progress, system, stage, {hero, 7, 8, 90, 3});
  EXPECT_EQ(progress.heroStatusStored, 1);
  ASSERT_EQ(progress.heroStatuses.size(), 1u);
  const cHeroStatus& status = progress.heroStatuses.front();
  EXPECT_EQ(status.hp, 7);
  EXPECT_EQ(status.sp, 8);
  EXPECT_EQ(status.timeLeft, 90);
  EXPECT_EQ(status.lives, 4);
  EXPECT_EQ(status.music, 3);
}

// A character record whose every carried field differs from a blank one.
cCharaData MarkedHero() {
  cCharaData c;
  // The values only need to differ from the defaults. Repeats such as the several 1s do no harm,
  // because each group is compared with its own fields.
  c.pictureNo = 3;
  c.pictureKind = 1;
  c.pictureSub = 2;
  c.animeSet = 4;
  c.layer = 5;
  c.transparent = 1;
  c.charaEffectA = 6;
  c.charaEffectAOpt1 = 7;
  c.charaEffectAOpt2 = 8;
  c.fixedDirection = 1;
  c.flyMode = 2;
  c.invincible = 1;
  c.sizeFactor = 3;
  c.syncScroll = 1;
  c.sightMode = 2;
  c.sight = 9;
  c.maxHP = 11;
  c.maxSP = 12;
  c.boxMode = 3;
  c.bodyPower = 13;
  c.bodyImpact = 14;
  c.defence = 15;
  c.impactResist = 16;
  c.stopEase = 17;
  c.conditions.resize(2);
  return c;
}

// What group g is, as read from a character record and a stage.
std::vector<std::int64_t> GroupValues(int g, const cCharaData& c) {
  // Groups 11, 12 and those from 22 up have no field in the character record and give an empty
  // list, which compares equal on both sides. EachGroupIsCarriedAlone checks them through the
  // gauges, the stage and the stored lives instead.
  switch (g) {
    case 0:
      return {c.pictureNo, c.pictureKind, c.pictureSub};
    case 1:
      return {c.animeSet};
    case 2:
      return {c.layer};
    case 3:
      return {c.transparent};
    case 4:
      return {c.charaEffectA, c.charaEffectAOpt1, c.charaEffectAOpt2};
    case 5:
      return {c.fixedDirection};
    case 6:
      return {c.flyMode};
    case 7:
      return {c.invincible};
    case 8:
      return {c.sizeFactor};
    case 9:
      return {c.syncScroll};
    case 10:
      return {c.sightMode, c.sight};
    case 13:
      return {c.maxHP};
    case 14:
      return {c.maxSP};
    case 15:
      return {c.boxMode};
    case 16:
      return {c.bodyPower};
    case 17:
      return {c.bodyImpact};
    case 18:
      return {c.defence};
    case 19:
      return {c.impactResist};
    case 20:
      return {c.stopEase};
    case 21:
      // Only the number of conditions is compared, not their contents, so MarkedHero's two entries
      // stand against the blank record's none.
      return {static_cast<std::int64_t>(c.conditions.size())};
    default:
      return {};
  }
}

// Each property group alone is handed over: only it is stored and marked,
// and a stage that takes the hero over gets only it.
TEST(HeroStatus, EachGroupIsCarriedAlone) {
  const cCharaData hero = MarkedHero();
  const cCharaData blank;
  for (int g = 0; g < kCarriedGroups; ++g) {
    cSystemData system = test::MakeSystemData();
    system.handOverGroups.assign(kCarriedGroups, 0);
    system.handOverGroups[static_cast<std::size_t>(g)] = 1;
    cGameProgress progress;
    progress.ResetProgress();
    progress.livesLeft = 6;
    cStageData cleared;
    cleared.handOverHeroStatus = 1;
    // The numbers 21 to 24 are HP, SP, time left and music. They all differ, so a value that lands
    // in the wrong group shows up.
    StoreHeroStatus(progress, system, cleared, {hero, 21, 22, 23, 24});
    for (int other = 0; other < kCarriedGroups; ++other)
      EXPECT_EQ(progress.carriedFlags[static_cast<std::size_t>(other)], other == g ? 1 : 0)
          << g << " " << other;

    cStageData next;
    next.takeOverHeroStatus = 1;
    // The next stage's own time limit and music must survive unless group 22 or 24 is carried,
    // which replaces them with 23 or 24.
    next.timeLimit = 300;
    next.bgm = 2;
    cCharaData placement;
    const cCarriedGauges gauges = TakeOverHeroStatus(progress, next, placement);
    for (int other = 0; other < kCarriedGroups; ++other)
      EXPECT_EQ(GroupValues(other, placement), GroupValues(other, other == g ? hero : blank))
          << g << " " << other;
    // A gauge of -1 means that nothing was carried, which keeps it apart from a carried value of
    // 0.
    EXPECT_EQ(gauges.hp, g == 11 ? 21 : -1) << g;
    EXPECT_EQ(gauges.sp, g == 12 ? 22 : -1) << g;
    EXPECT_EQ(next.timeLimit, g == 22 ? 23 : 300) << g;
    EXPECT_EQ(next.bgm, g == 24 ? 24 : 2) << g;
    EXPECT_EQ(progress.heroStatuses.front().lives, g == 23 ? 6 : 0) << g;
  }
}

TEST(HeroStatus, OnlyAStageThatTakesItOverGetsIt) {
  cSystemData system = test::MakeSystemData();
  system.handOverGroups.assign(kCarriedGroups, 1);
  cGameProgress progress;
  progress.ResetProgress();
  cStageData cleared;
  cleared.handOverHeroStatus = 1;
  // Every group is stored here, so the unset takeOverHeroStatus of the next stage is the only
  // thing that holds the hero back; otherwise the layer would become 5.
  StoreHeroStatus(progress, system, cleared, {MarkedHero(), 21, 22, 23, 24});
  cStageData next;
  cCharaData placement;
  const cCarriedGauges gauges = TakeOverHeroStatus(progress, next, placement);
  EXPECT_EQ(placement.layer, 0);
  EXPECT_EQ(gauges.hp, -1);
  // Nothing stored yet: nothing taken over either.
  cGameProgress fresh;
  fresh.ResetProgress();
  next.takeOverHeroStatus = 1;
  // The placement was left untouched above, so it can be used again: layer 0 now shows that the
  // flag alone brings nothing without a stored status.
  TakeOverHeroStatus(fresh, next, placement);
  EXPECT_EQ(placement.layer, 0);
}

}  // namespace
}  // namespace vex
