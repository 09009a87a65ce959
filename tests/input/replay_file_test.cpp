/*
 * Saves and loads replay files inside a temporary project folder and checks the results byte for
 * byte. The fixture writes a small stage, loads it into a game, snapshots the progress and records
 * 40 frames, so its tests start with an attempt that is ready to save. Files are written by
 * SaveReplay, or by MakeReplay with WriteRecordFile, then read back by ReadReplay or LoadReplay,
 * and records are compared through their serialized bytes. Messages go to the headless host the
 * fixture attaches, and the tests read them from its boxes.
 */
#include "input/replay_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "core/report_log.h"
#include "data/stage_loader.h"
#include "platform/headless/headless_platform.h"
#include "record/byte_writer.h"
#include "record/record_io.h"
#include "support/project_files.h"
#include "support/stage_builder.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

// Two records count as equal when they serialize to the same bytes, so a field that WriteRecord
// leaves out goes unnoticed by these comparisons.
std::vector<std::uint8_t> Bytes(const cDataRecord& record) {
  cByteWriter w;
  WriteRecord(w, record);
  return w.Take();
}

// Stream-buffer iterators copy the file raw, without skipping whitespace bytes. A file that cannot
// be opened gives an empty vector rather than an error.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Creates the parent folders first and replaces an existing file, which lets the bad-file loop
// reuse a single name for all its cases.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Overwrites four existing bytes, lowest byte first, without growing the vector, so at + 3 must
// lie inside it. 877 is 0x36D and is stored as 6D 03 00 00.
void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// What one running game holds: the stage in play, its pristine copy, the
// progress and the recorded attempts.
struct cLiveGame {
  cStageData stage;
  cStageData pristine;
  cGameProgress progress;
  cGameReplays replays;
  // The returned bundle refers to this object's own members, so LoadReplay changes this game
  // through the temporary. It must not outlive the cLiveGame.
  cReplayLive Live() { return {stage, pristine, progress, replays}; }
};

struct ReplayFiles : ::testing::Test {
  test::cTempDir dir;
  cGameRoot root{dir.path};
  cCommonPalette common;
  cDatabases databases = test::MakeDatabases();
  cHeadlessHost host;
  cLiveGame game;  // playing a stage, with a recorded attempt

  ReplayFiles() {
    host.quiet = true;
    // Messages reach the host through a global attachment, which lets the tests inspect their
    // text.
    AttachMessageHost(&host);
    test::cStageLegend legend;
    legend.charas['E'] = test::EnemyType();
    cStageData stage = test::StageFromMap({"....E", "H.###", "#####"}, legend);
    // The settings from here on get recognisable values, so that one lost or shifted in a file
    // shows up in the round-trip test.
    stage.timeLimitOn = 1;
    stage.timeLimit = 90;
    stage.text = "ステージ";
    stage.backLayers.resize(1);
    stage.varNames.resize(2);
    stage.varNames[1].name = "coins";
    stage.rankingCategories = {1, 0, 1, 0, 0};
    stage.itemMargin.leftOn = 1;
    test::WriteStage(dir / "data/stg4/one.stg4_000", stage);
    // One load fills both the stage in play and its pristine copy. Saving draws on both, so they
    // have to come from the same file.
    EXPECT_TRUE(LoadStage({root, common, databases}, "data\\stg4\\one.stg4_000", false, game.stage,
                          &game.pristine));

    game.progress.ResetProgress();
    game.progress.livesLeft = 3;
    game.progress.SetCommonVariable(5, 42);
    game.progress.heroStatuses[0].chara = test::HeroType();
    cRandom random;
    // BeginAttempt snapshots the progress at this moment, so the lives and the variable must be
    // set before it. Later changes to the live progress do not reach the attempt.
    game.replays.BeginAttempt(1234, true, game.progress, random);
    // Direction 2 is held for 30 frames and then released for 10, giving the runs 30 and 10. The
    // button is down for 3 frames in each 8, so 40 frames make five presses and five gaps, ten
    // button runs.
    for (int f = 0; f < 40; ++f)
      AppendFrame(game.replays.current.keys, f < 30 ? 2 : 0, f % 8 < 3 ? 1 : 0);
    // Drops whatever the setup reported, so a test counts only its own messages.
    host.boxes.clear();
  }
  // The host is a member and dies with the fixture, so the global pointer is cleared before that
  // happens.
  ~ReplayFiles() override { AttachMessageHost(nullptr); }

  cReplayEnv Env() { return {root, common, databases}; }
};

TEST(ReplayKeysFile, StoresTheSeedThenTheFourLists) {
  cReplayKeys keys;
  keys.seed = 7;
  for (int f = 0; f < 302; ++f)
    AppendFrame(keys, f < 300 ? 2 : 0, 0);
  // Integers are little-endian: counts, seed and runs take four bytes, key values two. The run of
  // 300 is 0x12C, stored as 2C 01 00 00, and 302 is 0x12E. Both value lists come before both run
  // lists.
  const std::vector<std::uint8_t> expected = {
      1, 0, 0, 0, 7,    0, 0, 0, 0, 0, 0, 0,  // N = 1, the seed, M = 0
      2, 0, 0, 0, 2,    0, 0, 0,              // direction values 2, 0
      1, 0, 0, 0, 0,    0,                    // button values 0
      2, 0, 0, 0, 0x2C, 1, 0, 0, 2, 0, 0, 0,  // direction runs 300, 2
      1, 0, 0, 0, 0x2E, 1, 0, 0};             // button runs 302
  EXPECT_EQ(Bytes(keys), expected);
}

TEST_F(ReplayFiles, ASavedAttemptLoadsBackAndSavesToTheSameBytes) {
  // Play changes the stage record; the file keeps the settings as loaded.
  game.stage.timeLimit = 5;
  // Unlike the time limit, layer offsets and variable names are saved from the stage in play, so
  // 12.5 and "gems" are expected in the file while the limit stays 90.
  game.stage.backLayers[0].offsetX = 12.5;
  game.stage.varNames[1].name = "gems";
  const cReplayAttempt<cGameProgress> attempt = game.replays.current;
  game.progress.livesLeft = 1;  // the attempt's snapshot is older than the live progress

  const std::string path = "user_data\\rpl4\\one.rpl4_876";
  // SaveReplay does not create missing folders; without this line the save would fail.
  std::filesystem::create_directories(dir.Path() / "user_data/rpl4");
  ASSERT_TRUE(SaveReplay(kReplayCurrent, Env(), path, game.Live()).Ok());
  EXPECT_TRUE(host.boxes.empty());
  const std::vector<std::uint8_t> saved = FileBytes(dir / "user_data/rpl4/one.rpl4_876");

  cReplayFile file;
  ASSERT_TRUE(ReadReplay(saved, file).Ok());
  EXPECT_EQ(file.stage.timeLimit, 90);
  EXPECT_EQ(file.stage.text, "ステージ");
  EXPECT_EQ(file.stage.itemMargin.leftOn, 1);
  EXPECT_EQ(file.stage.backLayers[0].offsetX, 12.5);
  EXPECT_EQ(file.stage.varNames[1].name, "gems");
  EXPECT_EQ(Bytes(file.stage.charas[0]), Bytes(game.stage.charas[0]));
  EXPECT_EQ(Bytes(file.keys), Bytes(attempt.keys));
  EXPECT_EQ(file.keys.seed, 1234);
  EXPECT_EQ(file.progress.livesLeft, 3);
  EXPECT_EQ(file.progress.CommonVariable(5), 42);
  // Writing the parsed file again must give identical bytes, which also covers the fields not
  // compared one by one above.
  EXPECT_EQ(WriteRecordFile(file), saved);

  // Another game opens it.
  cLiveGame other;
  // This game starts with reset progress, so the 3 lives and the variable value 42 found later can
  // only come from the file.
  other.progress.ResetProgress();
  ASSERT_TRUE(LoadReplay(Env(), path, other.Live()));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(other.stage.path, path);
  EXPECT_FALSE(other.stage.versioned);
  EXPECT_TRUE(other.stage.loaded);
  EXPECT_EQ(other.stage.FindHeroPlacement(), game.stage.FindHeroPlacement());
  EXPECT_EQ(other.pristine.timeLimit, 90);
  EXPECT_EQ(other.pristine.varNames[1].name, "gems");
  // After a replay load the pristine copy carries settings and names but no characters, so code
  // using it must not expect a character list there.
  EXPECT_TRUE(other.pristine.charaPalette.empty());
  EXPECT_TRUE(other.pristine.charas.empty());
  EXPECT_EQ(Bytes(other.replays.current.keys), Bytes(attempt.keys));
  EXPECT_EQ(other.progress.livesLeft, 3);
  EXPECT_EQ(other.progress.CommonVariable(5), 42);

  // Saved again from there, nothing has drifted.
  other.replays.current.progress = other.progress;
  // A save takes the progress from the attempt's snapshot, not from the live game. The loaded
  // progress was therefore copied into the attempt first, or the bytes could differ.
  const std::string again = "user_data\\rpl4\\again.rpl4_876";
  ASSERT_TRUE(SaveReplay(kReplayCurrent, Env(), again, other.Live()).Ok());
  EXPECT_EQ(FileBytes(dir / "user_data/rpl4/again.rpl4_876"), saved);
}

TEST_F(ReplayFiles, TheOtherAttemptIsSavedOnRequest) {
  cRandom random;
  // Starting a second attempt moves the first into the previous slot. The saved file must then
  // hold seed 1234 and runs 30 and 10, not seed 99.
  game.replays.BeginAttempt(99, true, game.progress, random);
  AppendFrame(game.replays.current.keys, 8, 0);
  const std::string path = dir / "previous.rpl4_876";
  ASSERT_TRUE(SaveReplay(kReplayPrevious, Env(), path, game.Live()).Ok());
  cReplayFile file;
  ASSERT_TRUE(ReadReplay(FileBytes(path), file).Ok());
  EXPECT_EQ(file.keys.seed, 1234);
  EXPECT_EQ(file.keys.dirRuns, (std::vector<std::int32_t>{30, 10}));
}

TEST_F(ReplayFiles, AReplayWithoutSnapshotKeepsTheLiveProgress) {
  cReplayFile old = MakeReplay(game.stage, game.pristine, game.replays.current);
  // Written in the version 172 layout, which has no progress snapshot. Loading it must leave the 7
  // lives alone but still take the stage and the keys.
  WriteBytes(dir / "old.rpl4_172", WriteRecordFile(old, 172));

  cLiveGame other;
  other.progress.ResetProgress();
  other.progress.livesLeft = 7;
  ASSERT_TRUE(LoadReplay(Env(), dir / "old.rpl4_172", other.Live()));
  EXPECT_EQ(other.progress.livesLeft, 7);
  EXPECT_EQ(other.replays.current.keys.seed, 1234);
  EXPECT_EQ(other.stage.timeLimit, 90);
}

TEST_F(ReplayFiles, BadFilesAreRefusedAndChangeNothing) {
  const cReplayFile good = MakeReplay(game.stage, game.pristine, game.replays.current);
  const std::vector<std::uint8_t> bytes = WriteRecordFile(good);
  // A file is a four-byte version, the stage, the keys and then the snapshot, so the offsets are
  // sums of serialized sizes.
  const std::size_t stageEnd = 4 + Bytes(good.stage).size();
  const std::size_t keysEnd = stageEnd + Bytes(good.keys).size();
  // The keys open with three four-byte integers, hence 12. With 2 direction and 10 button values,
  // the button count lies 8 bytes further on and the direction run count another 24, at stageEnd +
  // 44.
  const std::size_t dirValuesCount = stageEnd + 12;
  const std::size_t buttonValuesCount = dirValuesCount + 4 + 2 * good.keys.dirValues.size();
  const std::size_t dirRunsCount = buttonValuesCount + 4 + 2 * good.keys.buttonValues.size();

  const auto cut = [&](std::size_t n) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n));
  };
  const auto with = [&](std::size_t at, std::int32_t v) {
    std::vector<std::uint8_t> b = bytes;
    PutInt32(b, at, v);
    return b;
  };
  // The next three files are well formed as bytes but break a rule between fields: a hero must be
  // placed, and each value list needs exactly as many runs as values.
  cReplayFile noHero = good;
  noHero.stage.charas.clear();
  cReplayFile dirLong = good;
  dirLong.keys.dirRuns.push_back(1);
  cReplayFile buttonsShort = good;
  buttonsShort.keys.buttonRuns.pop_back();

  const char* const kFailed = "エラー: リプレイファイル %s の読み込みに失敗しました！";
  // The huge counts claim far more data than the file has. 0x40000000 runs of four bytes come to
  // 2^32, which would wrap to zero in 32-bit arithmetic.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    LoadStatus status;  // Ok: read, but not playable
    const char* box;
  } cases[] = {
      {"version only", cut(4), LoadStatus::Corrupt, kFailed},
      {"cut inside the stage", cut(stageEnd / 2), LoadStatus::Corrupt, kFailed},
      {"cut before the keys", cut(stageEnd), LoadStatus::Corrupt, kFailed},
      {"cut inside the keys", cut(stageEnd + 20), LoadStatus::Corrupt, kFailed},
      {"cut before the snapshot", cut(keysEnd), LoadStatus::Corrupt, kFailed},
      {"last byte missing", cut(bytes.size() - 1), LoadStatus::Corrupt, kFailed},
      {"version 877", with(0, 877), LoadStatus::TooNew,
       "エラー: リプレイファイル %s の読み込みに失敗しました！\n"
       "実行ファイル(.exe)より上位のバージョンのファイルは使用できません。"},
      {"more direction runs than values", WriteRecordFile(dirLong), LoadStatus::Corrupt, kFailed},
      {"fewer button runs than values", WriteRecordFile(buttonsShort), LoadStatus::Corrupt,
       kFailed},
      {"huge value count", with(dirValuesCount, INT32_MAX), LoadStatus::Corrupt, kFailed},
      {"huge run count", with(dirRunsCount, 0x40000000), LoadStatus::Corrupt, kFailed},
      {"no hero", WriteRecordFile(noHero), LoadStatus::Ok,
       "エラー: 主人公が配置されていないのでプレイできません！"},
  };

  cLiveGame other;
  other.stage = game.stage;
  other.pristine = game.pristine;
  other.progress = game.progress;
  // Seed 5 differs from the 1234 in the files, so a load that replaced the keys before failing
  // would be caught.
  other.replays.current.keys.seed = 5;
  const auto stageBefore = Bytes(other.stage);
  const auto pristineBefore = Bytes(other.pristine);
  const auto progressBefore = Bytes(other.progress);
  for (const auto& c : cases) {
    cReplayFile read;
    // Parsing is checked apart from loading because the file without a hero parses as Ok and is
    // refused only by LoadReplay.
    EXPECT_EQ(ReadReplay(c.bytes, read).status, c.status) << c.what;

    const std::string name = dir / "bad.rpl4_876";
    WriteBytes(name, c.bytes);
    host.boxes.clear();
    EXPECT_FALSE(LoadReplay(Env(), name, other.Live())) << c.what;
    ASSERT_EQ(host.boxes.size(), 1u) << c.what;
    EXPECT_EQ(host.boxes[0], FormatText(c.box, name.c_str())) << c.what;
    // A bad replay is reported in one box and does not ask the program to close.
    EXPECT_FALSE(host.TakeCloseRequest()) << c.what;
    EXPECT_EQ(Bytes(other.stage), stageBefore) << c.what;
    EXPECT_EQ(other.stage.path, game.stage.path) << c.what;
    EXPECT_EQ(Bytes(other.pristine), pristineBefore) << c.what;
    EXPECT_EQ(Bytes(other.progress), progressBefore) << c.what;
    EXPECT_EQ(other.replays.current.keys.seed, 5) << c.what;
  }
}

TEST_F(ReplayFiles, AFailedSaveIsShownAndKeepsTheGameRunning) {
  // The folder does not exist.
  const std::string path = dir / "gone/one.rpl4_876";
  EXPECT_FALSE(SaveReplay(kReplayCurrent, Env(), path, game.Live()).Ok());
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0],
            FormatText("エラー: リプレイファイル %s の保存に失敗しました！", path.c_str()));
  EXPECT_FALSE(host.TakeCloseRequest());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace vex
