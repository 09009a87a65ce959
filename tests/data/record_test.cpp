/*
 * Checks the binary record format byte by byte, and the loading and saving of record files. Small
 * files are spelled out with cFileBytes, read with ReadRecordFile and written again with
 * WriteRecordFile, which holds reader and writer to the same hand-made bytes. Files that are cut,
 * claim huge counts or nest too deeply must end as Corrupt. The RecordFile tests go through
 * LoadFile and SaveFile in a temporary game folder; they check that a failure leaves the live
 * record or the old file unchanged, and what the message box and the log say about it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/report_log.h"
#include "data/record_file.h"
#include "data/test_records.h"
#include "data/window_data.h"
#include "platform/headless/headless_platform.h"
#include "record/atomic_file.h"
#include "record/record_io.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

using test::cExample;
using test::cRich;
using test::cVersioned;
using Bytes = std::vector<std::uint8_t>;

// Little-endian file bytes written by hand.
struct cFileBytes {
  cByteWriter w;
  // The comma does the write and then yields the object itself, so a whole file can be written as
  // one chain.
  cFileBytes& I32(std::int32_t v) { return w.Int32(v), *this; }
  cFileBytes& I16(std::int16_t v) { return w.Int16(v), *this; }
  cFileBytes& I8(std::int8_t v) { return w.Int8(v), *this; }
  cFileBytes& F64(double v) { return w.Double(v), *this; }
  cFileBytes& Raw(std::string_view s) { return w.Raw(s), *this; }
  // Returns a copy, because the chain usually hangs on a temporary that is gone at the end of the
  // statement.
  Bytes Get() const { return w.Bytes(); }
};

using test::cTempDir;

// The stream closes at the end of the statement, so the bytes are in the file before the caller
// reads it.
void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), {});
}

// A file holds the version, the number of fields and the fields, then the number of strings and,
// for each, a length and its bytes. The length counts the closing NUL, so AB is stored with 3.
// Length 1 is the exception: no byte follows it.
TEST(Record, StoredFormExamples) {
  struct Case {
    const char* what;
    Bytes file;
    LoadStatus status;
    std::function<void(const cExample&)> check;
    Bytes rewritten;  // what writing the read record gives; empty = the file itself
  };
  // A file may have fewer strings than the binding, as the version 1 file with none shows, but one
  // field or string too many is Corrupt. Text cleaned on reading is written back shorter: length 5
  // with a carriage return becomes 4.
  const Case cases[] = {
      {"int32 a; int8 b[3]; string AB",
       cFileBytes()
           .I32(876)
           .I32(2)
           .I32(0x01020304)
           .I8(5)
           .I8(6)
           .I8(-1)
           .I32(1)
           .I32(3)
           .Raw(std::string_view("AB\0", 3))
           .Get(),
       LoadStatus::Ok,
       [](const cExample& r) {
         EXPECT_EQ(r.a, 0x01020304);
         EXPECT_EQ(r.b, (std::array<std::int8_t, 3>{5, 6, -1}));
         EXPECT_EQ(r.s, "AB");
       },
       {}},
      {"the empty string is L = 1 alone",
       cFileBytes().I32(876).I32(2).I32(0).I8(0).I8(0).I8(0).I32(1).I32(1).Get(),
       LoadStatus::Ok,
       [](const cExample& r) { EXPECT_EQ(r.s, ""); },
       {}},
      {"carriage returns are removed",
       cFileBytes()
           .I32(876)
           .I32(2)
           .I32(0)
           .I8(0)
           .I8(0)
           .I8(0)
           .I32(1)
           .I32(5)
           .Raw(std::string_view("x\r\ny\0", 5))
           .Get(),
       LoadStatus::Ok, [](const cExample& r) { EXPECT_EQ(r.s, "x\ny"); },
       cFileBytes()
           .I32(876)
           .I32(2)
           .I32(0)
           .I8(0)
           .I8(0)
           .I8(0)
           .I32(1)
           .I32(4)
           .Raw(std::string_view("x\ny\0", 4))
           .Get()},
      {"text stops at the first NUL",
       cFileBytes()
           .I32(876)
           .I32(2)
           .I32(0)
           .I8(0)
           .I8(0)
           .I8(0)
           .I32(1)
           .I32(4)
           .Raw(std::string_view("A\0B\0", 4))
           .Get(),
       LoadStatus::Ok, [](const cExample& r) { EXPECT_EQ(r.s, "A"); },
       cFileBytes()
           .I32(876)
           .I32(2)
           .I32(0)
           .I8(0)
           .I8(0)
           .I8(0)
           .I32(1)
           .I32(2)
           .Raw(std::string_view("A\0", 2))
           .Get()},
      {"877 is refused", cFileBytes().I32(877).I32(2).Get(), LoadStatus::TooNew, nullptr, {}},
      {"an old version is read", cFileBytes().I32(1).I32(2).I32(9).I8(1).I8(2).I8(3).I32(0).Get(),
       LoadStatus::Ok, [](const cExample& r) { EXPECT_EQ(r.a, 9); },
       cFileBytes().I32(876).I32(2).I32(9).I8(1).I8(2).I8(3).I32(1).I32(1).Get()},
      {"more field entries than the binding",
       cFileBytes().I32(876).I32(3).I32(0).I8(0).I8(0).I8(0).I32(0).I32(0).Get(),
       LoadStatus::Corrupt,
       nullptr,
       {}},
      {"more string entries than the binding",
       cFileBytes().I32(876).I32(2).I32(0).I8(0).I8(0).I8(0).I32(2).I32(1).I32(1).Get(),
       LoadStatus::Corrupt,
       nullptr,
       {}},
      {"no header", cFileBytes().I8(1).Get(), LoadStatus::Corrupt, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cExample r;
    const cLoadResult result = ReadRecordFile(c.file, r, true);
    EXPECT_EQ(result.status, c.status) << result.Describe();
    if (c.status == LoadStatus::TooNew) {
      EXPECT_EQ(result.version, 877);
    }
    // The refused files come with no check function, and calling an empty std::function would
    // throw.
    if (!result.Ok()) continue;
    EXPECT_EQ(result.trailingBytes, 0u);
    c.check(r);
    // Writing uses the current version, so the version 1 file comes back stamped 876 and with its
    // empty string spelled out.
    EXPECT_EQ(WriteRecordFile(r), c.rewritten.empty() ? c.file : c.rewritten);
  }
}

// A file does not say what type a field has; only its version tells. Both old files count 2
// fields, yet width takes 8 bytes at version 165 and 4 at version 60, so the wrong layout would
// shift everything after it.
TEST(Record, OlderVersionsUseTheirOwnLayout) {
  // Version 165: a, width as a double, no `added`.
  cVersioned r;
  ASSERT_TRUE(
      ReadRecordFile(cFileBytes().I32(165).I32(2).I32(4).F64(2.5).I32(1).I32(1).Get(), r, true)
          .Ok());
  EXPECT_EQ(r.a, 4);
  EXPECT_EQ(r.width, 2.5);
  EXPECT_EQ(r.added, 77);  // keeps its default
  // The new file counts 3 fields, since added now goes out with its default of 77.
  EXPECT_EQ(WriteRecordFile(r),
            cFileBytes().I32(876).I32(3).I32(4).F64(2.5).I16(77).I32(1).I32(1).Get());
  // Version 60: the 4-byte placeholder is consumed and the double keeps its default.
  cVersioned old;
  ASSERT_TRUE(
      ReadRecordFile(cFileBytes().I32(60).I32(2).I32(4).I32(99).I32(1).I32(1).Get(), old, true)
          .Ok());
  EXPECT_EQ(old.oldWidth, 99);
  EXPECT_EQ(old.width, 1.5);
  // The converter writes at the file's own version.
  EXPECT_EQ(WriteRecordFile(old, 60),
            cFileBytes().I32(60).I32(2).I32(4).I32(99).I32(1).I32(1).Get());
}

TEST(Record, RichRecordRoundTripsAndRunsLoadStepsInnerFirst) {
  const cRich original = test::MakeRich();
  const Bytes file = WriteRecordFile(original);
  cRich back;
  const cLoadResult result = ReadRecordFile(file, back, false);
  ASSERT_TRUE(result.Ok()) << result.Describe();
  EXPECT_EQ(WriteRecordFile(back), file);
  EXPECT_EQ(back.title, original.title);
  EXPECT_EQ(back.placed[0].name, "p");
  EXPECT_EQ(back.shorts, original.shorts);
  EXPECT_EQ(back.single.x, 42);

  // The log is a global that earlier reads may have added to. Emptied here, it holds the steps of
  // the next call alone.
  test::gLoadLog.clear();
  RunLoadSteps(back, cReadContext{500, true});
  // 500 is the version handed in through the context, not the file's. The nested leaves run first,
  // in order, and the outer record last, so its own step finds its parts finished. The entry with
  // two spaces is the leaf whose name is empty.
  EXPECT_EQ(test::gLoadLog, (std::vector<std::string>{"leaf a v500", "leaf  v500", "leaf p v500",
                                                      "leaf one v500", "rich"}));
}

TEST(Record, EveryCutOfAFixtureIsCorrupt) {
  test::cListFile list;
  list.entries.resize(3);
  struct Fixture {
    Bytes file;
    // Each read gets a new record from make, so nothing left from an earlier cut can affect the
    // result.
    std::function<std::unique_ptr<cDataRecord>()> make;
  } fixtures[] = {
      {WriteRecordFile(test::MakeRich()), [] { return std::make_unique<cRich>(); }},
      {WriteRecordFile(cExample{}), [] { return std::make_unique<cExample>(); }},
      {WriteRecordFile(cWindowData{}), [] { return std::make_unique<cWindowData>(); }},
      {WriteRecordFile(list), [] { return std::make_unique<test::cListFile>(); }},
  };
  for (const Fixture& own : fixtures) {
    // cut stops one short of the full size, so each part lacks at least one byte; cut 0 is an
    // empty file.
    for (std::size_t cut = 0; cut < own.file.size(); ++cut) {
      const Bytes part(own.file.begin(), own.file.begin() + static_cast<std::ptrdiff_t>(cut));
      auto record = own.make();
      const cLoadResult result = ReadRecordFile(part, *record, true);
      EXPECT_EQ(result.status, LoadStatus::Corrupt) << "cut at " << cut;
      // The reported offset must not point past the bytes that were given.
      EXPECT_LE(result.offset, cut);
      // Read as a record of another shape, the cut must not crash either.
      for (const Fixture& other : fixtures) {
        auto any = other.make();
        const cLoadResult r = ReadRecordFile(part, *any, true);
        // Ok is allowed here, because a part of one file may happen to be a whole file of another
        // shape.
        EXPECT_TRUE(r.Ok() || r.offset <= cut);
      }
    }
  }
}

// A list sized by a count of 2^31-1 would ask for gigabytes, so a count has to be held against the
// bytes left in the file before memory is taken for it.
TEST(Record, HostileCountsAreCorruptWithoutAllocating) {
  // cRich's tail after the record part, with one part replaced.
  auto richHead = [] {
    cFileBytes f;
    // Five fields, the last being the four values of grid, and then three strings of length 1:
    // title and the two of pair.
    f.I32(876).I32(5).I8(0).I16(0).I32(0).F64(0).I32(0).I32(0).I32(0).I32(0).I32(3);
    f.I32(1).I32(1).I32(1);
    return f;
  };
  struct Case {
    const char* what;
    Bytes file;
    std::size_t offset;
  };
  // This is 55: 8 bytes of version and field count, 31 of fields, 4 of string count and 12 for
  // three string lengths. Six list counts of four bytes each start there.
  const std::size_t tailAt = 4 + 4 + 1 + 2 + 4 + 8 + 16 + 4 + 12;
  // Each offset is that of the bad value itself. The int32 list count of 2 stands at 55 + 16 = 71
  // and needs 8 bytes where 4 are left. In the last case 24 bytes of zero counts, 14 of the single
  // leaf and 2 of posX put the end marker at 95. The string lengths that fail are the first of the
  // three, at 55 - 12 = 43.
  const Case cases[] = {
      {"record list count 2^31-1", richHead().I32(0x7FFFFFFF).Get(), tailAt},
      {"negative record list count", richHead().I32(-1).Get(), tailAt},
      {"reserved list count 2^31-1", richHead().I32(0).I32(0x7FFFFFFF).Get(), tailAt + 4},
      {"int8 list count 2^31-1", richHead().I32(0).I32(0).I32(0x7FFFFFFF).Get(), tailAt + 8},
      {"int32 list count beyond the file",
       richHead().I32(0).I32(0).I32(0).I32(0).I32(2).I32(1).Get(), tailAt + 16},
      {"string list count 2^31-1",
       richHead().I32(0).I32(0).I32(0).I32(0).I32(0).I32(0x7FFFFFFF).Get(), tailAt + 20},
      {"string length 2^31-1",
       cFileBytes()
           .I32(876)
           .I32(5)
           .I8(0)
           .I16(0)
           .I32(0)
           .F64(0)
           .I32(0)
           .I32(0)
           .I32(0)
           .I32(0)
           .I32(3)
           .I32(0x7FFFFFFF)
           .Get(),
       tailAt - 12},
      {"negative string length",
       cFileBytes()
           .I32(876)
           .I32(5)
           .I8(0)
           .I16(0)
           .I32(0)
           .F64(0)
           .I32(0)
           .I32(0)
           .I32(0)
           .I32(0)
           .I32(3)
           .I32(-2)
           .Get(),
       tailAt - 12},
      {"field count 2^31-1", cFileBytes().I32(876).I32(0x7FFFFFFF).Get(), 4},
      {"negative field count", cFileBytes().I32(876).I32(-1).Get(), 4},
      {"wrong end marker",
       richHead()
           .I32(0)
           .I32(0)
           .I32(0)
           .I32(0)
           .I32(0)
           .I32(0)
           .I32(1)
           .I16(0)
           .I32(1)
           .I32(1)
           .I16(0)
           .I32(5)
           .Get(),
       tailAt + 24 + 14 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cRich r;
    const cLoadResult result = ReadRecordFile(c.file, r, true);
    EXPECT_EQ(result.status, LoadStatus::Corrupt);
    EXPECT_EQ(result.offset, c.offset) << result.reason;
  }
  // A count of zero or less keeps a plain-value list as it was.
  cRich r;
  // Filled beforehand, so that a list left alone can be told from one that was cleared.
  r.ints = {4, 5};
  // The int32 list count of -5 is passed over, whereas -1 as a record list count is Corrupt above.
  // The rest is a complete file ending in the marker 123456789, where the case above has 5.
  ASSERT_TRUE(ReadRecordFile(richHead()
                                 .I32(0)
                                 .I32(0)
                                 .I32(0)
                                 .I32(0)
                                 .I32(-5)
                                 .I32(0)
                                 .I32(1)
                                 .I16(0)
                                 .I32(1)
                                 .I32(1)
                                 .I16(0)
                                 .I32(123456789)
                                 .Get(),
                             r, true)
                  .Ok());
  EXPECT_EQ(r.ints, (std::vector<std::int32_t>{4, 5}));
}

TEST(Record, DeepNestingIsCorrupt) {
  // Each level takes 16 bytes, and the innermost node has no children, so nested(10) is 11 levels
  // deep. All the counts match the bytes that follow, so nested(1000) cannot be refused for its
  // counts; it takes a limit on depth.
  auto nested = [](int depth) {
    cFileBytes f;
    f.I32(876);
    for (int i = 0; i < depth; ++i)
      f.I32(1).I32(i).I32(0).I32(1);  // N, value, M, one child
    f.I32(1).I32(depth).I32(0).I32(0);
    return f.Get();
  };
  test::cNode ok;
  EXPECT_TRUE(ReadRecordFile(nested(10), ok, true).Ok());
  test::cNode deep;
  const cLoadResult result = ReadRecordFile(nested(1000), deep, true);
  EXPECT_EQ(result.status, LoadStatus::Corrupt);
  // The reason is checked as well, because a mistake in the hand-made bytes would also give
  // Corrupt.
  EXPECT_NE(result.reason.find("nested"), std::string::npos);
}

TEST(Record, ClearAndCopyFromTouchOnlyTheRecordPart) {
  cRich r = test::MakeRich();
  // Clear resets numbers and strings but leaves the lists, so a caller who wants a blank record
  // has to empty those separately.
  r.Clear();
  EXPECT_EQ(r.i32, 0);
  EXPECT_EQ(r.d, 0.0);
  EXPECT_EQ(r.grid, (std::array<std::int32_t, 4>{}));
  EXPECT_EQ(r.title, "");
  EXPECT_EQ(r.pair[1], "");
  EXPECT_EQ(r.leaves.size(), 2u);  // nested parts are kept

  cRich to;
  // The two leaves of the source are not brought along, so the result is not a full copy.
  to.CopyFrom(test::MakeRich());
  EXPECT_EQ(to.i16, -1234);
  EXPECT_EQ(to.grid[3], -4);
  EXPECT_EQ(to.pair[1], "two");
  EXPECT_TRUE(to.leaves.empty());
}

class RecordFile : public ::testing::Test {
 protected:
  // gtest makes a new fixture object for each test, so each one has its own folder and its own
  // log.
  void SetUp() override { ASSERT_TRUE(CreateReportLog(dir.path + "/Report_Game.txt")); }
  // The host that LoadFailureTexts attaches is a local of its test body and is gone by now, so it
  // must be detached before anything else reports a message.
  void TearDown() override { AttachMessageHost(nullptr); }
  std::string Log() {
    std::ifstream in(dir.path + "/Report_Game.txt");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  cTempDir dir;
};

TEST_F(RecordFile, AFailedLoadLeavesTheLiveRecordAsItWas) {
  cGameRoot root(dir.path);
  std::filesystem::create_directories(dir.path + "/user_data");
  cWindowData live;
  live.left = 33;
  // Missing covers an empty path and a file that is not there. A folder, or a path that leads out
  // of the game folder, is an IoError instead.
  struct Case {
    const char* what;
    std::string path;
    Bytes bytes;  // written to `path` when not empty
    LoadStatus status;
  } cases[] = {
      {"empty path", "", {}, LoadStatus::Missing},
      {"missing file", "user_data\\Window.dat", {}, LoadStatus::Missing},
      {"too new", "user_data\\New.dat", cFileBytes().I32(877).Get(), LoadStatus::TooNew},
      {"truncated", "user_data\\Short.dat", cFileBytes().I32(876).I32(5).I32(1).Get(),
       LoadStatus::Corrupt},
      {"a folder", "user_data", {}, LoadStatus::IoError},
      {"outside the game folder", "..\\x.dat", {}, LoadStatus::IoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases without bytes skip this, so the path outside the game folder is not dereferenced here.
    if (!c.bytes.empty()) WriteBytes(*root.HostPath(c.path), c.bytes);
    EXPECT_EQ(LoadFile(root, c.path, live).status, c.status);
    // The same record goes through all the cases, so a change made by one failed load would also
    // show in those after it.
    EXPECT_EQ(live.left, 33);
  }
  cWindowData saved;
  saved.left = -5;
  saved.maximised = 1;
  ASSERT_TRUE(SaveFile(root, "user_data\\Window.dat", saved).Ok());
  // The path differs from the saved one in letter case and must still find the file, even where
  // the file system tells the cases apart.
  ASSERT_TRUE(LoadFile(root, "USER_DATA\\window.DAT", live).Ok());
  EXPECT_EQ(live.left, -5);
  EXPECT_EQ(live.maximised, 1);
  // Version, field count, five four-byte fields and the string count make 32 bytes.
  EXPECT_EQ(ReadBytes(dir.path + "/user_data/Window.dat").size(), 4u + 4u + 20u + 4u);
}

TEST_F(RecordFile, TheGameWritesOnlyUnderUserData) {
  cGameRoot root(dir.path);
  // The folder exists, so the refusal below comes from the rule and not from a missing folder.
  std::filesystem::create_directories(dir.path + "/data");
  EXPECT_FALSE(SaveFile(root, "data\\Window.dat", cWindowData{}).Ok());
  EXPECT_FALSE(SaveFile(root, "Window.dat", cWindowData{}).Ok());
  EXPECT_FALSE(std::filesystem::exists(dir.path + "/data/Window.dat"));
}

TEST_F(RecordFile, AFailedWriteKeepsTheOldFile) {
  cGameRoot root(dir.path);
  std::filesystem::create_directories(dir.path + "/user_data");
  cWindowData first;
  first.left = 1;
  ASSERT_TRUE(SaveFile(root, "user_data\\Window.dat", first).Ok());
  const Bytes before = ReadBytes(dir.path + "/user_data/Window.dat");

  // A file-size limit makes the write itself fail, as a full disk would.
  struct sigaction ignore {
  }, old{};
  // By default this signal ends the process. Once it is ignored, a write past the limit fails with
  // an error that the save code can handle.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // The file needs 32 bytes, so the write breaks off part-way. Only the soft limit is lowered,
  // which lets the process raise it again afterwards.
  small.rlim_cur = 10;
  setrlimit(RLIMIT_FSIZE, &small);
  cWindowData second;
  second.left = 2;
  const cSaveResult result = SaveFile(root, "user_data\\Window.dat", second);
  // Restored before the first check, because the limit holds for the whole process and would also
  // hit the report log.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);

  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(ReadBytes(dir.path + "/user_data/Window.dat"), before);
  for (const auto& e : std::filesystem::directory_iterator(dir.path + "/user_data"))
    EXPECT_EQ(e.path().filename(), "Window.dat");  // no temporary file left
  ReportSaveFailure("user_data\\Window.dat", result);
  EXPECT_NE(Log().find("user_data\\Window.dat の書き込みに失敗しました！"), std::string::npos);
}

TEST_F(RecordFile, LoadFailureTexts) {
  cHeadlessHost host;
  host.quiet = true;
  AttachMessageHost(&host);
  cLoadResult tooNew = cLoadResult::Failure(LoadStatus::TooNew, "version 877");
  ReportLoadFailure("data\\System.dat", tooNew);
  // The path is in CP932, where the second byte of this character is 5C, the code of a backslash.
  // The box must show it as one character and not take it for a separator.
  ReportLoadFailure("data\\\x83\x5c.dat", cLoadResult::Failure(LoadStatus::Corrupt, "short", 12));
  ASSERT_EQ(host.boxes.size(), 2u);
  // Only a file that is too new gets a second line, which tells the user that the program is older
  // than the file.
  EXPECT_EQ(host.boxes[0],
            "エラー: data\\System.dat の読み込みに失敗しました！\n"
            "実行ファイル(.exe)より上位のバージョンのファイルは使用できません。");
  EXPECT_EQ(host.boxes[1], "エラー: data\\ソ.dat の読み込みに失敗しました！");
  // The offset and the reason go to the log; the box for a corrupt file names just the file.
  EXPECT_NE(Log().find("corrupt at byte 12: short"), std::string::npos);
}

}  // namespace
}  // namespace vex
