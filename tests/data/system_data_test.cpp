/*
 * Tests the system record: its layout at each version, the upgrades applied to old files, its JSON
 * form, the defaults for short lists and the refusal of damaged files. LoadAt writes a source
 * record at an old version, and LoadBytes puts those bytes in a temporary file and loads it
 * through LoadHostFile. Old versions held fewer interface texts, so tests that compare upgraded
 * texts must first cut the source list with TextsAsStoredBy.
 */
#include "data/system_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "data/record_file.h"
#include "record/record_io.h"
#include "record/record_json.h"
#include "support/access_fault_sink.h"
#include "support/project_files.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

using namespace system_lists;
using Bytes = std::vector<std::uint8_t>;

// Literals in this file are UTF-8 but the record's strings hold CP932 bytes, so an expected text
// has to be converted before it can match.
std::string Sjis(const char* utf8) {
  return Utf8ToCp932(utf8).value();
}

// Loads bytes the way start-up loads data\System.dat.
cLoadResult LoadBytes(const Bytes& bytes, cSystemData& into) {
  // One folder serves every call in the process; each call overwrites the same file.
  static const test::cTempDir dir;
  const std::string path = dir / "System.dat";
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before LoadHostFile opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return LoadHostFile(path, into);
}

// `source` written as a file of `version`, then loaded.
cSystemData LoadAt(const cSystemData& source, int version) {
  cSystemData loaded;
  const cLoadResult result = LoadBytes(WriteRecordFile(source, version), loaded);
  // EXPECT and not ASSERT: the ASSERT macros return without a value and cannot be used in a
  // function that returns one.
  EXPECT_TRUE(result.Ok()) << result.Describe();
  // Nothing may be left over: a layout read too short could otherwise still pass as a good load.
  EXPECT_EQ(result.trailingBytes, 0u);
  return loaded;
}

std::vector<std::string> DefaultTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < kSystemTexts; ++i)
    texts.push_back(DefaultSystemText(i));
  return texts;
}

// The interface texts as a project of `version` stored them: later tool
// versions inserted texts at 14..16, 23..24 and 22.
std::vector<std::string> TextsAsStoredBy(int version) {
  // Positions are those of the current list of 29. Versions below 169 lack six and hold 23 texts,
  // 169 to 192 hold 26, 193 to 755 hold 28. Gaps are skipped in place, so later texts move up as
  // in an old file.
  std::vector<bool> absent(kSystemTexts, false);
  if (version < 756) absent[22] = true;
  if (version < 193) absent[23] = absent[24] = true;
  if (version < 169) absent[14] = absent[15] = absent[16] = true;
  std::vector<std::string> texts;
  for (int i = 0; i < kSystemTexts; ++i)
    if (!absent[static_cast<std::size_t>(i)]) texts.push_back(DefaultSystemText(i));
  return texts;
}

TEST(SystemData, CurrentFileKeepsEveryFieldAndList) {
  cSystemData s = test::MakeSystemData();
  s.extraLifeOn = 1;
  s.challengeCount = 12;
  // 177 does not fit a signed byte and is stored as 177 - 256 = -79; TransparentColour() has to
  // turn it back into 177.
  s.transGreen = static_cast<std::int8_t>(177);
  s.sysFlag845d = 1;
  s.ddScreenDepth = 1;
  s.statusItems[4].label = Sjis("タイム");
  s.statusItems[4].lowThreshold = 9;
  s.modeSettings[2].genreOn = {1, 0, 1, 0, 1};
  s.rankingModeNames[3] = "fixed";
  s.iniKeys[8].iniText = "data\\stg4\\a.stg4";
  const Bytes bytes = WriteRecordFile(s);

  // Header, N = 80, 311 bytes of fields, M = 1.
  auto i32 = [&](std::size_t at) {
    return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     bytes[at + 3] << 24);
  };
  EXPECT_EQ(i32(0), 876);
  EXPECT_EQ(i32(4), 80);
  EXPECT_EQ(i32(8 + 311), 1);

  const cSystemData loaded = LoadAt(s, DATA_VERSION);
  EXPECT_EQ(WriteRecordFile(loaded), bytes);
  EXPECT_EQ(loaded.gameTitle, s.gameTitle);
  EXPECT_EQ(loaded.challengeCount, 12);
  EXPECT_EQ(loaded.TransparentColour().green, 177);
  EXPECT_TRUE(loaded.NoVerticalCarry());
  EXPECT_FALSE(loaded.KeepKeyMemory());
  EXPECT_EQ(loaded.StatusItem(4).label, Sjis("タイム"));
  // The list written was {1, 0, 1, 0, 1}, so genre 4 is on and genre 3 is off.
  EXPECT_TRUE(loaded.ModeSettings(2).GenreOn(4));
  EXPECT_FALSE(loaded.ModeSettings(2).GenreOn(3));
  EXPECT_EQ(loaded.IniKey(8).iniText, "data\\stg4\\a.stg4");
  EXPECT_EQ(loaded.systemTexts, DefaultTexts());
}

TEST(SystemData, JsonNamesEveryFieldAndRoundTripsAtOldVersions) {
  const cSystemData s = test::MakeSystemData();
  const auto body = RecordToJson(s, DATA_VERSION);
  // 96 keys: the 80 bound fields and 16 further parts. Two parts sharing a name would collapse
  // into one key and lower the count.
  EXPECT_EQ(body.size(), 80u + 1u + 15u);
  for (const char* key :
       {"extraLifeOn", "sysFlag113", "transBlue", "sysFlag763b", "sysFlag845d", "ddScreenDepth",
        "gameTitle", "handOverGroups", "rankingModeNames", "iniKeys"})
    EXPECT_TRUE(body.contains(key)) << key;
  EXPECT_EQ(body["statusItems"][0].size(), 7u);

  for (int version : {100, 230, 600, 876}) {
    SCOPED_TRACE(version);
    const Bytes bytes = WriteRecordFile(s, version);
    cSystemData fromJson;
    std::string error;
    ASSERT_TRUE(RecordFromJson(RecordToJson(s, version), fromJson, version, error)) << error;
    EXPECT_EQ(WriteRecordFile(fromJson, version), bytes);
    // Of the four versions only 230 lies within 221 to 259, so the extra value must be a key there
    // and nowhere else.
    EXPECT_EQ(RecordToJson(s, version).contains("unused221to259"), version == 230);
  }
}

// Files of versions 221..259 hold one more int32 after their last field.
TEST(SystemData, VersionsWithTheExtraValueReadPastIt) {
  cSystemData s = test::MakeSystemData();
  // A conspicuous value: if the reader did not step over it, it would be taken for the count that
  // follows the fields, as 2139062143.
  s.unused221to259 = 0x7f7f7f7f;
  s.imageColourMode = 1;
  // Both edges of the range, each with its neighbour outside it.
  for (int version : {220, 221, 259, 260}) {
    SCOPED_TRACE(version);
    const cSystemData loaded = LoadAt(s, version);
    EXPECT_EQ(loaded.gameTitle, s.gameTitle);
    EXPECT_EQ(loaded.titleItems.size(), std::size_t{kTitleItems});
    // Full-colour projects before 289 had no palette cycling.
    EXPECT_EQ(loaded.paletteCycling, 0);
  }
  // 221 and 259 store the fields of 220 and 260 (the neighbours' layouts
  // differ elsewhere), plus the one value.
  for (auto [version, neighbour] : {std::pair{221, 220}, std::pair{259, 260}}) {
    SCOPED_TRACE(version);
    const Bytes bytes = WriteRecordFile(s, version);
    const Bytes plain = WriteRecordFile(s, neighbour);
    EXPECT_EQ(bytes.size(), plain.size() + 4);
    // Byte 4 is the low byte of the field count. The counts here stay below 256, so it is enough
    // to compare: 28 against 27, and 30 against 29.
    EXPECT_EQ(bytes[4], plain[4] + 1);
  }
}

// N of the record part at the versions that added fields.
TEST(SystemData, FieldsStoredByEachVersion) {
  const std::pair<int, std::size_t> cases[] = {
      {100, 6},  {113, 7},  {220, 27}, {221, 28}, {223, 28}, {224, 30},
      {259, 30}, {260, 29}, {670, 40}, {874, 79}, {875, 80}, {876, 80},
  };
  const cSystemData s;
  for (auto [version, count] : cases)
    EXPECT_EQ(Bind(s, version).fields.size(), count) << version;
}

TEST(SystemData, UpgradesOfOldFiles) {
  cSystemData source = test::MakeSystemData();
  // Stored values the upgrades must keep or replace.
  source.imageColourMode = 1;
  source.transGreen = 5;
  source.paletteCycling = 0;
  // The upgrades set these flags to 0 or 1, so a 7 after loading means the version stored the
  // field and the upgrade left it alone.
  source.sysFlag637 = source.sysFlag833 = source.sysFlag845d = source.sysFlag855 = 7;
  source.sysFlag861 = source.sysFlag696 = 7;
  source.fontFace = 3;
  source.storyGiveUpCleared = source.saveSlotsOn = 1;
  source.pauseKeyOn = 0;
  // Four entries, one short of the five expected after upgrading version 100.
  source.statusItems.resize(4);
  source.statusItems[2].numberOnGauge = 0;

  struct Case {
    int version;
    std::function<void(const cSystemData&)> check;
  };
  // The versions sit on both sides of each change. sysFlag637 becomes 1 at 616 and 0 at 617, and
  // is kept from the file at 637. sysFlag845d becomes 0 at 655 and 1 at 656, and is kept at 845.
  const Case cases[] = {
      {100,
       [](const cSystemData& s) {
         EXPECT_EQ(s.sysFlag113, 0);
         EXPECT_EQ(s.pictureTitleMenu, 0);
         EXPECT_EQ(s.storyShowBest + s.storyShowTotal + s.challengeShowBest + s.challengeShowTotal,
                   4);
         EXPECT_EQ(s.fontFlagSmall, 0);
         EXPECT_EQ(s.recordReplays, 1);
         EXPECT_EQ(s.extraLifeOn, 1);
         EXPECT_EQ(s.imageColourMode, 0);
         EXPECT_EQ(s.TransparentColour().red, 0);
         // The source holds 5, but version 100 does not store the colour, so the default 177
         // appears. Version 250 below stores it and returns 5.
         EXPECT_EQ(s.TransparentColour().green, 177);
         EXPECT_EQ(s.storyRestoreVars + s.challengeRestoreVars + s.freeRestoreVars, 3);
         EXPECT_EQ(s.directRestoreVars, 1);
         EXPECT_EQ(s.infiniteLives, std::vector<std::int32_t>(4, 0));
         EXPECT_EQ(s.menuMusicLoop, std::vector<std::int8_t>(4, 1));
         EXPECT_EQ(s.fontFace, 60);
         EXPECT_EQ(s.sysFlag214 + s.sysFlag261, 2);
         EXPECT_EQ(s.sysFlag272 + s.sysFlag287, 0);
         // Cycling follows the colour mode: version 100 ends with mode 0 and gets 1, while 250
         // keeps mode 1 and gets 0.
         EXPECT_EQ(s.paletteCycling, 1);
         EXPECT_EQ(s.resetGroups, std::vector<std::int8_t>(25, 0));
         EXPECT_EQ(s.flashSpeed, 16);
         EXPECT_EQ(s.sysFlag525 + s.sysFlag555 + s.sysFlag637 + s.sysFlag669, 4);
         EXPECT_EQ(s.d3dScreenDepth, 0);
         EXPECT_EQ(s.ddScreenDepth, 2);
         EXPECT_TRUE(s.LandWhileRising() && s.ImmediateNpcJump() && s.KeepKeyMemory() &&
                     s.JumpWhileJumping() && s.ScaledHeroJump() && s.HarmlessShotsOnlyTrigger());
         EXPECT_EQ(s.sysFlag855, 1);
         EXPECT_EQ(s.sysFlag696, 0);  // no behaviour of its own: stays off
         EXPECT_FALSE(s.PicturesFollowCharacters());
         EXPECT_FALSE(s.NoVerticalCarry());
         EXPECT_EQ(s.storyGiveUpCleared + s.saveSlotsOn, 0);
         EXPECT_EQ(s.pauseKeyOn, 1);
         // Ranking on for the playing modes, genres 0..2.
         ASSERT_EQ(s.modeSettings.size(), 4u);
         EXPECT_EQ(s.modeSettings[0].rankingEnabled + s.modeSettings[2].rankingEnabled, 2);
         EXPECT_EQ(s.modeSettings[3].rankingEnabled, 0);
         EXPECT_EQ(s.modeSettings[1].genreOn, (std::vector<std::int8_t>{1, 1, 1, 0, 0}));
         // The status bar: five entries, HP and SP low at 33 %.
         ASSERT_EQ(s.statusItems.size(), 5u);
         EXPECT_EQ(s.statusItems[2].lowThreshold, 33);
         EXPECT_EQ(s.statusItems[3].lowInPercent, 1);
         EXPECT_EQ(s.statusItems[2].numberOnGauge, 1);
         EXPECT_EQ(s.statusItems[1].lowThreshold, 0);
       }},
      // Stored since 187 and 205; before 289 palette cycling follows the colour mode.
      {250,
       [](const cSystemData& s) {
         EXPECT_EQ(s.imageColourMode, 1);
         EXPECT_EQ(s.TransparentColour().green, 5);
         EXPECT_EQ(s.fontFace, 3);
         EXPECT_EQ(s.paletteCycling, 0);
         EXPECT_EQ(s.statusItems[2].numberOnGauge, 0);
       }},
      {616, [](const cSystemData& s) { EXPECT_EQ(s.sysFlag637, 1); }},
      {617, [](const cSystemData& s) { EXPECT_EQ(s.sysFlag637, 0); }},
      {637, [](const cSystemData& s) { EXPECT_EQ(s.sysFlag637, 7); }},
      {655, [](const cSystemData& s) { EXPECT_EQ(s.sysFlag845d, 0); }},
      {656, [](const cSystemData& s) { EXPECT_EQ(s.sysFlag845d, 1); }},
      {816,
       [](const cSystemData& s) {
         // sysFlag833 has three stages: 0 at 816, then 1 at 817 and still at 832, and from 833 the
         // stored value.
         EXPECT_EQ(s.sysFlag833, 0);
         // Both were 1 in the source. A file of 816 stores storyGiveUpCleared but not yet
         // saveSlotsOn, so only the former survives.
         EXPECT_EQ(s.saveSlotsOn, 0);
         EXPECT_EQ(s.storyGiveUpCleared, 1);
       }},
      {817, [](const cSystemData& s) { EXPECT_EQ(s.sysFlag833, 1); }},
      {832, [](const cSystemData& s) { EXPECT_EQ(s.sysFlag833, 1); }},
      {833, [](const cSystemData& s) { EXPECT_EQ(s.sysFlag833, 7); }},
      {844,
       [](const cSystemData& s) {
         EXPECT_EQ(s.sysFlag845d, 1);
         EXPECT_EQ(s.pauseKeyOn, 0);
         EXPECT_EQ(s.sysFlag855, 1);
       }},
      {845, [](const cSystemData& s) { EXPECT_EQ(s.sysFlag845d, 7); }},
      {860,
       [](const cSystemData& s) {
         // At 860 the first flag is already stored and keeps its 7, while sysFlag861 is not and
         // gets 1.
         EXPECT_EQ(s.sysFlag855, 7);
         EXPECT_EQ(s.sysFlag861, 1);
       }},
      // A current file is taken as it is.
      {876,
       [](const cSystemData& s) {
         EXPECT_EQ(s.sysFlag861, 7);
         EXPECT_EQ(s.sysFlag875, 0);
         EXPECT_EQ(s.paletteCycling, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cSystemData old = source;
    // The upgrade inserts the texts a version lacked. A full list written at an old version would
    // get them a second time, so the copy receives just what that version held.
    old.systemTexts = TextsAsStoredBy(c.version);
    c.check(LoadAt(old, c.version));
  }
}

// Each tool version that added a group inserted its switch in the middle.
TEST(SystemData, HandOverGroupsOfOldFilesGetTheInsertedGroups) {
  cSystemData source = test::MakeSystemData();
  source.handOverGroups.clear();
  // Numbering the switches 1 to 22 lets each one be traced to its new place. In the result, index
  // 9 and index 15 are inserted as 0 and index 18 as 1, giving 25.
  for (int g = 1; g <= 22; ++g)
    source.handOverGroups.push_back(static_cast<std::int8_t>(g));
  const cSystemData loaded = LoadAt(source, 100);
  EXPECT_EQ(loaded.handOverGroups,
            (std::vector<std::int8_t>{1,  2,  3, 4,  5,  6, 7,  8,  9,  0,  10, 11, 12,
                                      13, 14, 0, 15, 16, 1, 17, 18, 19, 20, 21, 22}));
  // Version 205 lacks one group: its 24 switches become 25, with the new one at index 9, where the
  // source held 10.
  source.handOverGroups.resize(24);
  EXPECT_EQ(LoadAt(source, 205).handOverGroups[9], 0);
  EXPECT_EQ(LoadAt(source, 205).handOverGroups.size(), 25u);
}

// Whatever version stored them, the texts end as the current 29 in place.
TEST(SystemData, InterfaceTextsOfEveryLayoutEndInPlace) {
  // Each pair lies around a version that inserted texts: 169, 193 and 756. The oldest goes through
  // all three insertions, from 23 texts to 29.
  for (int version : {100, 168, 169, 192, 193, 755, 756, 876}) {
    SCOPED_TRACE(version);
    cSystemData source = test::MakeSystemData();
    source.systemTexts = TextsAsStoredBy(version);
    source.storyMenuItems.resize(3);
    // The label marks the second menu entry. Below 169 an autosave entry is inserted at index 1
    // and moves it to index 2; from 169 on the menu is left alone.
    source.storyMenuItems[1].label = "load";
    const cSystemData loaded = LoadAt(source, version);
    EXPECT_EQ(loaded.systemTexts, DefaultTexts());
    ASSERT_EQ(loaded.systemTexts.size(), 29u);
    EXPECT_EQ(loaded.systemTexts[14], Sjis("オートセーブＯＮ"));
    EXPECT_EQ(loaded.systemTexts[16], Sjis("保存先が不明です！一度は「セーブ」して下さい！"));
    EXPECT_EQ(loaded.systemTexts[22], Sjis("マップへ戻る"));
    EXPECT_EQ(loaded.systemTexts[23], Sjis("リトライ"));
    if (version < 169) {
      ASSERT_EQ(loaded.storyMenuItems.size(), 4u);
      EXPECT_EQ(loaded.storyMenuItems[1].enabled, 1);
      EXPECT_EQ(loaded.storyMenuItems[1].label, Sjis("オートセーブ"));
      EXPECT_EQ(loaded.storyMenuItems[2].label, "load");
    } else {
      EXPECT_EQ(loaded.storyMenuItems.size(), 3u);
    }
  }
  // Texts an old project never had come from a new project's defaults.
  cSystemData source = test::MakeSystemData();
  // At 800 no text is inserted any more, so the two stored ones stay at the front and only indexes
  // 2 to 28 are filled in.
  source.systemTexts = {"a", "b"};
  const cSystemData loaded = LoadAt(source, 800);
  ASSERT_EQ(loaded.systemTexts.size(), 29u);
  EXPECT_EQ(loaded.systemTexts[1], "b");
  EXPECT_EQ(loaded.systemTexts[28], DefaultSystemText(28));
}

TEST(SystemData, IniKeysOfOldFilesGainTheMissingRows) {
  cSystemData source = test::MakeSystemData();
  source.iniKeys.resize(8);
  // Marks the last stored row, to show that the three new rows are appended at 8 to 10 without
  // touching it.
  source.iniKeys[7].iniValue = 2;
  const cSystemData loaded = LoadAt(source, 700);
  ASSERT_EQ(loaded.iniKeys.size(), 11u);
  EXPECT_EQ(loaded.iniKeys[7].iniValue, 2);
  EXPECT_EQ(loaded.iniKeys[8].iniName, "FreeStage");
  EXPECT_EQ(loaded.iniKeys[10].iniName, "Midi_DirectMusic");
  EXPECT_EQ(loaded.iniKeys[10].iniValue, 1);
}

// Short lists are a normal case of old projects: inside their nominal length
// the accessors give defaults; beyond it they are the checked-access fault.
TEST(SystemData, ShortListsReadAsDefaults) {
  // A new record has empty lists, so each accessor below answers without any element behind it.
  cSystemData s;
  EXPECT_FALSE(s.TitleItem(6).enabled);
  EXPECT_EQ(s.SystemText(16), DefaultSystemText(16));
  EXPECT_EQ(s.SoundName(16), "");
  EXPECT_EQ(s.MenuMusic(3), 0);
  // The default here is on, while a missing life switch or hand-over group reads as off, so one
  // shared zero default would not do.
  EXPECT_TRUE(s.MenuMusicLoops(3));
  EXPECT_FALSE(s.InfiniteLives(2));
  EXPECT_EQ(s.InitialLives(1), 0);
  EXPECT_FALSE(s.HandOverGroup(24));
  // The default depends on the index: ranking is on for mode 0 and off for mode 3, as the upgrade
  // of version 100 gives.
  EXPECT_EQ(s.ModeSettings(0).rankingEnabled, 1);
  EXPECT_EQ(s.ModeSettings(3).rankingEnabled, 0);
  EXPECT_EQ(s.IniKey(0).iniName, "Direct3D");
  EXPECT_EQ(s.IniKey(0).iniValue, 2);
  EXPECT_EQ(s.RankingModeName(3), "");

  s.titleItems.resize(2);
  // Enabled in element 1 only, so the 0 expected below shows that the fallback is element 0 and
  // not the last one.
  s.titleItems[1].enabled = 1;
  // Must exist before the two bad accesses, so that their reports are collected here.
  test::cExpectAccessFaults faults;
  EXPECT_EQ(s.TitleItem(7).enabled, 0);  // element 0 after the report
  EXPECT_EQ(s.StatusItem(-1).shown, 0);
  ASSERT_EQ(faults.Reports().size(), 2u);
  // rfind with position 0 tests for a prefix: the index asked for and the list size are fixed, the
  // rest of the message is not.
  EXPECT_EQ(faults.Reports()[0].rfind("err V[7] ( 2 ,", 0), 0u);
  EXPECT_EQ(faults.Reports()[1], "invalid vector<T> subscript");
}

// A file cut anywhere, or with a bad count, is refused and the live record
// stays as it was.
TEST(SystemData, TruncatedAndCorruptFilesLeaveTheLiveRecord) {
  const Bytes bytes = WriteRecordFile(test::MakeSystemData());
  cSystemData live;
  live.gameTitle = "live";
  // Begins with an empty file and stops one byte short of the whole one, so every cut must count
  // as corrupt.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    cSystemData blank;
    ASSERT_EQ(ReadRecordFile(cut, blank, true).status, LoadStatus::Corrupt) << size;
    // The game's load path, at a few places.
    if (size % 97 == 0) {
      ASSERT_EQ(LoadBytes(cut, live).status, LoadStatus::Corrupt) << size;
      ASSERT_EQ(live.gameTitle, "live");
    }
  }
  // N above the binding of its version; a negative list count.
  Bytes wide = bytes;
  // Low byte of the field count: 81 where the current version binds 80.
  wide[4] = 81;
  EXPECT_EQ(LoadBytes(wide, live).status, LoadStatus::Corrupt);
  Bytes older = WriteRecordFile(test::MakeSystemData(), 600);
  // 80 is right for the newest version but too many for 600, so the limit has to come from the
  // file's own version.
  older[4] = 80;
  EXPECT_EQ(LoadBytes(older, live).status, LoadStatus::Corrupt);
  // The last list (iniKeys) stored empty: its count is the last int32.
  cSystemData noKeys = test::MakeSystemData();
  noKeys.iniKeys.clear();
  Bytes negative = WriteRecordFile(noKeys);
  // Four 0xFF bytes read as -1 in the place of the count 0.
  std::fill(negative.end() - 4, negative.end(), 0xff);
  EXPECT_EQ(LoadBytes(negative, live).status, LoadStatus::Corrupt);
  EXPECT_EQ(live.gameTitle, "live");
}

}  // namespace
}  // namespace vex
