#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "audio/audio_backends.h"

namespace vex {

// Stands between the game and its back end: passes every request on, counts
// the effects played and, when asked, tells a log of each request with its
// frame (the same whether the back end plays, records or is silent).
class cAudioTap : public AudioBackend {
 public:
  explicit cAudioTap(AudioBackend& target) : target(&target) {}

  void SetTarget(AudioBackend& next) { target = &next; }
  AudioBackend& Target() const { return *target; }
  void SetLog(std::function<void(const cAudioCall&)> sink) { log = std::move(sink); }
  // Effects played since the start.
  std::uint64_t SoundsPlayed() const { return soundsPlayed; }

  bool Open() override { return target->Open(); }
  bool LoadSound(int place, const cPcmSound& sound) override;
  void PlaySound(int place) override;
  void StopSound(int place) override;
  void SetSoundVolume(int place, int volume) override;
  bool PlayMusic(const std::string& path, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(int percent) override;
  void NextFrame(std::uint64_t frame) override;

 private:
  void Tell(cAudioCall::Kind kind, int place, int value, const std::string& path = {}) const;

  AudioBackend* target;
  std::function<void(const cAudioCall&)> log;
  std::uint64_t frame = 0;
  std::uint64_t soundsPlayed = 0;
};

}  // namespace vex
