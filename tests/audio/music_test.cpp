#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/audio_backends.h"
#include "audio/music.h"
#include "audio/test_sounds.h"
#include "core/report_log.h"
#include "support/access_fault_sink.h"
#include "support/bmp_writer.h"
#include "support/temp_folder.h"

namespace vex {
namespace {

using test::cBytes;

enum Tune { kNone = 0, kTitle = 1, kStage = 2, kMap = 3, kBoss = 4, kBad = 5, kLost = 6 };

class MusicTest : public ::testing::Test {
 protected:
  MusicTest() {
    EXPECT_TRUE(CreateReportLog(folder.Path() + "/Report_Game.txt"));
    const cBytes midi = test::MidiBytes(0, {test::OneNote()});
    Write("bgm/Title.mid", midi);
    Write("bgm/Stage.mid", midi);
    Write("bgm/Boss.mid", midi);
    Write("bgm/Map.ogg", {'O', 'g', 'g', 'S', 0, 2});
    Write("bgm/Bad.mid", test::MidiBytes(2, {test::OneNote()}));
    const struct {
      const char* file;
      int volume;
    } tunes[] = {{"", 100},
                 {"bgm\\Title.mid", 90},
                 {"bgm\\Stage.mid", 70},
                 {"bgm\\Map.ogg", 80},
                 {"bgm\\Boss.MID", 100},
                 {"bgm\\Bad.mid", 100},
                 {"bgm\\Lost.mid", 100}};
    for (const auto& t : tunes) {
      cBgmEntry e;
      e.file = t.file;
      e.volume = t.volume;
      project.databases.bgms.push_back(e);
    }
    // Title, story, challenge (silence), options (the title tune, once).
    project.systemData.menuMusic = {kTitle, kMap, kNone, kTitle};
    project.systemData.menuMusicLoop = {1, 1, 1, 0};
    music.SetBackend(&audio);
  }

  void Write(const std::string& path, const cBytes& bytes) {
    folder.MakeParents(path);
    ASSERT_TRUE(test::WriteFile(path, bytes));
  }
  // The files handed to the back end since the last look, as host paths.
  std::vector<std::string> Played() {
    std::vector<std::string> files;
    for (; seen < audio.Calls().size(); ++seen) {
      const cAudioCall& c = audio.Calls()[seen];
      if (c.kind == cAudioCall::Kind::PlayMusic)
        files.push_back(std::filesystem::path(c.path).filename().string() +
                        (c.value ? "" : " once"));
      if (c.kind == cAudioCall::Kind::StopMusic) files.push_back("stop");
    }
    return files;
  }
  std::string Report() {
    std::ifstream in(folder.Path() + "/Report_Game.txt");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  using Files = std::vector<std::string>;
  test::cTempGameFolder folder;
  cProject project;
  cRecordingAudio audio;
  cMusic music{project};
  std::size_t seen = 0;
};

TEST_F(MusicTest, ASlotTakesItsKindFromTheExtension) {
  const struct {
    const char* name;
    bool known;
    MusicType type;
    const char* midi;  // the slot's MIDI file afterwards
  } cases[] = {
      {"a.mid", true, MusicType::Midi, "a.mid"},       {"a.MID", true, MusicType::Midi, "a.mid"},
      {"a.ogg", true, MusicType::Ogg, "x.mid"},        {"a.OGG", true, MusicType::Ogg, "x.mid"},
      {"a.Mid", false, MusicType::Unknown, "a.Mid"},   {"a", false, MusicType::Unknown, "a"},
      {"b.d\\a", false, MusicType::Unknown, "b.d\\a"},
  };
  for (const auto& c : cases) {
    music.SetSlot(kStageMusic, "x.mid", 50);
    EXPECT_EQ(music.SetSlot(kStageMusic, c.name, 60), c.known) << c.name;
    EXPECT_EQ(music.Slot(kStageMusic).type, c.type) << c.name;
    EXPECT_EQ(music.Slot(kStageMusic).midi.fileName, c.midi) << c.name;
  }
  // A file of unknown kind is tried as OGG and as MIDI, and neither plays it.
  music.Init();
  music.SetSlot(kStageMusic, "bgm\\Title", 100);
  EXPECT_FALSE(music.Play(kStageMusic, true, true));
  EXPECT_EQ(Played(), Files{"stop"});
}

// At start-up the title slot names both default tunes: the OGG one plays when
// it is there, else the MIDI one; with neither the channel stays silent.
TEST_F(MusicTest, TheDefaultTunesAreTriedAsOggThenMidi) {
  music.Init();
  music.StartTitleMusic();
  EXPECT_EQ(Played(), Files{"Title.mid"});
  EXPECT_EQ(music.Player(), MusicPlayer::Midi);
  EXPECT_EQ(music.PlayingFile(), "bgm\\Title.mid");

  Write("bgm/Title.ogg", {'O', 'g', 'g', 'S'});
  EXPECT_TRUE(music.Play(kTitleMusic, true, true));
  EXPECT_EQ(Played(), Files{"Title.ogg"});
  EXPECT_EQ(music.Player(), MusicPlayer::Ogg);

  EXPECT_FALSE(music.Play(kChallengeMusic, true, false));
  EXPECT_EQ(Played(), Files{"stop"});
  EXPECT_EQ(music.CurrentSlot(), -1);
  EXPECT_EQ(music.PlayingFile(), "");
}

// A menu that asks again for the looping tune it already plays keeps it; a
// tune that does not loop starts again; each play sets the tune's volume.
TEST_F(MusicTest, MenusKeepALoopingTuneAndRestartAnOther) {
  music.SceneMusic(kTitleMusic);
  music.SceneMusic(kTitleMusic);
  EXPECT_EQ(Played(), Files{"Title.mid"});
  music.SceneMusic(kOptionMusic);
  music.SceneMusic(kOptionMusic);
  EXPECT_EQ(Played(), (Files{"Title.mid once", "Title.mid once"}));
  music.SceneMusic(kStoryMusic);
  music.SceneMusic(kChallengeMusic);
  EXPECT_EQ(Played(), (Files{"Map.ogg", "stop"}));

  std::vector<int> volumes;
  for (std::size_t i = 1; i < audio.Calls().size(); ++i)
    if (audio.Calls()[i].kind == cAudioCall::Kind::PlayMusic) {
      ASSERT_EQ(audio.Calls()[i - 1].kind, cAudioCall::Kind::MusicVolume);
      volumes.push_back(audio.Calls()[i - 1].value);
    }
  EXPECT_EQ(volumes, (std::vector<int>{90, 90, 90, 80}));
}

// After a stage's tune the title asks for its own again, though it loops and
// was the last menu request.
TEST_F(MusicTest, TheTitleTuneReturnsAfterAStage) {
  music.SceneMusic(kTitleMusic);
  music.StartStageMusic(kStage, true, false, true);
  music.SceneMusic(kTitleMusic);
  EXPECT_EQ(Played(), (Files{"Title.mid", "Stage.mid", "Title.mid"}));
}

// The stage set-up: the same tune keeps playing across a retry and for a
// stage that keeps it; a stage that asks restarts it; a different one starts.
TEST_F(MusicTest, StageMusicKeepsTheSameTuneAndStartsADifferentOne) {
  music.StartStageMusic(kStage, true, false, true);
  EXPECT_EQ(Played(), Files{"Stage.mid"});
  music.StartStageMusic(kStage, true, false, false);  // retry
  music.StartStageMusic(kStage, true, true, true);    // the stage keeps its tune
  EXPECT_EQ(Played(), Files{});
  music.StartStageMusic(kStage, true, false, true);  // the stage asks for a restart
  EXPECT_EQ(Played(), Files{"Stage.mid"});
  music.StartStageMusic(kMap, false, true, true);
  EXPECT_EQ(Played(), Files{"Map.ogg once"});
  music.StartStageMusic(kNone, true, true, false);
  EXPECT_EQ(Played(), Files{"stop"});
  // The title's tune, asked for by the next stage, goes on playing.
  music.SceneMusic(kTitleMusic);
  Played();
  music.StartStageMusic(kTitle, true, true, true);
  EXPECT_EQ(Played(), Files{});
}

// "BGMの再生": a different file restarts the channel, the same one keeps
// playing; a MIDI name in capitals plays the ".mid" file.
TEST_F(MusicTest, AFlowRequestRestartsOnlyForADifferentFile) {
  music.StartStageMusic(kStage, true, false, true);
  music.RequestFlowMusic(kStage, 1);
  EXPECT_EQ(Played(), Files{"Stage.mid"});
  music.RequestFlowMusic(kMap, 0);
  music.RequestFlowMusic(kMap, 1);
  EXPECT_EQ(Played(), Files{"Map.ogg once"});
  music.RequestFlowMusic(kNone, 0);
  music.RequestFlowMusic(kMap, 1);
  EXPECT_EQ(Played(), (Files{"stop", "Map.ogg"}));
  music.RequestFlowMusic(kBoss, 1);
  music.RequestFlowMusic(kBoss, 1);
  EXPECT_EQ(Played(), Files{"Boss.mid"});
  EXPECT_EQ(music.PlayingFile(), "bgm\\Boss.mid");
  // The stage's own tune differs from the flow's: a retry brings it back.
  music.StartStageMusic(kStage, true, true, false);
  EXPECT_EQ(Played(), Files{"Stage.mid"});
}

// A MIDI file that fails our check is reported and plays nothing; a number
// beyond the music list is reported and stands for silence.
TEST_F(MusicTest, ABadTuneIsReportedAndLeavesSilence) {
  music.RequestFlowMusic(kBad, 1);
  music.RequestFlowMusic(kLost, 1);
  EXPECT_EQ(Played(), (Files{"stop", "stop"}));
  const std::string report = Report();
  EXPECT_NE(report.find("Midi bgm\\Bad.mid Init 対応フォーマットが2でない\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("Midi bgm\\Lost.mid Create ファイルが開けません\n"), std::string::npos);

  test::cExpectAccessFaults faults;
  music.RequestFlowMusic(99, 1);
  ASSERT_EQ(faults.Reports().size(), 1u);
  EXPECT_EQ(Played(), Files{"stop"});
}

// With the music option off nothing plays; switching it on lets the next
// menu ask for its tune even when it asked for the same one before.
TEST_F(MusicTest, TheMusicOptionStartsAndEndsTheSystem) {
  project.options.musicOn = 0;
  music.SceneMusic(kTitleMusic);
  music.StartStageMusic(kStage, true, false, true);
  music.RequestFlowMusic(kMap, 1);
  EXPECT_EQ(Played(), Files{});
  EXPECT_FALSE(music.Running());

  project.options.musicOn = 1;
  music.ApplyMusicOption();
  music.SceneMusic(kTitleMusic);
  EXPECT_EQ(Played(), Files{"Title.mid"});
  project.options.musicOn = 0;
  music.ApplyMusicOption();
  EXPECT_EQ(Played(), Files{"stop"});
  EXPECT_EQ(music.PlayingFile(), "");
  project.options.musicOn = 1;
  music.ApplyMusicOption();
  music.SceneMusic(kTitleMusic);
  EXPECT_EQ(Played(), Files{"Title.mid"});
}

}  // namespace
}  // namespace vex
