/*
 * Builds WAV files in memory with the shared test helpers, passes their bytes to LoadWave and
 * checks the verdict that comes back. One test runs a table of well-formed and damaged files and
 * compares the refusal reason of each. The other looks at an accepted file and checks the format,
 * offset and size that LoadWave puts into cWaveData. No sound device or file on disk takes part.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/load_wave.h"
#include "audio/test_sounds.h"

namespace vex {
namespace {

using test::cBytes;
using test::Chunk;
using test::cWaveShape;
using test::FormatChunk;
using test::Riff;
using test::WaveBytes;

// The samples fill 12 whole frames whatever the format: 48 bytes for 16-bit stereo, 36 for 24-bit
// mono. A case built from this shape is therefore not refused for a partial frame.
cWaveShape Shape(int channels, int rate, int bits, int fmtSize = 16) {
  cWaveShape s;
  s.channels = channels;
  s.rate = rate;
  s.bits = bits;
  s.fmtSize = fmtSize;
  s.data = cBytes(static_cast<std::size_t>(12 * channels * bits / 8), 0x40);
  return s;
}

struct cWaveCase {
  const char* name;
  cBytes file;
  WaveRefusal expected;
};

TEST(LoadWaveTest, AcceptsPlainPcmAndRefusesEverythingElse) {
  cWaveShape extensible = Shape(2, 44100, 16, 40);
  extensible.tag = 0xFFFE;
  cWaveShape adpcm = Shape(1, 22050, 8);
  adpcm.tag = 2;
  cWaveShape empty = Shape(1, 22050, 8);
  empty.data.clear();
  const cBytes fmt = FormatChunk(Shape(1, 22050, 8));
  const cBytes data = Chunk("data", cBytes(10, 0x80));
  // The data chunk holds 24 bytes (12 frames of 2) and its header still says so after the last 4
  // are cut off.
  cBytes cutData = WaveBytes(Shape(1, 22050, 16));
  cutData.resize(cutData.size() - 4);
  // After the 12-byte RIFF header come 20 of the format chunk's 24 bytes, its own header and 12 of
  // the 16 bytes it announces.
  cBytes cutFormat = Riff({});
  const cBytes shortFmt = FormatChunk(Shape(1, 22050, 8));
  cutFormat.insert(cutFormat.end(), shortFmt.begin(), shortFmt.begin() + 20);
  cBytes hugeRiff = WaveBytes(Shape(1, 8000, 8));
  // Bytes 4 to 7 are the RIFF size. The case expects None, so a size far beyond the end of the
  // file must not cause a refusal.
  hugeRiff[4] = hugeRiff[5] = hugeRiff[6] = hugeRiff[7] = 0xFF;

  // The rate cases sit on both sides of each limit: 100 and 200000 pass, 99 and 200001 do not.
  // Chunk order counts too, as a data chunk ahead of fmt is expected to give NoData.
  const cWaveCase cases[] = {
      {"8-bit mono", WaveBytes(Shape(1, 22050, 8)), WaveRefusal::None},
      {"16-bit stereo", WaveBytes(Shape(2, 44100, 16)), WaveRefusal::None},
      {"18-byte format", WaveBytes(Shape(1, 11025, 16, 18)), WaveRefusal::None},
      {"lowest rate", WaveBytes(Shape(1, 100, 8)), WaveRefusal::None},
      {"highest rate", WaveBytes(Shape(2, 200000, 16)), WaveRefusal::None},
      {"chunk before fmt", Riff({Chunk("LIST", cBytes(5, 'x')), fmt, data}), WaveRefusal::None},
      {"chunk between", Riff({fmt, Chunk("fact", cBytes(4, 0)), data}), WaveRefusal::None},
      {"RIFF size past the end", hugeRiff, WaveRefusal::None},
      {"empty file", {}, WaveRefusal::NotWave},
      {"RIFF of another form", Riff({fmt, data}, "AVI "), WaveRefusal::NotWave},
      {"no fmt chunk", Riff({data}), WaveRefusal::BadFormatChunk},
      {"extensible format", WaveBytes(extensible), WaveRefusal::BadFormatChunk},
      {"14-byte format", WaveBytes(Shape(1, 22050, 8, 14)), WaveRefusal::BadFormatChunk},
      {"format cut by the end", cutFormat, WaveRefusal::BadFormatChunk},
      {"ADPCM", WaveBytes(adpcm), WaveRefusal::NotPcm},
      {"no data chunk", Riff({fmt}), WaveRefusal::NoData},
      {"data before fmt", Riff({data, fmt}), WaveRefusal::NoData},
      {"empty data", WaveBytes(empty), WaveRefusal::NoData},
      {"data cut by the end", cutData, WaveRefusal::NoData},
      {"24-bit", WaveBytes(Shape(1, 22050, 24)), WaveRefusal::DeviceRefuses},
      {"three channels", WaveBytes(Shape(3, 22050, 16)), WaveRefusal::DeviceRefuses},
      {"rate too low", WaveBytes(Shape(1, 99, 8)), WaveRefusal::DeviceRefuses},
      {"rate too high", WaveBytes(Shape(1, 200001, 8)), WaveRefusal::DeviceRefuses},
  };
  for (const cWaveCase& c : cases) {
    cWaveData wave;
    EXPECT_EQ(LoadWave(c.file, wave), c.expected) << c.name;
  }
}

// The samples of an accepted file are found in place, whole frames only.
TEST(LoadWaveTest, FindsTheSamplesInWholeFrames) {
  cWaveShape s = Shape(2, 32000, 16);
  // A frame is 4 bytes, so these 23 bytes make 5 frames with 3 bytes left over, and dataSize is
  // expected to be 20.
  s.data = cBytes(4 * 5 + 3, 0x11);
  const cBytes file = Riff({Chunk("LIST", cBytes(3, 'x')), FormatChunk(s), Chunk("data", s.data)});
  cWaveData wave;
  ASSERT_EQ(LoadWave(file, wave), WaveRefusal::None);
  EXPECT_EQ(wave.format.channels, 2);
  EXPECT_EQ(wave.format.samplesPerSecond, 32000);
  EXPECT_EQ(wave.format.bitsPerSample, 16);
  // LIST (8 + 3 + pad) and fmt (8 + 16) and the data header come first.
  EXPECT_EQ(wave.dataOffset, 12u + 12u + 24u + 8u);
  EXPECT_EQ(wave.dataSize, 20u);
  // A stereo 16-bit file of less than one frame has nothing to play.
  s.data = cBytes(3, 0x11);
  // Three bytes round down to zero frames. That is reported as DeviceRefuses, while a data chunk
  // with no bytes at all gives NoData.
  EXPECT_EQ(LoadWave(WaveBytes(s), wave), WaveRefusal::DeviceRefuses);
}

}  // namespace
}  // namespace vex
