#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/test_sounds.h"
#include "core/report_log.h"
#include "support/access_fault_sink.h"
#include "support/bmp_writer.h"
#include "support/temp_folder.h"

namespace vex {
namespace {

// A back end whose device cannot be opened.
class cNoDevice : public cRecordingAudio {
 public:
  bool Open() override {
    ++opens;
    return false;
  }
  int opens = 0;
};

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    EXPECT_TRUE(CreateReportLog(folder.Path() + "/Report_Game.txt"));
    folder.MakeParents("wave/a.wav");
    EXPECT_TRUE(test::WriteFile("wave/a.wav", test::WaveBytes()));
    folder.MakeParents("bgm/Title.mid");
    EXPECT_TRUE(test::WriteFile("bgm/Title.mid", test::MidiBytes(0, {test::OneNote()})));
    project.systemData.soundNames = {"wave\\a.wav"};
    for (int n = 0; n < 4; ++n) {
      cSoundEntry e;
      e.file = n == 0 ? "" : "wave\\a.wav";
      project.databases.sounds.push_back(e);
    }
  }

  test::cTempGameFolder folder;
  cProject project;
};

// The table has 16 + 4 places here; a place beyond it is reported as a bad
// index and the cursor sound (place 0) plays instead.
TEST_F(AudioTest, APlaceBeyondTheTableIsReportedAndPlaysPlaceZero) {
  cRecordingAudio backend;
  cAudio audio(backend, project);
  audio.Start(false);
  backend.Clear();
  audio.PlaySound(19);
  {
    test::cExpectAccessFaults faults;
    audio.PlaySound(20);
    audio.PlaySound(-1);
    ASSERT_EQ(faults.Reports().size(), 2u);
    EXPECT_NE(faults.Reports()[0].find("20"), std::string::npos) << faults.Reports()[0];
  }
  ASSERT_EQ(backend.Calls().size(), 3u);
  EXPECT_EQ(backend.Calls()[0].place, 19);
  EXPECT_EQ(backend.Calls()[1].place, 0);
  EXPECT_EQ(backend.Calls()[2].place, 0);
  EXPECT_EQ(audio.SoundsPlayed(), 3u);
}

// Without a device, or muted, the game plays on: nothing reaches the back
// end, yet the log and the counts see every request with its frame.
TEST_F(AudioTest, WithoutADeviceTheGamePlaysOnSilent) {
  for (const bool mute : {false, true}) {
    cNoDevice backend;
    cAudio audio(backend, project);
    std::vector<std::string> log;
    audio.SetLog([&log](const cAudioCall& call) { log.push_back(AudioCallLine(call)); });
    audio.Start(mute);
    EXPECT_EQ(backend.opens, mute ? 0 : 1);
    EXPECT_FALSE(audio.Audible());
    audio.NextFrame(7);
    audio.PlaySound(2);
    EXPECT_TRUE(backend.Calls().empty());
    EXPECT_EQ(audio.SoundsPlayed(), 1u);
    EXPECT_EQ(audio.Music().PlayingFile(), "bgm\\Title.mid");
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "0 music-volume -1 100");
    EXPECT_EQ(log[1], "0 music -1 1 bgm/Title.mid");
    EXPECT_NE(std::find(log.begin(), log.end(), "7 play 2 0"), log.end());
  }
}

}  // namespace
}  // namespace vex
