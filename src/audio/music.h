#pragma once
#include <array>
#include <string>

#include "data/project.h"
#include "platform/host.h"

namespace vex {

// Kinds of background music, each with its own slot: title, story map and
// menu, challenge, options, stages and flows.
inline constexpr int kMusicSlotCount = 5;
inline constexpr int kTitleMusic = 0;
inline constexpr int kStoryMusic = 1;
inline constexpr int kChallengeMusic = 2;
inline constexpr int kOptionMusic = 3;
inline constexpr int kStageMusic = 4;

enum class MusicType { Unknown = 0, Ogg = 1, Midi = 2 };
enum class MusicPlayer { None = 0, Ogg = 1, Midi = 2 };

struct cMusicEntry {
  std::string fileName;  // stored form
  int volume = 100;      // percent
};

struct cMusicSlot {
  cMusicEntry ogg;
  cMusicEntry midi;
  MusicType type = MusicType::Unknown;
};

// The music front end: five slots and one channel. A slot names an OGG tune, a
// MIDI tune, or both when its file's kind is unknown; playing a slot hands the
// tune to the back end after our own check of the file. Requests come from
// the scenes (by kind), the stage set-up and flows, and are ignored while the
// music option is off.
class cMusic {
 public:
  explicit cMusic(cProject& project) : project(project) {}

  void SetBackend(AudioBackend* target) { backend = target; }

  // Starts the system with the default tunes in every slot.
  void Init();
  // Stops the music and ends the system.
  void Release();
  bool Running() const { return running; }

  // Points a slot at a tune by its file's extension ("mid"/"MID": MIDI, read as
  // ".mid"; "ogg"/"OGG": OGG; else both, and false).
  bool SetSlot(int slot, const std::string& fileName, int volume);
  // Plays a slot on the channel; the slot already current keeps playing unless
  // `force`. When nothing plays the channel is left silent.
  bool Play(int slot, bool loop, bool force);
  void Stop();

  // A request by kind for a Bgm database entry (0 stops the music).
  void Request(int kind, int bgmIndex, bool loop, bool force);
  // A menu scene's request (kinds 0..3): the system data's tune and loop flag
  // for the kind. A looping tune asked for again keeps playing.
  void RequestSystemMusic(int kind);
  void SceneMusic(int kind) { RequestSystemMusic(kind); }
  // The next system request is made even when it repeats the last one.
  void ForgetSystemRequest() { lastSystemIndex = -1; }
  // At start-up: the default title tune.
  void StartTitleMusic();
  // A stage set-up: `keepMusic` restarts the same tune only when the stage
  // asks for that (`bgmKeep` 0); otherwise a tune is started when it differs.
  void StartStageMusic(int bgm, bool loop, bool bgmKeep, bool keepMusic);
  // The flow command "BGMの再生": music number and loop value. A different
  // file restarts the channel; the same file keeps playing.
  void RequestFlowMusic(int number, int value);
  // The option screen: follows the music option (off releases, on starts the
  // system again and lets the next menu ask for its tune).
  void ApplyMusicOption();

  int CurrentSlot() const { return currentSlot; }
  MusicPlayer Player() const { return player; }
  // The stored name of the tune playing, "" for none.
  const std::string& PlayingFile() const { return playingFile; }
  const cMusicSlot& Slot(int slot) const { return slots[static_cast<std::size_t>(slot)]; }

 private:
  // True while the system runs; started on demand while the option is on.
  bool Active();
  bool PlayOgg(const cMusicEntry& entry, bool loop);
  bool PlayMidi(const cMusicEntry& entry, bool loop);
  bool Hand(const std::string& hostPath, int volume, bool loop);

  cProject& project;
  AudioBackend* backend = nullptr;
  bool running = false;
  std::array<cMusicSlot, kMusicSlotCount> slots{};
  int currentSlot = -1;
  MusicPlayer player = MusicPlayer::None;
  std::string playingFile;
  // The Bgm entry asked for last by any request (-1: none yet, 0: silence).
  int requestedBgm = -1;
  // The last menu request, so a looping tune is not restarted.
  int lastSystemIndex = -1;
  bool lastSystemLoop = false;
};

}  // namespace vex
