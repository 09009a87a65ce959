/*
 * Runs LoadStage on real files in a temporary game folder and checks both the resulting stage and
 * what the player is told. A headless host attached for the length of each test collects message
 * boxes and close requests. The fixture keeps one `stage` across loads, so a test can load a good
 * file first and then see what a failed load does to it.
 */
#include "data/stage_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "platform/headless/headless_platform.h"
#include "record/record_io.h"
#include "support/project_files.h"
#include "support/stage_builder.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

struct StageLoader : ::testing::Test {
  // `dir` must stay above `root`: members are built in declaration order, and `root` takes its
  // path from it.
  test::cTempDir dir;
  cGameRoot root{dir.path};
  cCommonPalette common;
  cDatabases databases = test::MakeDatabases();
  cHeadlessHost host;
  cStageData stage;

  StageLoader() {
    host.quiet = true;
    AttachMessageHost(&host);
  }
  // The host is a member and dies after this body, so it has to be detached here or the message
  // code would be left with a dangling pointer.
  ~StageLoader() override { AttachMessageHost(nullptr); }

  cStageLoadEnv Env() { return {root, common, databases}; }
  void Write(const std::string& name, const cStageData& s, int version = DATA_VERSION) {
    test::WriteStage(dir / name, s, version);
  }
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories((dir.Path() / name).parent_path());
    // Binary mode keeps a 0x0A byte from becoming two bytes on Windows. Opening truncates an
    // earlier file of the same name, and the stream closes on return, before a load opens the
    // file.
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  bool Load(std::string_view path, bool versioned = false) {
    // Boxes and a pending close request from an earlier load are dropped, so later checks see this
    // load alone.
    host.boxes.clear();
    host.TakeCloseRequest();
    return LoadStage(Env(), path, versioned, stage);
  }
};

TEST_F(StageLoader, NewestVersionLoadsWithItsPristineCopyAndHero) {
  cStageData a = test::StageFromMap({"#H."});
  Write("data/stg4/one.stg4_000", a);
  a = test::StageFromMap({"#..H."});
  a.backLayers.resize(2);
  a.varNames.resize(3);
  // Suffix 001 does not exist: the search must not stop at the gap. Width 5 instead of 3 shows
  // that 002 was taken.
  Write("data/stg4/one.stg4_002", a);

  cStageData pristine;
  cCharaData hero;
  ASSERT_TRUE(LoadStage(Env(), "data\\stg4\\one.stg4", true, stage, &pristine, &hero));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(stage.width, 5);
  EXPECT_EQ(stage.path, "data\\stg4\\one.stg4_002");
  EXPECT_TRUE(stage.versioned);
  EXPECT_TRUE(stage.loaded);
  EXPECT_EQ(pristine.width, 5);
  // The pristine copy keeps settings, layers and variable names, but not the palettes or placed
  // blocks.
  EXPECT_EQ(pristine.backLayers.size(), 2u);
  EXPECT_EQ(pristine.varNames.size(), 3u);
  EXPECT_TRUE(pristine.charaPalette.empty());
  EXPECT_TRUE(pristine.blocks.empty());
  EXPECT_EQ(hero.isNpc, 0);
  EXPECT_EQ(hero.x, 3);
}

TEST_F(StageLoader, AnAbsolutePathInsideTheGameIsKeptRelative) {
  Write("data/stg4/two.stg4_000", test::StageFromMap({"H"}));
  cStageLoadEnv env = Env();
  env.origin = PathOrigin::User;
  ASSERT_TRUE(LoadStage(env, dir / "data/stg4/two.stg4_000", false, stage));
  EXPECT_EQ(stage.path, ".\\data\\stg4\\two.stg4_000");
  EXPECT_FALSE(stage.versioned);
}

TEST_F(StageLoader, AMissingVersionedNameIsLeftToTheCaller) {
  EXPECT_FALSE(Load("data\\stg4\\none.stg4", true));
  // No box appears here, whereas a missing file named with its full suffix is reported, as the
  // gone.stg4_000 case below shows.
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_FALSE(host.TakeCloseRequest());
}

TEST_F(StageLoader, FailuresAreReportedInTheirOwnWords) {
  const cStageData good = test::StageFromMap({"H"});
  std::vector<std::uint8_t> bad = WriteRecordFile(good);
  // The last byte belongs to the end marker, which is compared for a current file, so one flipped
  // bit makes it count as corrupt.
  bad.back() ^= 1;
  WriteBytes("bad.stg4_000", bad);
  std::vector<std::uint8_t> newer = WriteRecordFile(good);
  // Little-endian: 0x6D + 3 * 256 = 877, one above the newest version.
  newer[0] = 0x6D;  // 877
  newer[1] = 0x03;
  WriteBytes("new.stg4_000", newer);
  Write("nohero.stg4_000", test::StageFromMap({"#"}));

  // Four wide with a single block, a shape none of the failing files has, so it tells whether the
  // earlier stage survived.
  Write("playing.stg4_000", test::StageFromMap({"#..H"}));

  const struct {
    const char* file;
    const char* box;
    bool closes;
    bool keepsStage;  // the file was never read: the stage in play stays as it was
  } cases[] = {
      {"bad.stg4_000", "エラー: ステージファイル bad.stg4_000 が破損しています！", true, true},
      {"new.stg4_000", "エラー: ステージファイル new.stg4_000 の読み込みに失敗しました！", false,
       true},
      {"gone.stg4_000", "エラー: ステージファイル gone.stg4_000 の読み込みに失敗しました！", false,
       true},
      {"nohero.stg4_000", "エラー: 主人公が配置されていないのでプレイできません！", true, false},
  };
  for (const auto& c : cases) {
    // Loaded anew for each case, because the file without a hero replaces the stage.
    ASSERT_TRUE(Load("playing.stg4_000"));
    EXPECT_FALSE(Load(c.file)) << c.file;
    ASSERT_EQ(host.boxes.size(), 1u) << c.file;
    EXPECT_EQ(host.boxes[0], c.box);
    EXPECT_EQ(host.TakeCloseRequest(), c.closes) << c.file;
    EXPECT_EQ(stage.width == 4 && stage.blocks.size() == 1, c.keepsStage) << c.file;
    EXPECT_EQ(stage.path == "playing.stg4_000" && stage.loaded, c.keepsStage) << c.file;
  }
}

TEST_F(StageLoader, AFileCutAnywhereIsRefused) {
  test::cStageLegend legend;
  legend.items['o'] = cItemData::EmptyEntry();
  cStageData s = test::StageFromMap({"#Ho", "##."}, legend);
  s.backLayers.resize(1);
  s.varNames.resize(2);
  // With the marker unchecked, a cut inside those last four bytes must be noticed by length alone.
  const std::vector<std::uint8_t> whole = WriteRecordFile(s, 173);  // marker not checked
  for (std::size_t size = 0; size < whole.size(); ++size) {
    WriteBytes("cut.stg4_000", {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
    EXPECT_FALSE(Load("cut.stg4_000")) << size;
    ASSERT_EQ(host.boxes.size(), 1u) << size;
    EXPECT_EQ(host.boxes[0], "エラー: ステージファイル cut.stg4_000 の読み込みに失敗しました！");
  }
  // The complete file loads, so the refusals above come from the cut and not from the stage
  // itself.
  WriteBytes("cut.stg4_000", whole);
  EXPECT_TRUE(Load("cut.stg4_000"));
}

}  // namespace
}  // namespace vex
