/*
 * Writes saved progress to bytes at a chosen version, reads it back, runs the load steps and
 * compares the result with what went in. FilledProgress supplies the usual starting record and
 * ReadBack does the write, read and load in that order. On this path the tests check the current
 * layout, upgrades from older versions, list padding and range repair. Other tests work on a
 * record in memory: fitting it to a map and a challenge count, resetting it, and reading or
 * setting flags and variables outside their range.
 */
#include "data/game_progress.h"

#include <gtest/gtest.h>

#include <numeric>

#include "record/record_io.h"
#include "record/record_json.h"

namespace vex {
namespace {

// A progress with a distinct value in every field and something in every list.
cGameProgress FilledProgress() {
  cGameProgress p;
  // The reset comes first because it gives the lists their full sizes. The indexed writes below,
  // such as mapFlags[999], commonVariables[1000] and heroStatuses[0], rely on that.
  p.ResetProgress();
  // The binder's entries point into p, so writing through f.data sets p's own members. The cast
  // holds only while each bound number is a 32-bit integer.
  cBinder b = Bind(p, DATA_VERSION);
  std::int32_t value = 11;
  for (const cFieldEntry& f : b.fields)
    *static_cast<std::int32_t*>(f.data) = value++;
  // Loading limits facing to 0..3 and rankingGenre to 0..4. A counter value, 11 or more, would
  // come back changed and break the round-trip comparison.
  p.facing = 2;
  p.rankingGenre = 3;
  p.slot = 7;
  p.stagePath = "data\\stg4\\s1.";
  p.stageKey = "s1_c";
  p.playerName = "abc";
  p.saveTime = {};
  p.saveTime.year = 2024;
  p.saveTime.month = 12;
  p.saveTime.dayOfWeek = 2;
  p.saveTime.day = 31;
  p.saveTime.hour = 23;
  p.saveTime.minute = 59;
  p.saveTime.second = 58;
  p.saveTime.milliseconds = 999;
  p.carriedFlags[3] = 1;
  p.heroStatuses[0].hp = 40;
  p.heroStatuses[0].music = 5;
  p.heroStatuses[0].chara = cCharaData::EmptyEntry();
  p.heroStatuses[0].chara.isNpc = 0;
  p.heroStatuses[0].chara.maxHP = 250;
  p.heroStatuses[0].chara.name = "hero";
  cClearRecord clear;
  clear.stagePath = "data\\stg4\\s1.";
  clear.stageKey = "s1";
  clear.suffixOn = 1;
  clear.suffixA = 2;
  clear.suffixB = 3;
  clear.score = 12345;
  p.clearRecords = {clear, clear};
  // Only the middle record gets values, so a load that shifts the records or drops one is noticed.
  p.challengeRecords.resize(3);
  p.challengeRecords[1] = {};
  p.challengeRecords[1].cleared = 1;
  p.challengeRecords[1].best = 800;
  p.mapFlags[999] = 1;
  // Index 1000 is the last variable and the one that saves before 754 do not hold, so it needs a
  // value other than the 0 that padding gives.
  p.commonVariables[1000] = -7;
  return p;
}

// Returns the record as the game would see it after loading. The load steps get the version
// reported by the reader, since they decide by it which upgrades to run. A failed read is recorded
// as a test failure but does not stop the function, so the caller still receives whatever was
// read. The result is copied out only when a pointer is given.
cGameProgress ReadBack(const cGameProgress& p, int version, cLoadResult* result = nullptr) {
  const auto bytes = WriteRecordFile(p, version);
  cGameProgress loaded;
  const cLoadResult r = ReadRecordFile(bytes, loaded, true);
  EXPECT_TRUE(r.Ok()) << r.Describe();
  RunLoadSteps(loaded, cReadContext{r.version, true});
  if (result) *result = r;
  return loaded;
}

TEST(GameProgress, CurrentVersionRoundTrips) {
  const cGameProgress p = FilledProgress();
  // These counts pin the layout: adding a number or a string to the record changes them, and also
  // moves the byte offset worked out in the save-time test.
  EXPECT_EQ(Bind(p, DATA_VERSION).fields.size(), 35u);
  EXPECT_EQ(Bind(p, DATA_VERSION).StringEntryCount(), 3);
  const cGameProgress loaded = ReadBack(p, DATA_VERSION);
  // Comparing the bytes written again covers each stored member, including those with no check of
  // their own below.
  EXPECT_EQ(WriteRecordFile(loaded), WriteRecordFile(p));
  EXPECT_EQ(loaded.saveTime, p.saveTime);
  EXPECT_EQ(loaded.nextStartDir, p.nextStartDir);
  EXPECT_EQ(loaded.clearRecords.at(1).score, 12345);
  EXPECT_EQ(loaded.challengeRecords.at(1).best, 800);
  EXPECT_EQ(loaded.heroStatuses.at(0).chara.maxHP, 250);
  EXPECT_EQ(loaded.heroStatuses.at(0).chara.name, "hero");
  EXPECT_EQ(loaded.commonVariables.at(1000), -7);

  cGameProgress fromJson;
  std::string error;
  // The JSON form is a second way in and out, and it has to rebuild a record that writes the same
  // binary bytes. The assertion stops here on failure because fromJson would then hold nothing
  // worth comparing.
  ASSERT_TRUE(RecordFromJson(RecordToJson(p, DATA_VERSION), fromJson, DATA_VERSION, error))
      << error;
  EXPECT_EQ(WriteRecordFile(fromJson), WriteRecordFile(p));
}

TEST(GameProgress, SaveTimeIsSixteenRawBytes) {
  cGameProgress p;
  p.ResetProgress();
  p.saveTime.year = 0xFFFE;  // a word the signed 16-bit layer must not mangle
  p.saveTime.milliseconds = 0x8001;
  const auto bytes = WriteRecordFile(p);
  cGameProgress loaded = ReadBack(p, DATA_VERSION);
  EXPECT_EQ(loaded.saveTime.year, 0xFFFE);
  EXPECT_EQ(loaded.saveTime.milliseconds, 0x8001);
  // Record part: version, N, 35 fields, M, three strings (one "aaa").
  const std::size_t at = 4 + 4 + 35 * 4 + 4 + 4 + 4 + (4 + 4);
  // The sum gives offset 168. Words are stored low byte first, so 0xFFFE appears as FE FF.
  // Milliseconds is the eighth word, which puts it at bytes 14 and 15 of the sixteen.
  EXPECT_EQ(bytes[at], 0xFE);
  EXPECT_EQ(bytes[at + 1], 0xFF);
  EXPECT_EQ(bytes[at + 14], 0x01);
  EXPECT_EQ(bytes[at + 15], 0x80);
  EXPECT_EQ(bytes[at + 16], 25);  // then the carried-flag count
}

// Saves one record at versions on both sides of each layout change, so neighbouring rows show
// where a field starts to be stored. For example, autoSave is set to 1 but comes back 0 at 168 and
// 1 at 169, and totalHP comes back 0 at 181 and 90 at 182.
TEST(GameProgress, OldSavesAreUpgraded) {
  cGameProgress p = FilledProgress();
  // Each value set here differs from the one an upgrade fills in; otherwise a lost field would
  // look the same as a stored one. stageMusicLoop is 0 because a save from 165 loads it as 1.
  p.stageMusicLoop = 0;
  p.autoSave = 1;
  p.totalHP = 90;
  p.givenUp = 1;
  p.beforeEntryX = 4;
  p.facing = 3;
  p.carriedFlags.assign(kCarriedGroups, 0);
  p.mapFlags[0] = 0;
  struct Case {
    int version;
    int stageMusicLoop, autoSave, totalHP, givenUp, beforeEntryX, facing;
    int carried0;          // carried flag 0 (stored 0; old saves get every group)
    int mapFlag0;          // stored 0; old saves get flag 0
    std::int32_t var1000;  // stored -7; saves before 754 kept 1000 variables
  } cases[] = {
      {165, 1, 0, 0, 0, 0, 0, 1, 1, 0},   {166, 0, 0, 0, 0, 0, 0, 1, 1, 0},
      {168, 0, 0, 0, 0, 0, 0, 1, 1, 0},   {169, 0, 1, 0, 0, 0, 0, 1, 1, 0},
      {181, 0, 1, 0, 0, 0, 0, 1, 1, 0},   {182, 0, 1, 90, 0, 0, 0, 1, 1, 0},
      {189, 0, 1, 90, 0, 0, 0, 1, 1, 0},  {190, 0, 1, 90, 1, 0, 0, 1, 1, 0},
      {191, 0, 1, 90, 1, 4, 0, 1, 1, 0},  {193, 0, 1, 90, 1, 4, 0, 1, 1, 0},
      {194, 0, 1, 90, 1, 4, 3, 1, 1, 0},  {500, 0, 1, 90, 1, 4, 3, 1, 1, 0},
      {501, 0, 1, 90, 1, 4, 3, 0, 1, 0},  {753, 0, 1, 90, 1, 4, 3, 0, 1, 0},
      {754, 0, 1, 90, 1, 4, 3, 0, 1, -7}, {803, 0, 1, 90, 1, 4, 3, 0, 1, -7},
      {804, 0, 1, 90, 1, 4, 3, 0, 0, -7}, {DATA_VERSION, 0, 1, 90, 1, 4, 3, 0, 0, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const cGameProgress loaded = ReadBack(p, c.version);
    EXPECT_EQ(loaded.stageMusicLoop, c.stageMusicLoop);
    EXPECT_EQ(loaded.autoSave, c.autoSave);
    EXPECT_EQ(loaded.totalHP, c.totalHP);
    EXPECT_EQ(loaded.givenUp, c.givenUp);
    EXPECT_EQ(loaded.beforeEntryX, c.beforeEntryX);
    EXPECT_EQ(loaded.facing, c.facing);
    // The size checks are assertions because the indexed reads after them would run past the end
    // of a shorter list.
    ASSERT_EQ(loaded.carriedFlags.size(), 25u);
    EXPECT_EQ(loaded.carriedFlags[0], c.carried0);
    EXPECT_EQ(loaded.carriedFlags[24], c.carried0);
    ASSERT_EQ(loaded.mapFlags.size(), 1000u);
    EXPECT_EQ(loaded.mapFlags[0], c.mapFlag0);
    EXPECT_EQ(loaded.mapFlags[999], 1);
    ASSERT_EQ(loaded.commonVariables.size(), 1001u);
    EXPECT_EQ(loaded.commonVariables[1000], c.var1000);
    // Fields every version stored.
    EXPECT_EQ(loaded.totalScore, p.totalScore);
    EXPECT_EQ(loaded.playerName, "abc");
    // These three start at versions without a column in the table: 501 and 753 lie on either side
    // of 724, and 754 and 803 on either side of 758 and 759. Before 759 a clear record held a
    // single string, the stage path, and loading uses it as the key too.
    EXPECT_EQ(loaded.stageKey, c.version >= 724 ? "s1_c" : "");
    EXPECT_EQ(loaded.suffixA, c.version >= 758 ? p.suffixA : 0);
    EXPECT_EQ(loaded.clearRecords.at(0).stageKey, c.version >= 759 ? "s1" : "data\\stg4\\s1.");
    EXPECT_EQ(loaded.clearRecords.at(0).score, 12345);
  }
}

// The list sizes are minimums, not limits. Three stored flags grow to 25 with the stored values
// still at the front, an empty list is filled completely, and 1200 variables stay 1200.
TEST(GameProgress, ShortListsArePaddedAndLongOnesKept) {
  cGameProgress p = FilledProgress();
  p.carriedFlags = {1, 0, 1};
  p.mapFlags = {1, 1, 0, 1};
  p.commonVariables = {5, 6};
  cGameProgress loaded = ReadBack(p, DATA_VERSION);
  EXPECT_EQ(loaded.carriedFlags.size(), 25u);
  EXPECT_EQ(loaded.carriedFlags[2], 1);
  EXPECT_EQ(loaded.mapFlags.size(), 1000u);
  EXPECT_EQ(loaded.mapFlags[3], 1);
  EXPECT_EQ(loaded.commonVariables.size(), 1001u);
  EXPECT_EQ(loaded.commonVariables[1], 6);
  EXPECT_EQ(loaded.commonVariables[1000], 0);

  p.carriedFlags.clear();
  p.mapFlags.clear();
  p.commonVariables.clear();
  loaded = ReadBack(p, DATA_VERSION);
  EXPECT_EQ(loaded.carriedFlags, std::vector<std::int32_t>(25, 0));
  EXPECT_EQ(loaded.mapFlags.size(), 1000u);
  EXPECT_EQ(loaded.commonVariables.size(), 1001u);

  p.commonVariables.assign(1200, 3);
  loaded = ReadBack(p, DATA_VERSION);
  EXPECT_EQ(loaded.commonVariables.size(), 1200u);
}

// Each row gives the stored values and then the loaded ones. A slot outside -1..98 is replaced by
// -1 rather than moved to the nearest limit, so 99 becomes -1, while genre 5 becomes 4 and facing
// 4 becomes 3. Negative coordinates become 0. No upper limit applies to them at this point,
// because the map size is known only to Normalise.
TEST(GameProgress, ValuesUsedAsIndexesAreBroughtIntoRange) {
  struct Case {
    std::int32_t slot, genre, facing, mapX, beforeY;
    std::int32_t wantSlot, wantGenre, wantFacing, wantMapX, wantBeforeY;
  } cases[] = {
      {98, 4, 3, 0, 0, 98, 4, 3, 0, 0},
      {-1, 0, 0, 5, 2, -1, 0, 0, 5, 2},
      {99, 5, 4, -1, -9, -1, 4, 3, 0, 0},
      {-2, -1, -1, -100, 0, -1, 0, 0, 0, 0},
      {1 << 30, 1 << 30, 1 << 30, -(1 << 30), 0, -1, 4, 3, 0, 0},
  };
  for (const Case& c : cases) {
    cGameProgress p = FilledProgress();
    p.slot = c.slot;
    p.rankingGenre = c.genre;
    p.facing = c.facing;
    p.mapX = c.mapX;
    p.beforeEntryY = c.beforeY;
    const cGameProgress loaded = ReadBack(p, DATA_VERSION);
    EXPECT_EQ(loaded.slot, c.wantSlot);
    EXPECT_EQ(loaded.rankingGenre, c.wantGenre);
    EXPECT_EQ(loaded.facing, c.wantFacing);
    EXPECT_EQ(loaded.mapX, c.wantMapX);
    EXPECT_EQ(loaded.beforeEntryY, c.wantBeforeY);
  }
}

TEST(GameProgress, NormalisedAgainstTheMapAndTheChallenges) {
  cProgressRules rules;
  // With a width of 10 and a height of 5 the valid cells are 0..9 by 0..4. One bad coordinate
  // sends both to the start, so (10, 0) becomes (1, 2) and not (9, 0).
  rules.mapWidth = 10;
  rules.mapHeight = 5;
  rules.startX = 1;
  rules.startY = 2;
  struct Case {
    int mapX, mapY, challenges, unlocked;
    int wantX, wantY, wantUnlocked;
  } cases[] = {
      {9, 4, 3, 2, 9, 4, 2},   // inside, fewer open than there are
      {10, 0, 5, 5, 1, 2, 5},  // past the right edge: both to the start
      {0, 5, 2, 3, 1, 2, 2},   // below a shrunk map; fewer challenges now
      {3, 3, 0, 1, 3, 3, 0},
  };
  for (const Case& c : cases) {
    cGameProgress p = FilledProgress();  // three challenge records, record 1 cleared
    p.mapX = c.mapX;
    p.mapY = c.mapY;
    p.challengeUnlocked = c.unlocked;
    rules.challengeCount = c.challenges;
    p.Normalise(rules);
    EXPECT_EQ(p.mapX, c.wantX);
    EXPECT_EQ(p.mapY, c.wantY);
    EXPECT_EQ(p.challengeUnlocked, c.wantUnlocked);
    ASSERT_EQ(p.challengeRecords.size(), static_cast<std::size_t>(c.challenges));
    // Only the row with five challenges gets here. Growing the list from three keeps record 1 and
    // adds cleared entries at the end.
    if (c.challenges > 3) {
      EXPECT_EQ(p.challengeRecords[1].best, 800);
      EXPECT_EQ(p.challengeRecords[4].cleared, 0);
      EXPECT_EQ(p.challengeRecords[4].best, 0);
    }
  }
}

TEST(GameProgress, ResetAndTheFlagAndVariableRanges) {
  cGameProgress p = FilledProgress();
  p.ResetProgress();
  EXPECT_EQ(p.carriedFlags, std::vector<std::int32_t>(25, 0));
  ASSERT_EQ(p.heroStatuses.size(), 1u);
  EXPECT_EQ(p.heroStatuses[0].hp, 0);
  EXPECT_EQ(p.mapFlags.size(), 1000u);
  // Flags are 0 or 1, so a sum of 1 together with flag 0 being set means that no other flag is on.
  EXPECT_EQ(std::accumulate(p.mapFlags.begin(), p.mapFlags.end(), 0), 1);
  EXPECT_TRUE(p.MapFlag(0));
  EXPECT_EQ(p.commonVariables, std::vector<std::int32_t>(1001, 0));
  EXPECT_TRUE(p.clearRecords.empty());
  EXPECT_TRUE(p.challengeRecords.empty());
  EXPECT_EQ(p.challengeUnlocked, 1);
  EXPECT_EQ(p.slot, -1);
  EXPECT_EQ(p.playerName, "aaa");
  EXPECT_EQ(p.totalScore, 0);
  EXPECT_EQ(p.stagePath, "");

  // Writes outside the range are ignored and do not grow the list, and reads there give false or
  // 0. The ranges differ by one: flags end at 999, variables at 1000.
  p.SetMapFlag(999, true);
  p.SetMapFlag(1000, true);
  p.SetMapFlag(-1, true);
  EXPECT_TRUE(p.MapFlag(999));
  EXPECT_FALSE(p.MapFlag(1000));
  EXPECT_FALSE(p.MapFlag(-1));
  EXPECT_EQ(p.mapFlags.size(), 1000u);
  p.SetCommonVariable(1000, 42);
  p.SetCommonVariable(1001, 43);
  p.SetCommonVariable(-1, 44);
  EXPECT_EQ(p.CommonVariable(1000), 42);
  EXPECT_EQ(p.CommonVariable(1001), 0);
  EXPECT_EQ(p.CommonVariable(-1), 0);
  EXPECT_EQ(p.commonVariables.size(), 1001u);
  // A longer list from a file still answers only for 0..999.
  p.mapFlags.assign(1500, 1);
  EXPECT_FALSE(p.MapFlag(1200));
}

TEST(GameProgress, ClearRecordsStoreTheirNumbersBeforeTheirStrings) {
  cClearRecord r;
  r.suffixOn = 1;
  r.suffixA = 2;
  r.suffixB = 3;
  r.score = 4;
  cBinder b = Bind(r, DATA_VERSION);
  ASSERT_EQ(b.fields.size(), 4u);
  EXPECT_EQ(b.fields[0].name, "suffixOn");
  EXPECT_EQ(b.fields[3].name, "score");
  // At 758 the record has one number, the score, which the upgrade test finds at each version it
  // tries. The three suffix numbers and the second string come later.
  EXPECT_EQ(Bind(r, 758).fields.size(), 1u);
  EXPECT_EQ(Bind(r, 758).StringEntryCount(), 1);
}

}  // namespace
}  // namespace vex
