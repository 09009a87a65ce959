/*
 * Checks how the sound table numbers its places, loads their WAV files and sets their volume. Fill
 * lays out the places from the system names and the database, then LoadAll reads the files and
 * passes the accepted ones to the back end. A recording back end stands in for the device, so the
 * tests read its call list to see what was loaded and at which volume. The loading tests also work
 * on real files in a temporary folder and read back the two logs written there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "audio/audio_backends.h"
#include "audio/sound_table.h"
#include "audio/test_sounds.h"
#include "core/report_log.h"
#include "support/bmp_writer.h"
#include "support/temp_folder.h"

namespace vex {
namespace {

using test::cBytes;
using test::cWaveShape;
using test::WaveBytes;

// A file that cannot be opened gives an empty string, so a check that some text is absent means
// something only beside checks that other text is present.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The count includes entry 0, which has no file and gets no place in the table. SoundDatabase(8)
// thus holds 7 usable sounds, and SoundDatabase(0) lacks even entry 0.
cDatabases SoundDatabase(int entries) {
  cDatabases db;
  for (int n = 0; n < entries; ++n) {
    cSoundEntry e;
    e.file = n == 0 ? "" : "wave\\db" + std::to_string(n) + ".wav";
    db.sounds.push_back(e);
  }
  return db;
}

int CallsOf(const cRecordingAudio& audio, cAudioCall::Kind kind) {
  int n = 0;
  for (const cAudioCall& c : audio.Calls())
    n += c.kind == kind ? 1 : 0;
  return n;
}

// Places 0..16 are the system sounds; database sound n (n >= 1) is place
// n + 16, so the table has 17 places even without database sounds.
TEST(SoundTableTest, SystemSoundsComeFirstThenTheDatabase) {
  cSystemData system;
  for (int i = 0; i < kSystemSoundCount; ++i)
    system.soundNames.push_back("wave\\sys" + std::to_string(i) + ".wav");
  // No entries and the lone entry 0 both leave the 17 system places; 8 entries add 7 more, which
  // makes 24.
  const struct {
    int entries;
    int size;
  } sizes[] = {{0, 17}, {1, 17}, {2, 18}, {8, 24}};
  for (const auto& s : sizes) {
    cSoundTable table;
    table.Fill(system, SoundDatabase(s.entries));
    EXPECT_EQ(table.Size(), s.size) << s.entries << " database entries";
    EXPECT_EQ(table.Descriptor(16).fileName, "wave\\sys16.wav");
    if (s.entries > 1) {
      EXPECT_EQ(table.Descriptor(17).fileName, "wave\\db1.wav");
    }
    EXPECT_EQ(table.Descriptor(s.size - 1).bufferCount, 1);
  }
  // An old project with a short list leaves the rest of the system places unnamed.
  system.soundNames.resize(3);
  // The short list must not move the database sounds forward: database sound 2 stays at place 2 +
  // 16 = 18.
  cSoundTable table;
  table.Fill(system, SoundDatabase(3));
  EXPECT_EQ(table.Descriptor(2).fileName, "wave\\sys2.wav");
  EXPECT_EQ(table.Descriptor(3).fileName, "");
  EXPECT_EQ(table.Descriptor(18).fileName, "wave\\db2.wav");
}

// Writes one good file and four that are refused for different reasons, and names a sixth that
// does not exist. These take system places 0 to 5 in that order, so the tests can tell by place
// number what should have happened.
class SoundLoadTest : public ::testing::Test {
 protected:
  SoundLoadTest() {
    EXPECT_TRUE(CreateReportLog(folder.Path() + "/Report_Game.txt"));
    SetTraceLog(true, folder.Path() + "/EC_Game.txt");
    Write("wave/good.wav", WaveBytes());
    cWaveShape extensible;
    extensible.tag = 0xFFFE;
    extensible.fmtSize = 40;
    Write("wave/ext.wav", WaveBytes(extensible));
    cWaveShape adpcm;
    adpcm.tag = 2;
    Write("wave/adpcm.wav", WaveBytes(adpcm));
    Write("wave/text.wav", {'h', 'e', 'l', 'l', 'o'});
    cWaveShape wide;
    wide.bits = 24;
    Write("wave/wide.wav", WaveBytes(wide));
    system.soundNames = {"wave\\good.wav", "wave\\ext.wav",  "wave\\adpcm.wav",
                         "wave\\text.wav", "wave\\wide.wav", "wave\\missing.wav"};
  }
  // The trace log is switched by a free function and not owned by the fixture, so it is turned off
  // here before the temporary folder goes away.
  ~SoundLoadTest() override { SetTraceLog(false, "EC_Game.txt"); }

  // ASSERT_TRUE needs a function returning void and cannot stand in a constructor, hence this
  // helper. A failure leaves only Write itself; the constructor goes on.
  void Write(const std::string& path, const cBytes& bytes) {
    folder.MakeParents(path);
    ASSERT_TRUE(test::WriteFile(path, bytes));
  }

  test::cTempGameFolder folder;
  cGameRoot root;
  cSystemData system;
  cRecordingAudio audio;
};

// Every sound is read through our own check; a refused one stays silent and
// the report log says why, in the words players know.
TEST_F(SoundLoadTest, ARefusedSoundStaysSilentAndIsReported) {
  cSoundTable table;
  cDatabases db = SoundDatabase(2);
  db.sounds[1].file = "wave\\good.wav";
  table.Fill(system, db);
  // The two loads are place 0 and place 17, which is database sound 1. Places 1 to 5 are refused
  // or missing, and 6 to 16 have no name.
  EXPECT_EQ(table.LoadAll(audio, root, SoundVolumeOfStep(4)), 2);
  EXPECT_TRUE(table.Loaded(0));
  EXPECT_TRUE(table.Loaded(17));
  for (int place = 1; place <= 16; ++place)
    EXPECT_FALSE(table.Loaded(place)) << place;
  ASSERT_EQ(CallsOf(audio, cAudioCall::Kind::LoadSound), 2);
  const cAudioCall& load = audio.Calls()[0];
  EXPECT_EQ(load.place, 0);
  EXPECT_NE(load.path.find("good.wav"), std::string::npos);
  // The volume of the option's step is set on each loaded sound.
  EXPECT_EQ(audio.Calls()[1].kind, cAudioCall::Kind::SoundVolume);
  EXPECT_EQ(audio.Calls()[1].value, -800);

  const std::string report = ReadText(folder.Path() + "/Report_Game.txt");
  EXPECT_NE(report.find("wave\\ext.wav の読み込みに失敗しました…\n対応していない形式か、"
                        "不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。\n"
                        "wave\\ext.wav の読み込みに失敗しました！\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("wave\\adpcm.wav の読み込みに失敗しました…\nPCM形式以外の形式です。\n"
                        "本ソフトではPCM形式のみ再生できます。\n"),
            std::string::npos);
  EXPECT_NE(report.find("wave\\text.wav の読み込みに失敗しました…\n不正なファイルです。\n"),
            std::string::npos);
  EXPECT_NE(report.find("wave\\missing.wav の読み込みに失敗しました！\n"), std::string::npos);
  // A 24-bit file is PCM but not a format the device takes. Its failure goes to the trace log and
  // must stay out of the report log.
  EXPECT_EQ(report.find("wide.wav"), std::string::npos);
  EXPECT_NE(ReadText(folder.Path() + "/EC_Game.txt").find("wave\\wide.wav生成失敗！"),
            std::string::npos);

  // Loading again reads only what is not loaded yet.
  audio.Clear();
  // The result counts new loads, not loaded places. The good sounds are skipped and the bad ones
  // fail again before reaching the back end.
  EXPECT_EQ(table.LoadAll(audio, root, 0), 0);
  EXPECT_EQ(CallsOf(audio, cAudioCall::Kind::LoadSound), 0);
}

// Step 10 is full volume and sets nothing; the option screen's changes keep
// every sound between silence and full volume.
TEST_F(SoundLoadTest, VolumeStepsSetEverySound) {
  // The same file in two places still counts as two sounds, so a volume change makes two calls.
  system.soundNames = {"wave\\good.wav", "wave\\good.wav"};
  cSoundTable table;
  table.Fill(system, SoundDatabase(1));
  table.LoadAll(audio, root, SoundVolumeOfStep(10));
  EXPECT_EQ(CallsOf(audio, cAudioCall::Kind::SoundVolume), 0);
  EXPECT_EQ(table.Volume(0), 0);

  audio.Clear();
  table.SetVolume(audio, SoundVolumeOfStep(0), false);
  ASSERT_EQ(CallsOf(audio, cAudioCall::Kind::SoundVolume), 2);
  EXPECT_EQ(audio.Calls()[0].value, -10000);
  // With true the value is added to the current volume, with false it replaces it. From -10000,
  // adding 2500 gives -7500; adding 9000 would give 1500 and is held at 0; the huge negative step
  // is held at -10000.
  table.SetVolume(audio, 2500, true);
  EXPECT_EQ(table.Volume(1), -7500);
  table.SetVolume(audio, 9000, true);
  EXPECT_EQ(table.Volume(1), 0);
  table.SetVolume(audio, -2000000000, true);
  EXPECT_EQ(table.Volume(1), -10000);

  // Steps outside 0 to 10 count as the nearest end: -3 gives the silence of step 0 and 99 the full
  // volume of step 10.
  EXPECT_EQ(SoundVolumeOfStep(-3), -10000);
  EXPECT_EQ(SoundVolumeOfStep(7), -150);
  EXPECT_EQ(SoundVolumeOfStep(99), 0);
}

}  // namespace
}  // namespace vex
