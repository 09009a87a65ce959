#include <gtest/gtest.h>

#include "audio/smf_check.h"
#include "audio/test_sounds.h"

namespace vex {
namespace {

using test::cBytes;
using test::MidiBytes;
using test::OneNote;
using test::Track;

struct cSmfCase {
  const char* name;
  cBytes file;
  SmfRefusal expected;
};

TEST(SmfCheckTest, RefusesWhatIsNotAFormat0Or1File) {
  cBytes longHeader = MidiBytes(0, {OneNote()});
  longHeader[7] = 7;
  cBytes shortHeader = MidiBytes(0, {});
  shortHeader.resize(12);
  cBytes otherId = MidiBytes(0, {OneNote()});
  otherId[14] = 'X';
  const cSmfCase cases[] = {
      {"format 0", MidiBytes(0, {OneNote()}), SmfRefusal::None},
      {"format 1", MidiBytes(1, {OneNote(), OneNote()}), SmfRefusal::None},
      {"empty file", {}, SmfRefusal::NotSmfHeader},
      {"RIFF MIDI", test::Chunk("RIFF", cBytes(20, 0)), SmfRefusal::NotSmfHeader},
      {"header of 7 bytes", longHeader, SmfRefusal::NotSmfHeader},
      {"header cut short", shortHeader, SmfRefusal::NotSmfHeader},
      {"format 2", MidiBytes(2, {OneNote()}), SmfRefusal::FormatTwo},
      {"format 3", MidiBytes(3, {OneNote()}), SmfRefusal::FormatAbove2},
      {"format 0xFFFF", MidiBytes(0xFFFF, {OneNote()}), SmfRefusal::FormatAbove2},
      {"no track", MidiBytes(0, {}), SmfRefusal::NoTrackChunk},
      {"another chunk first", otherId, SmfRefusal::NoTrackChunk},
  };
  for (const cSmfCase& c : cases) {
    cSmfInfo info;
    EXPECT_EQ(CheckSmf(c.file, info), c.expected) << c.name;
  }
}

// Tracks are walked inside their chunks: the song's end is the latest track
// end, and a track that runs out of bytes ends there without reading on.
TEST(SmfCheckTest, WalksEveryTrackInsideItsChunkAndTheFile) {
  cSmfInfo info;
  // Running status (the second 0x3C) and a system exclusive message.
  const cBytes longer = Track({0x00, 0x90, 0x3C, 0x64, 0x81, 0x70, 0x3C, 0x00, 0x00, 0xF0, 0x02,
                               0x7E, 0xF7, 0x87, 0x40, 0xC0, 0x05});
  ASSERT_EQ(CheckSmf(MidiBytes(1, {OneNote(), longer}), info), SmfRefusal::None);
  EXPECT_EQ(info.trackCount, 2);
  EXPECT_EQ(info.tracksRead, 2);
  EXPECT_EQ(info.tracksCut, 0);
  EXPECT_EQ(info.division, 480);
  EXPECT_EQ(info.endTick, 240u + 960u);
  EXPECT_EQ(info.eventCount, 3 + 5);

  // A foreign chunk between tracks is stepped over.
  cBytes withAlien = MidiBytes(1, {OneNote()}, 2);
  const cBytes alien = test::Chunk("XFIH", cBytes(3, 0x7F), true);
  withAlien.insert(withAlien.end(), alien.begin(), alien.end());
  const cBytes second = OneNote();
  withAlien.insert(withAlien.end(), second.begin(), second.end());
  ASSERT_EQ(CheckSmf(withAlien, info), SmfRefusal::None);
  EXPECT_EQ(info.tracksRead, 2);

  // The file ends inside the track, whose chunk claims more.
  cBytes cut = MidiBytes(0, {OneNote()});
  cut.resize(cut.size() - 6);
  ASSERT_EQ(CheckSmf(cut, info), SmfRefusal::None);
  EXPECT_EQ(info.tracksCut, 1);
  EXPECT_EQ(info.eventCount, 1);

  // No end event: the chunk's length ends the track; the next one is read.
  ASSERT_EQ(CheckSmf(MidiBytes(1, {Track({0x00, 0x90, 0x3C, 0x64}, false), OneNote()}), info),
            SmfRefusal::None);
  EXPECT_EQ(info.tracksRead, 2);
  EXPECT_EQ(info.tracksCut, 1);

  // A header that promises more tracks than the file holds.
  ASSERT_EQ(CheckSmf(MidiBytes(1, {OneNote()}, 9), info), SmfRefusal::None);
  EXPECT_EQ(info.tracksRead, 1);

  // A delta of five bytes is not a number: the track ends before it.
  ASSERT_EQ(CheckSmf(MidiBytes(0, {Track({0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x64})}), info),
            SmfRefusal::None);
  EXPECT_EQ(info.eventCount, 0);
  EXPECT_EQ(info.tracksCut, 1);
}

}  // namespace
}  // namespace vex
