/*
 * Checks how story slots, the challenge record and the options go to disk and come back, using
 * real files in a temporary folder. Tests that touch files build a fresh Fixture, whose cUserFiles
 * works through cStoppingFileOps and takes the save time from the fixture's minute, so a test can
 * stop a save at a chosen step and knows the time it is stamped with. The rule behind most checks
 * is that a failed load or save leaves the caller's record and the stored bytes as they were, and
 * that an unreadable file is moved aside instead of being overwritten.
 */
#include "data/progress_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "record/record_io.h"
#include "support/temp_dir.h"
#include "vexdata/record_kinds.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// The real file system, except that from call number `failFrom` on every step
// fails, as if the program had stopped there: nothing after it happens, not
// even the clean-up. Writes may also be cut short.
class cStoppingFileOps : public cFileOps {
 public:
  int calls = 0;
  int failFrom = -1;           // -1: never
  std::size_t writeLimit = 0;  // > 0: each write takes at most this many bytes

  int CreateTemp(std::string& t, mode_t mode) override {
    return Step() ? cFileOps::CreateTemp(t, mode) : -1;
  }
  ssize_t Write(int fd, const std::uint8_t* data, std::size_t size) override {
    if (!Step()) return -1;
    // With a limit of 2000, a request for 5000 bytes takes 2000, and the caller has to come back
    // for the other 3000.
    return cFileOps::Write(fd, data, writeLimit ? std::min(size, writeLimit) : size);
  }
  bool Sync(int fd) override { return Step() && cFileOps::Sync(fd); }
  // The real descriptor is closed on a stopped step too. The sweep over all steps runs in one
  // process and would otherwise leak descriptors.
  bool Close(int fd) override {
    if (Step()) return cFileOps::Close(fd);
    cFileOps::Close(fd);  // the descriptor is gone with the process
    return false;
  }
  bool Rename(const std::string& a, const std::string& b) override {
    return Step() && cFileOps::Rename(a, b);
  }
  bool Remove(const std::string& p) override { return Step() && cFileOps::Remove(p); }
  void SyncFolder(const std::string& f) override {
    if (Step()) cFileOps::SyncFolder(f);
  }

 private:
  bool Step() {
    // The && keeps calls from moving while failFrom is negative. With failFrom at 2, calls 0 and 1
    // pass, and call 2 and those after it fail.
    if (failFrom >= 0 && calls++ >= failFrom) {
      errno = EIO;
      return false;
    }
    return true;
  }
};

// A fixed date in which only the minute differs, so two saves can be told apart as TimeOf(10) and
// TimeOf(20).
cSaveTime TimeOf(int minute) {
  cSaveTime t;
  t.year = 2025;
  t.month = 3;
  t.day = 14;
  t.hour = 15;
  t.minute = static_cast<std::uint16_t>(minute);
  return t;
}

// Members are built in the order they are declared: root needs dir, and files needs root and ops,
// so files has to stay below them.
struct Fixture {
  test::cTempDir dir;
  cGameRoot root{dir.Path().string()};
  cStoppingFileOps ops;
  int minute = 1;
  // The clock reads minute when it is called, so setting f.minute changes the stamp of the next
  // save. It holds this, so a Fixture must not be copied or moved.
  cUserFiles files{root, ops, [this] { return TimeOf(minute); }};
  // A map of 10 by 5 with its start at 1, 2, and 3 challenges. Tests that need other rules change
  // a copy.
  cProgressRules rules{10, 5, 1, 2, 3};

  Fixture() {
    // This also creates user_data itself, where Option.dat goes.
    fs::create_directories(dir.Path() / "user_data" / "story");
    fs::create_directories(dir.Path() / "user_data" / "challenge");
  }

  // k counts from 0, so Slot(2) is Story03.dat. The name is built here without StorySlotPath, so a
  // wrong name in the tested code would show up.
  fs::path Slot(int k) const {
    char name[32];
    std::snprintf(name, sizeof name, "Story%02d.dat", k + 1);
    return dir.Path() / "user_data" / "story" / name;
  }
  std::vector<std::uint8_t> Bytes(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The stream is a temporary and closes at the end of the statement, so the file is complete when
  // the caller goes on.
  void Put(const fs::path& p, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Files in the story folder other than the slots themselves.
  std::vector<std::string> Others() const {
    std::vector<std::string> names;
    // A slot name such as Story03.dat has 11 characters. Any other length counts here, be it a
    // file moved aside or a leftover.
    for (const auto& e : fs::directory_iterator(dir.Path() / "user_data" / "story"))
      if (e.path().filename().string().size() != 11) names.push_back(e.path().filename());
    return names;
  }
};

// The position 4, 3 lies inside the fixture's map and the 3 challenge records match its rules, so
// loading has no reason to adjust them.
cGameProgress Progress(int score) {
  cGameProgress p;
  p.ResetProgress();
  p.totalScore = score;
  p.mapX = 4;
  p.mapY = 3;
  p.livesLeft = 3;
  p.challengeRecords.resize(3);
  return p;
}

// The index counts from 0 and the name from 1 with two digits, so index 9 gives Story10 and the
// last index, 98, gives Story99.
TEST(ProgressFiles, SlotNames) {
  EXPECT_EQ(StorySlotPath(0), "user_data\\story\\Story01.dat");
  EXPECT_EQ(StorySlotPath(9), "user_data\\story\\Story10.dat");
  EXPECT_EQ(StorySlotPath(98), "user_data\\story\\Story99.dat");
}

// Either slash and any letter case will do, but a slot number needs both digits, so Story1.dat has
// no kind.
TEST(ProgressFiles, KindsKnownByTheirNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"user_data/story/Story07.dat", "story"},
      {"user_data\\story\\story99.DAT", "story"},
      {"user_data/challenge/Challenge.dat", "challenge"},
      {"user_data/Option.dat", "option"},
      {"data/WorldMap.dat", "worldmap"},
  };
  for (const auto& [file, kind] : cases) {
    const cRecordKind* found = RecordKindForFile(file);
    ASSERT_NE(found, nullptr) << file;
    EXPECT_EQ(found->name, kind);
  }
  EXPECT_EQ(RecordKindForFile("Story1.dat"), nullptr);
}

// The five values all differ, so two swapped fields could not pass.
TEST(ProgressFiles, RulesFromTheWorldMap) {
  cWorldMap map;
  map.width = 12;
  map.height = 7;
  map.startX = 3;
  map.startY = 4;
  const cProgressRules rules = ProgressRules(map, 9);
  EXPECT_EQ(rules.mapWidth, 12);
  EXPECT_EQ(rules.mapHeight, 7);
  EXPECT_EQ(rules.startX, 3);
  EXPECT_EQ(rules.startY, 4);
  EXPECT_EQ(rules.challengeCount, 9);
}

TEST(ProgressFiles, SaveScanAndLoad) {
  Fixture f;
  cSaveSlotList list = ScanSaveSlots(f.files);
  for (const cSaveSlotInfo& s : list)
    EXPECT_EQ(s.state, SlotState::Unused);

  cGameProgress p = Progress(500);
  f.minute = 42;
  // A successful save reports back in two places besides the file: the slot and time in p, and the
  // entry in list.
  ASSERT_TRUE(SaveSlot(f.files, p, 2, f.rules, &list).Ok());
  EXPECT_EQ(p.slot, 2);
  EXPECT_EQ(p.saveTime, TimeOf(42));
  EXPECT_EQ(list[2].state, SlotState::Used);
  EXPECT_EQ(list[2].saveTime, TimeOf(42));
  EXPECT_TRUE(fs::exists(f.Slot(2)));
  EXPECT_TRUE(f.Others().empty());

  // The new scan takes its times from the files, which shows that the entry SaveSlot put in the
  // list agrees with the disk.
  list = ScanSaveSlots(f.files);
  EXPECT_EQ(list[2].state, SlotState::Used);
  EXPECT_EQ(list[2].saveTime, TimeOf(42));
  EXPECT_EQ(list[1].state, SlotState::Unused);

  // A slot file copied by hand into another place loads as that slot.
  fs::copy_file(f.Slot(2), f.Slot(6));
  cGameProgress loaded;
  // The slot number comes from the index asked for, here 6, although p was saved as 2. The time
  // stays that of the original save.
  ASSERT_TRUE(LoadSlot(f.files, loaded, 6, f.rules, cLivesRule{false, 3}).Ok());
  EXPECT_EQ(loaded.totalScore, 500);
  EXPECT_EQ(loaded.slot, 6);
  EXPECT_EQ(loaded.mapX, 4);
  EXPECT_EQ(loaded.saveTime, TimeOf(42));

  // Indexes run from 0 to 98, so 99 and -1 are refused. Slot 0 is valid but has no file; loading
  // it gives Missing, as 99 does, and loaded keeps its 500 either way.
  EXPECT_FALSE(SaveSlot(f.files, p, 99, f.rules).Ok());
  EXPECT_FALSE(SaveSlot(f.files, p, -1, f.rules).Ok());
  EXPECT_EQ(LoadSlot(f.files, loaded, 99, f.rules, {}).status, LoadStatus::Missing);
  EXPECT_EQ(LoadSlot(f.files, loaded, 0, f.rules, {}).status, LoadStatus::Missing);
  EXPECT_EQ(loaded.totalScore, 500);
}

// The rule given at load time decides the lives. An infinite rule sets both counts. Under a finite
// rule a stored 2 stays 2, while a stored infinite count gives no number to go on and becomes the
// rule's 5; livesAtStart keeps its stored 7.
TEST(ProgressFiles, LivesRuleOnLoad) {
  struct Case {
    std::int32_t storedLives;
    cLivesRule rule;
    std::int32_t wantAtStart, wantLeft;
  } cases[] = {
      {3, {true, 5}, kInfiniteLives, kInfiniteLives},
      {kInfiniteLives, {false, 5}, 7, 5},  // saved with infinite lives, now finite
      {2, {false, 5}, 7, 2},
  };
  for (const Case& c : cases) {
    Fixture f;
    cGameProgress p = Progress(1);
    p.livesAtStart = 7;
    p.livesLeft = c.storedLives;
    ASSERT_TRUE(SaveSlot(f.files, p, 0, f.rules).Ok());
    cGameProgress loaded;
    ASSERT_TRUE(LoadSlot(f.files, loaded, 0, f.rules, c.rule).Ok());
    EXPECT_EQ(loaded.livesAtStart, c.wantAtStart);
    EXPECT_EQ(loaded.livesLeft, c.wantLeft);
  }
}

TEST(ProgressFiles, LoadingPutsTheWalkerBackOnAShrunkMap) {
  Fixture f;
  cGameProgress p = Progress(1);
  p.mapX = 8;
  ASSERT_TRUE(SaveSlot(f.files, p, 0, f.rules).Ok());
  // Column 8 fits a width of 10 but not 6. Both coordinates then return to the start at 1, 2, even
  // though row 3 would still fit the height of 5.
  cProgressRules smaller = f.rules;
  smaller.mapWidth = 6;
  cGameProgress loaded;
  ASSERT_TRUE(LoadSlot(f.files, loaded, 0, smaller, {}).Ok());
  EXPECT_EQ(loaded.mapX, 1);
  EXPECT_EQ(loaded.mapY, 2);
}

// Files no program of ours could have written, or one from a newer version.
std::vector<std::pair<const char*, std::vector<std::uint8_t>>> UnreadableSlots() {
  cGameProgress p = Progress(9);
  const auto good = WriteRecordFile(p);
  auto tooNew = good;
  // The stamp is little-endian: 876 is 6C 03 00 00, so one more in the first byte makes 877.
  tooNew[0] = 0x6D;  // 877
  auto truncated = good;
  truncated.resize(good.size() / 2);
  auto hugeCount = good;
  // The carried-flag count, after the record part and the save time.
  const std::size_t at = 4 + 4 + 35 * 4 + 4 + 4 + 4 + (4 + 4) + 16;
  // The fourth byte of the count is its highest: 25 turns into 0x7F000019, over two billion
  // entries that the file cannot hold.
  hugeCount[at + 3] = 0x7F;
  auto negativeCount = good;  // of hero statuses, after the 25 carried flags
  // The next count starts at 184 + 4 + 100 = 288, and FF in its highest byte sets the sign bit.
  negativeCount[at + 4 + 25 * 4 + 3] = 0xFF;
  auto tooManyFields = good;
  // The low byte of the field count, which is 35 in a good file.
  tooManyFields[4] = 36;
  return {{"stamped 877", tooNew},      {"truncated", truncated},
          {"huge count", hugeCount},    {"negative count", negativeCount},
          {"36 fields", tooManyFields}, {"empty", {}}};
}

TEST(ProgressFiles, UnreadableSlotsAreDamagedAndKept) {
  for (const auto& [what, bytes] : UnreadableSlots()) {
    SCOPED_TRACE(what);
    Fixture f;
    f.Put(f.Slot(4), bytes);
    cSaveSlotList list = ScanSaveSlots(f.files);
    // The file of no bytes must come out as Damaged too, not Unused: the slot is taken even if
    // nothing is in it.
    EXPECT_EQ(list[4].state, SlotState::Damaged);
    EXPECT_EQ(list[3].state, SlotState::Unused);

    cGameProgress live = Progress(77);
    EXPECT_FALSE(LoadSlot(f.files, live, 4, f.rules, {}).Ok());
    EXPECT_EQ(live.totalScore, 77);
    EXPECT_EQ(f.Bytes(f.Slot(4)), bytes);

    // Saving over it keeps the old file beside the new one.
    ASSERT_TRUE(SaveSlot(f.files, live, 4, f.rules, &list).Ok());
    EXPECT_EQ(list[4].state, SlotState::Used);
    const auto others = f.Others();
    ASSERT_EQ(others.size(), 1u);
    // rfind from position 0 can only match at the start, so this tests a prefix and leaves the end
    // of the name open.
    EXPECT_EQ(others[0].rfind("Story05.dat.unreadable-", 0), 0u) << others[0];
    EXPECT_EQ(f.Bytes(f.dir.Path() / "user_data" / "story" / others[0]), bytes);
    cGameProgress again;
    ASSERT_TRUE(LoadSlot(f.files, again, 4, f.rules, {}).Ok());
    EXPECT_EQ(again.totalScore, 77);
  }
}

TEST(ProgressFiles, AnUnreadableSlotThatCannotBeMovedIsNotOverwritten) {
  Fixture f;
  const auto bytes = UnreadableSlots()[0].second;
  f.Put(f.Slot(0), bytes);
  f.ops.failFrom = 0;  // the move fails like everything else
  cGameProgress p = Progress(5);
  // The old file has to be out of the way before a new one takes its name. If the move fails the
  // save gives up, or the only copy would be lost.
  EXPECT_FALSE(SaveSlot(f.files, p, 0, f.rules).Ok());
  EXPECT_EQ(f.Bytes(f.Slot(0)), bytes);
  // -1 is the slot of progress that has not been saved.
  EXPECT_EQ(p.slot, -1);
}

TEST(ProgressFiles, ASaveStoppedAtAnyStepLeavesThePreviousSlot) {
  // With 0 the data is not split; 2000 spreads it over several writes and so adds places to stop
  // between them.
  for (std::size_t writeLimit : {std::size_t{0}, std::size_t{2000}}) {
    // Count the steps of one save over an existing slot.
    int steps = 0;
    {
      Fixture f;
      cGameProgress p = Progress(1);
      ASSERT_TRUE(SaveSlot(f.files, p, 0, f.rules).Ok());
      f.ops.writeLimit = writeLimit;
      // Too high to be reached, yet not negative, so Step counts. The first save ran with -1 and
      // left calls at 0, so steps covers the second save alone.
      f.ops.failFrom = 1 << 30;
      ASSERT_TRUE(SaveSlot(f.files, p, 0, f.rules).Ok());
      steps = f.ops.calls;
    }
    // If saving no longer went through ops, steps would be 0 and the loop below would pass without
    // checking anything.
    ASSERT_GE(steps, writeLimit ? 8 : 5);
    for (int stop = 0; stop < steps; ++stop) {
      SCOPED_TRACE(testing::Message()
                   << "stopped at step " << stop << ", writes of " << writeLimit);
      Fixture f;
      cGameProgress old = Progress(1000);
      f.minute = 10;
      cSaveSlotList list;
      // Runs with failures off, so there is a whole slot of 1000 points, stamped minute 10, to
      // fall back on.
      ASSERT_TRUE(SaveSlot(f.files, old, 0, f.rules, &list).Ok());
      const auto before = f.Bytes(f.Slot(0));

      cGameProgress next = Progress(2000);
      next.slot = 0;
      f.minute = 20;
      f.ops.writeLimit = writeLimit;
      f.ops.calls = 0;
      f.ops.failFrom = stop;
      const cSaveResult result = SaveSlot(f.files, next, 0, f.rules, &list);
      // From here on file steps work again, as after a restart.
      f.ops.failFrom = -1;

      cGameProgress loaded;
      ASSERT_TRUE(LoadSlot(f.files, loaded, 0, f.rules, {}).Ok());
      if (result.Ok()) {
        // Only the folder flush came after the rename.
        EXPECT_EQ(loaded.totalScore, 2000);
      } else {
        EXPECT_EQ(f.Bytes(f.Slot(0)), before);
        EXPECT_EQ(loaded.totalScore, 1000);
        // What the caller holds must match the disk: neither the list nor next may show the time
        // of a save that did not happen.
        EXPECT_EQ(list[0].saveTime, TimeOf(10));
        EXPECT_EQ(next.saveTime, cSaveTime{});
      }
      // Remove fails after a stop as well, so a temporary file may remain in the folder. The scan
      // must still find slot 0.
      EXPECT_EQ(ScanSaveSlots(f.files)[0].state, SlotState::Used);
    }
  }
}

TEST(ProgressFiles, ChallengeRecord) {
  Fixture f;
  cGameProgress p = Progress(300);
  EXPECT_FALSE(LoadChallengeRecord(f.files, p, f.rules, {}));
  EXPECT_EQ(p.totalScore, 300);

  p.challengeRecords[2].cleared = 1;
  p.challengeRecords[2].best = 4000;
  p.challengeUnlocked = 3;
  p.livesLeft = kInfiniteLives;
  ASSERT_TRUE(SaveChallengeRecord(f.files, p, f.rules).Ok());
  // The rules at load time set the number of records. The 3 stored ones grow to 5 with blank ones
  // at the end, or shrink to 2, and then the unlocked count of 3 comes down to 2 with them.
  cProgressRules more = f.rules;
  more.challengeCount = 5;
  cGameProgress loaded;
  ASSERT_TRUE(LoadChallengeRecord(f.files, loaded, more, cLivesRule{false, 4}));
  ASSERT_EQ(loaded.challengeRecords.size(), 5u);
  EXPECT_EQ(loaded.challengeRecords[2].best, 4000);
  EXPECT_EQ(loaded.challengeRecords[4].best, 0);
  EXPECT_EQ(loaded.livesLeft, 4);
  cProgressRules fewer = f.rules;
  fewer.challengeCount = 2;
  ASSERT_TRUE(LoadChallengeRecord(f.files, loaded, fewer, {}));
  EXPECT_EQ(loaded.challengeRecords.size(), 2u);
  EXPECT_EQ(loaded.challengeUnlocked, 2);

  // A damaged file is not read, and is kept aside when the record is saved again.
  const fs::path file = f.dir.Path() / "user_data" / "challenge" / "Challenge.dat";
  // Thirty bytes keep a good version stamp, so only the missing rest makes the file unreadable.
  fs::resize_file(file, 30);
  EXPECT_FALSE(LoadChallengeRecord(f.files, loaded, f.rules, {}));
  ASSERT_TRUE(SaveChallengeRecord(f.files, p, f.rules).Ok());
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path()))
    ++files;
  // The new Challenge.dat and the damaged one beside it.
  EXPECT_EQ(files, 2);
}

TEST(ProgressFiles, Options) {
  Fixture f;
  cOptionData options;
  EXPECT_EQ(LoadOptions(f.files, options).status, LoadStatus::Missing);
  EXPECT_EQ(options.paletteSet, 0);
  EXPECT_EQ(options.musicOn, 1);
  EXPECT_EQ(options.seVolume, 7);
  EXPECT_EQ(options.rankingMode, 0);
  EXPECT_EQ(options.rankingName, "aaa");
  // Palette, music, volume and mode are the fields; the ranking name is a string and is counted
  // apart.
  EXPECT_EQ(Bind(options, DATA_VERSION).fields.size(), 4u);

  struct Case {
    std::int32_t paletteSet, seVolume, rankingMode;
    std::int32_t wantPalette, wantVolume, wantMode;
  } cases[] = {
      {23, 10, 3, 23, 10, 3},
      {24, 11, 4, 23, 10, 3},
      {-1, -1, -1, 0, 0, 0},
  };
  // Values outside the range come back as its nearest end: 24, 11 and 4 as 23, 10 and 3, and -1 as
  // 0. The first case sits on the upper ends, which must survive.
  for (const Case& c : cases) {
    cOptionData o;
    o.paletteSet = c.paletteSet;
    o.seVolume = c.seVolume;
    o.rankingMode = c.rankingMode;
    // Neither this nor the name below is the default, so a load that read nothing would be
    // noticed.
    o.musicOn = 0;
    o.rankingName = "xyz";
    ASSERT_TRUE(SaveOptions(f.files, o).Ok());
    cOptionData loaded;
    ASSERT_TRUE(LoadOptions(f.files, loaded).Ok());
    EXPECT_EQ(loaded.paletteSet, c.wantPalette);
    EXPECT_EQ(loaded.seVolume, c.wantVolume);
    EXPECT_EQ(loaded.rankingMode, c.wantMode);
    EXPECT_EQ(loaded.musicOn, 0);
    EXPECT_EQ(loaded.rankingName, "xyz");
  }

  // A damaged option file leaves the defaults and is kept aside on the next save.
  f.Put(f.dir.Path() / "user_data" / "Option.dat", {0x6C, 0x03, 0, 0, 9});
  cOptionData fresh;
  EXPECT_EQ(LoadOptions(f.files, fresh).status, LoadStatus::Corrupt);
  EXPECT_EQ(fresh.seVolume, 7);
  ASSERT_TRUE(SaveOptions(f.files, fresh).Ok());
  bool kept = false;
  for (const auto& e : fs::directory_iterator(f.dir.Path() / "user_data"))
    kept |= e.path().filename().string().rfind("Option.dat.unreadable-", 0) == 0;
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace vex
