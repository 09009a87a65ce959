/*
 * Checks how story progress follows the player from stage to stage: naming the current stage,
 * finding the next part, choosing a map entry, and recording clears. Most tests begin with a reset
 * cGameProgress and pass it through the functions under test, which read and change its fields.
 * SetCurrentStage has to run before RecordClear, BestScoreOfCurrentStage and NextPartName, since
 * they work on the stage it named. Scores are kept per stageKey, so one stage file played with
 * different suffix values counts as different stages.
 */
#include "data/story_progress.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/system_data.h"
#include "support/project_files.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

cGameProgress FreshProgress() {
  cGameProgress progress;
  progress.ResetProgress();
  return progress;
}

// stagePath is the name up to and including its last dot, with the "-1" of a series taken out.
// stageKey adds "_c", suffixA in three digits, "_" and suffixB before that dot when suffixOn is
// set: stage01 with 5 and 2 gives "stage01_c005_2.". A name without a dot gets the suffix at its
// end.
struct cStageCase {
  const char* path;
  std::int32_t suffixOn, suffixA, suffixB;
  const char* stagePath;
  const char* stageKey;
  std::int32_t partSeries;
};

TEST(SetCurrentStage, BaseKeyAndPartSeries) {
  const std::vector<cStageCase> cases = {
      {"data\\stg4\\c01-1.stg4", 0, 0, 0, "data\\stg4\\c01.", "data\\stg4\\c01.", 1},
      {"data\\stg4\\stage01.stg4_003", 0, 0, 0, "data\\stg4\\stage01.", "data\\stg4\\stage01.", 0},
      {"data\\stg4\\stage01.stg4", 1, 5, 2, "data\\stg4\\stage01.", "data\\stg4\\stage01_c005_2.",
       0},
      {"data\\stg4\\c02-1.stg4", 1, 12, 0, "data\\stg4\\c02.", "data\\stg4\\c02_c012_0.", 1},
      {"noext", 0, 0, 0, "noext", "noext", 0},
      {"noext", 1, 1, 1, "noext", "noext_c001_1", 0},
      // Only a "-1" makes a series; "-2" is a plain name.
      {"data\\stg4\\c01-2.stg4", 0, 0, 0, "data\\stg4\\c01-2.", "data\\stg4\\c01-2.", 0},
  };
  for (const cStageCase& c : cases) {
    cGameProgress progress = FreshProgress();
    // Starts at 1 so that the cases expecting 0 show that SetCurrentStage clears a series left
    // over from an earlier stage.
    progress.partSeries = 1;
    SetCurrentStage(progress, c.path, c.suffixOn, c.suffixA, c.suffixB);
    EXPECT_EQ(progress.stagePath, c.stagePath) << c.path;
    EXPECT_EQ(progress.stageKey, c.stageKey) << c.path;
    EXPECT_EQ(progress.partSeries, c.partSeries) << c.path;
    EXPECT_EQ(progress.suffixA, c.suffixA) << c.path;
  }
}

TEST(NextPartName, FindsTheNextPartOfASeries) {
  test::cTempDir dir;
  // On disk the part exists only under numbered extensions, yet the expected name ends in plain
  // ".stg4". Two numbered files of c01-2 still make one part.
  dir.Touch("data/stg4/c01-2.stg4_000");
  dir.Touch("data/stg4/c01-2.stg4_004");
  dir.Touch("data/stg4/boss.stg4_001");
  const cGameRoot root(dir.Path().string());
  // A non-empty file is used instead of the number: "boss." with number 1 gives boss.stg4, though
  // the current stage belongs to the c01 series. An empty one leaves the choice to the number.
  struct cCase {
    const char* what;
    const char* current;
    std::int32_t number;
    const char* file;
    const char* expected;  // nullptr: none
  };
  const std::vector<cCase> cases = {
      {"number 2 of c01", "data\\stg4\\c01-1.stg4", 2, "", "data\\stg4\\c01-2.stg4"},
      {"no such part", "data\\stg4\\c01-1.stg4", 3, "", nullptr},
      {"number 0", "data\\stg4\\c01-1.stg4", 0, "", nullptr},
      {"a named file", "data\\stg4\\c01-1.stg4", 1, "data\\stg4\\boss.", "data\\stg4\\boss.stg4"},
      {"a named file that is not there", "data\\stg4\\c01-1.stg4", 1, "data\\stg4\\none.", nullptr},
      {"not a series", "data\\stg4\\stage01.stg4", 2, "", nullptr},
  };
  for (const cCase& c : cases) {
    cGameProgress progress = FreshProgress();
    SetCurrentStage(progress, c.current, 0, 0, 0);
    const auto name = NextPartName(progress, root, c.number, c.file);
    if (c.expected) {
      // ASSERT rather than EXPECT, because the next line dereferences the optional and must not
      // run when it is empty.
      ASSERT_TRUE(name.has_value()) << c.what;
      EXPECT_EQ(*name, c.expected) << c.what;
    } else {
      EXPECT_FALSE(name.has_value()) << c.what;
    }
  }
}

TEST(SelectEntry, TheFirstEntryWhoseTestsHold) {
  // Zero in requiredFlag, varNo or minBestTotal switches that test off, and so does a negative
  // requiredFlag. With varCompare 0 the variable must equal varValue; with 2 it must be at least
  // that, so 9 passes against 4. A best total equal to the minimum is enough: 500 passes and 499
  // does not.
  struct cCase {
    const char* what;
    std::int32_t requiredFlag, varNo, varValue, varCompare, minBestTotal;
    bool flag3Set;
    std::int32_t var7;
    std::int32_t bestTotal;
    bool there;
  };
  const std::vector<cCase> cases = {
      {"no tests", 0, 0, 0, 0, 0, false, 0, 0, true},
      {"required flag not set", 3, 0, 0, 0, 0, false, 0, 0, false},
      {"required flag set", 3, 0, 0, 0, 0, true, 0, 0, true},
      {"negative flag is no requirement", -1, 0, 0, 0, 0, false, 0, 0, true},
      {"flag beyond the list is never set", 1000, 0, 0, 0, 0, true, 0, 0, false},
      {"variable equal", 0, 7, 4, 0, 0, false, 4, 0, true},
      {"variable not equal", 0, 7, 4, 0, 0, false, 5, 0, false},
      {"variable at least", 0, 7, 4, 2, 0, false, 9, 0, true},
      {"variable below", 0, 7, 4, 5, 0, false, 9, 0, false},
      {"best total reached", 0, 0, 0, 0, 500, false, 0, 500, true},
      {"best total short", 0, 0, 0, 0, 500, false, 0, 499, false},
  };
  for (const cCase& c : cases) {
    cGameProgress progress = FreshProgress();
    // Flag 3 is the one flag the cases vary. The case asking for flag 1000 sets it too, showing
    // that a number past the list fails whatever else is set.
    progress.SetMapFlag(3, c.flag3Set);
    progress.SetCommonVariable(7, c.var7);
    progress.bestTotal = c.bestTotal;
    cMapPoint point;
    cMapEntry entry;
    entry.requiredFlag = c.requiredFlag;
    entry.varNo = c.varNo;
    entry.varValue = c.varValue;
    entry.varCompare = c.varCompare;
    entry.minBestTotal = c.minBestTotal;
    entry.title = "first";
    point.entries.push_back(entry);
    const cMapEntry* chosen = SelectEntry(progress, point);
    // With a single entry in the list, a failed test must give a null pointer.
    EXPECT_EQ(chosen != nullptr, c.there) << c.what;
    // A later entry without tests is taken when the first fails.
    cMapEntry fallback;
    fallback.title = "second";
    point.entries.push_back(fallback);
    // The entry has to be chosen again: push_back may move the vector's storage, which would leave
    // the earlier pointer dangling.
    chosen = SelectEntry(progress, point);
    ASSERT_NE(chosen, nullptr) << c.what;
    // The fallback would pass in both situations, so getting "first" proves that list order
    // decides.
    EXPECT_EQ(chosen->title, c.there ? "first" : "second") << c.what;
  }
}

TEST(NeedsQuestion, AskFirstOrCleared) {
  cGameProgress progress = FreshProgress();
  cMapEntry entry;
  entry.clearFlag = 4;
  EXPECT_FALSE(NeedsQuestion(progress, entry));
  entry.askFirst = 1;
  EXPECT_TRUE(NeedsQuestion(progress, entry));
  // Put back to 0 so that the next true can come only from the clear flag.
  entry.askFirst = 0;
  progress.SetMapFlag(4, true);
  EXPECT_TRUE(IsCleared(progress, entry));
  EXPECT_TRUE(NeedsQuestion(progress, entry));
}

// The total moves by the improvement, not by the whole score: 300, then 200, then 450 on one stage
// leaves 450. The second stage adds 100 and makes it 550. Four clears leave two records, one per
// stage key.
TEST(RecordClear, KeepsTheBestScoreAndTheBestTotal) {
  cGameProgress progress = FreshProgress();
  SetCurrentStage(progress, "data\\stg4\\stage01.stg4", 0, 0, 0);
  RecordClear(progress, 300);
  EXPECT_EQ(progress.bestTotal, 300);
  RecordClear(progress, 200);  // a worse clear changes nothing
  EXPECT_EQ(progress.bestTotal, 300);
  RecordClear(progress, 450);
  EXPECT_EQ(progress.bestTotal, 450);
  EXPECT_EQ(BestScoreOfCurrentStage(progress), 450);
  SetCurrentStage(progress, "data\\stg4\\stage02.stg4", 1, 2, 3);
  // A stage without a record reads as 0, and the first stage's 450 does not leak into it.
  EXPECT_EQ(BestScoreOfCurrentStage(progress), 0);
  RecordClear(progress, 100);
  ASSERT_EQ(progress.clearRecords.size(), 2u);
  EXPECT_EQ(progress.clearRecords[1].stageKey, "data\\stg4\\stage02_c002_3.");
  EXPECT_EQ(progress.clearRecords[1].suffixB, 3);
  EXPECT_EQ(progress.bestTotal, 550);
}

TEST(SumBestScores, CountsOnlyStagesOfTheMap) {
  cWorldMap map;
  cMapPoint point;
  cMapEntry one;
  one.stageFile = "data\\stg4\\stage01.stg4";
  cMapEntry two;
  two.stageFile = "data\\stg4\\stage02.stg4";
  two.suffixOn = 1;
  two.suffixA = 2;
  point.entries = {one, two};
  map.points.push_back(point);
  cGameProgress progress = FreshProgress();
  // Clears are recorded through the same two calls as in play, so the keys are built by
  // SetCurrentStage and not written by hand.
  const auto clear = [&](const char* path, std::int32_t suffixOn, std::int32_t suffixA,
                         std::int32_t score) {
    SetCurrentStage(progress, path, suffixOn, suffixA, 0);
    RecordClear(progress, score);
  };
  clear("data\\stg4\\stage01.stg4", 0, 0, 100);
  clear("data\\stg4\\stage02.stg4", 1, 2, 20);
  clear("data\\stg4\\stage02.stg4", 0, 0, 4000);  // other ranking-name values
  clear("data\\stg4\\elsewhere.stg4", 0, 0, 9000);
  // The four clears had added up to 13120. The sum is made anew from the records that match a map
  // entry by file and suffix values, which leaves 100 + 20.
  SumBestScores(progress, map);
  EXPECT_EQ(progress.bestTotal, 120);
}

TEST(StartSecondLap, ClearsTheFlagsAndKeepsTheRecords) {
  cWorldMap map;
  map.startX = 3;
  map.startY = 4;
  cGameProgress progress = FreshProgress();
  // Turned off beforehand so that finding it set afterwards can only be the work of
  // StartSecondLap, which clears the other flags tested here.
  progress.SetMapFlag(0, false);
  progress.SetMapFlag(5, true);
  progress.SetMapFlag(999, true);
  progress.mapX = 10;
  SetCurrentStage(progress, "data\\stg4\\stage01.stg4", 0, 0, 0);
  RecordClear(progress, 70);
  StartSecondLap(progress, map);
  EXPECT_EQ(progress.lap, 1);
  EXPECT_TRUE(progress.MapFlag(0));
  EXPECT_FALSE(progress.MapFlag(5));
  EXPECT_FALSE(progress.MapFlag(999));
  EXPECT_EQ(progress.mapX, 3);
  EXPECT_EQ(progress.mapY, 4);
  EXPECT_EQ(progress.bestTotal, 70);
  EXPECT_EQ(progress.clearRecords.size(), 1u);
}

// References count from 1 through the points in order, so the entry after the first point's two is
// number 3. Zero and numbers past the last entry give null.
TEST(MapEntryRef, NamesEveryEntryOnce) {
  cWorldMap map;
  map.points.resize(2);
  map.points[0].entries.resize(2);
  map.points[1].entries.resize(1);
  EXPECT_EQ(MapEntryRef(map, map.points[1], map.points[1].entries[0]), 3);
  // Compares addresses: the lookup must return the map's own entry, not an equal one. The vectors
  // are resized before this, since resizing could move the entries.
  EXPECT_EQ(MapEntryOf(map, 3), &map.points[1].entries[0]);
  EXPECT_EQ(MapEntryOf(map, 2), &map.points[0].entries[1]);
  EXPECT_EQ(MapEntryOf(map, 0), nullptr);
  EXPECT_EQ(MapEntryOf(map, 4), nullptr);
}

// Infinite lives come first, then carried-over lives, then the initial ones. Carrying over adds
// one to livesLeft, so 2 left start the stage with 3.
TEST(StartMapStage, LivesByTheStoryRules) {
  struct cCase {
    const char* what;
    bool infinite;
    bool carryOver;
    std::int32_t livesLeft;
    std::int32_t livesAtStart;
  };
  const std::vector<cCase> cases = {
      {"infinite", true, false, 2, kInfiniteLives},
      {"carried over", false, true, 2, 3},
      {"initial lives", false, false, 0, 5},
  };
  for (const cCase& c : cases) {
    cSystemData system = test::MakeSystemData();
    // The four initial values are alike, so this test does not depend on which one is read;
    // infinity is set at index 0 alone.
    system.initialLives.assign(4, 5);
    system.infiniteLives.assign(4, 0);
    system.infiniteLives[0] = c.infinite ? 1 : 0;
    system.livesCarryOver = c.carryOver ? 1 : 0;
    cGameProgress progress = FreshProgress();
    progress.livesLeft = c.livesLeft;
    cMapEntry entry;
    entry.clearFlag = 12;
    entry.suffixOn = 1;
    StartMapStage(progress, system, 7, entry, "data\\stg4\\stage03.stg4_001");
    EXPECT_EQ(progress.livesAtStart, c.livesAtStart) << c.what;
    // The stage number comes from the entry's clearFlag, and the part number starts at 1.
    EXPECT_EQ(progress.stageNo, 12) << c.what;
    EXPECT_EQ(progress.partNo, 1) << c.what;
    EXPECT_EQ(progress.currentMapEntry, 7) << c.what;
    EXPECT_EQ(progress.stageKey, "data\\stg4\\stage03_c000_0.") << c.what;
  }
}

}  // namespace
}  // namespace vex
