// Data files are read through a window that moves along the file: whatever
// the window's size, a file reads as it does from memory, and a file that
// is shorter than it said, or that shrinks while read, is refused, not
// read past.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/record_file.h"
#include "data/stage_data.h"
#include "record/file_source.h"
#include "record/record_io.h"
#include "support/memory_source.h"
#include "support/stage_builder.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

using test::cMemorySource;

// A stage with strings, lists and nested flows, so that values of every width
// and long strings lie across window edges.
std::vector<std::uint8_t> StageFile() {
  cStageData stage = test::StageFromMap({"#..H", "####"});
  // Longer than the smaller windows used below, so reading this one string takes several refills.
  stage.text = std::string(300, 'x');
  stage.charaPalette[1].name = "hero of a rather long name";
  for (int f = 0; f < 3; ++f) {
    cFlow flow;
    flow.flowId = static_cast<std::int8_t>(f);
    for (int k = 0; k < 4; ++k) {
      cFlowCommand cmd;
      cmd.command = static_cast<std::int8_t>(1 + k);
      // Lengths run 0, 5, 10, 15, so an empty string is among them.
      cmd.text = std::string(static_cast<std::size_t>(5 * k), 'a');
      cmd.params.assign(9, k);
      flow.commands.push_back(cmd);
    }
    stage.charaPalette[1].flows.push_back(flow);
  }
  std::vector<std::uint8_t> bytes = WriteRecordFile(stage);
  bytes.insert(bytes.end(), {1, 2, 3});  // ignored trailing bytes
  return bytes;
}

TEST(StreamingRead, AnyWindowReadsTheFileAsMemoryDoes) {
  const std::vector<std::uint8_t> file = StageFile();
  cStageData whole;
  const cLoadResult expected = ReadRecordFile(file, whole, true);
  ASSERT_TRUE(expected.Ok()) << expected.Describe();
  ASSERT_EQ(expected.trailingBytes, 3u);
  // Records are compared by writing them out again, which covers what the writer stores. The three
  // trailing bytes are not part of the record and do not appear here.
  const std::vector<std::uint8_t> written = WriteRecordFile(whole);
  // Windows of 1 and 3 bytes are narrower than a 32-bit value, so a single number has to be put
  // together across refills. In several pairs the source step is smaller than the window.
  for (const auto& [window, step] : {std::pair<std::size_t, std::size_t>{1, 1},
                                     {3, 2},
                                     {7, 7},
                                     {64, 5},
                                     {4096, 4096},
                                     {std::size_t{1} << 16, 1000}}) {
    SCOPED_TRACE(testing::Message() << "window " << window << ", source steps of " << step);
    cMemorySource source(file, step, file.size());
    cByteReader reader(source, file.size(), window);
    cStageData streamed;
    const cLoadResult result = ReadRecordFile(reader, streamed, true);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    EXPECT_EQ(result.version, expected.version);
    EXPECT_EQ(result.trailingBytes, expected.trailingBytes);
    EXPECT_EQ(WriteRecordFile(streamed), written);
  }
}

TEST(StreamingRead, ASourceThatEndsEarlyIsACorruptFile) {
  const std::vector<std::uint8_t> file = StageFile();
  // The last cut takes 8 bytes because the final 3 are ignored ones: losing just those would leave
  // a complete record, while 8 removes 5 bytes of the record itself.
  for (const std::size_t cut :
       {std::size_t{0}, std::size_t{2}, std::size_t{40}, file.size() / 2, file.size() - 8}) {
    SCOPED_TRACE(testing::Message() << "cut at " << cut);
    cMemorySource source(file, 64, cut);
    // The reader is told the full size although the source stops at the cut, so the shortage shows
    // up only during reading.
    cByteReader reader(source, file.size(), 16);
    cStageData streamed;
    const cLoadResult result = ReadRecordFile(reader, streamed, true);
    EXPECT_EQ(result.status, LoadStatus::Corrupt) << result.Describe();
    // The reported position must lie within the bytes that were really there.
    EXPECT_LE(result.offset, cut);
  }
}

TEST(StreamingRead, AFileCutShortWhileReadIsRefusedAndTheRecordKept) {
  test::cTempDir dir;
  const std::string path = dir / "big.stg4_000";
  const std::vector<std::uint8_t> file = StageFile();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is opened for reading.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

  cFileSource source;
  ASSERT_TRUE(source.Open(path).Ok());
  ASSERT_EQ(source.Size(), file.size());
  // Must come after Open and the size check: the source then still holds the old size while two
  // thirds of the file are gone.
  std::filesystem::resize_file(path, file.size() / 3);  // the author saves meanwhile
  cByteReader reader(source, source.Size(), 64);
  cStageData streamed;
  EXPECT_EQ(ReadRecordFile(reader, streamed, true).status, LoadStatus::Corrupt);

  // This load opens the file after the cut. The odd width shows that a failed load leaves the
  // caller's record as it was.
  cStageData kept;
  kept.width = 77;
  EXPECT_EQ(LoadHostFile(path, kept).status, LoadStatus::Corrupt);
  EXPECT_EQ(kept.width, 77);
  EXPECT_EQ(LoadHostFile(dir / "none.stg4_000", kept).status, LoadStatus::Missing);
  // A directory exists but cannot be read as a file, so it is told apart from a missing one.
  EXPECT_EQ(LoadHostFile(dir.path, kept).status, LoadStatus::IoError);
}

}  // namespace
}  // namespace vex
