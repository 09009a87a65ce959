#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

namespace vex {

// Plays nothing: a muted run.
class cSilentAudio : public AudioBackend {
 public:
  bool LoadSound(int, const cPcmSound&) override { return true; }
  void PlaySound(int) override {}
  void StopSound(int) override {}
  void SetSoundVolume(int, int) override {}
  bool PlayMusic(const std::string&, bool) override { return true; }
  void StopMusic() override {}
  void SetMusicVolume(int) override {}
};

// One request to the audio back end, as the game made it.
struct cAudioCall {
  enum class Kind {
    LoadSound,
    PlaySound,
    StopSound,
    SoundVolume,
    PlayMusic,
    StopMusic,
    MusicVolume
  };
  Kind kind = Kind::PlaySound;
  std::uint64_t frame = 0;  // the presented-frame count when it was made
  int place = -1;
  int value = 0;  // volume, or the loop flag of PlayMusic
  std::string path;
};

// One line of the audio log: frame, request, place, value and file.
std::string AudioCallLine(const cAudioCall& call);

// Keeps every request instead of playing it: headless runs, and tests that
// check what the game asked to hear.
class cRecordingAudio : public AudioBackend {
 public:
  bool LoadSound(int place, const cPcmSound& sound) override;
  void PlaySound(int place) override;
  void StopSound(int place) override;
  void SetSoundVolume(int place, int volume) override;
  bool PlayMusic(const std::string& path, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(int percent) override;
  // Stamped on the requests that follow.
  void NextFrame(std::uint64_t frame) override { currentFrame = frame; }

  const std::vector<cAudioCall>& Calls() const { return calls; }
  void Clear() { calls.clear(); }

 private:
  void Add(cAudioCall::Kind kind, int place, int value, const std::string& path = {});

  std::vector<cAudioCall> calls;
  std::uint64_t currentFrame = 0;
};

}  // namespace vex
