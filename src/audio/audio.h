#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "audio/audio_backends.h"
#include "audio/audio_tap.h"
#include "audio/music.h"
#include "audio/sound_table.h"
#include "data/project.h"

namespace vex {

// The game's sound: the sound table and the music front end over the
// platform's back end. Without a device, or muted, the game goes on silent.
class cAudio {
 public:
  cAudio(AudioBackend& platformBackend, cProject& project);
  cAudio(const cAudio&) = delete;
  cAudio& operator=(const cAudio&) = delete;

  // Start-up, after the options are read: the device (unless `mute`), the
  // title tune when the music option is on, then every sound at the option's
  // volume.
  void Start(bool mute);
  // Shutdown: the music stops.
  void Shutdown();

  // Plays a sound-table place; a place beyond the table is reported and place
  // 0 plays instead.
  void PlaySound(int place);
  // The option screen's sound-volume step (0..10), for every sound.
  void SetSoundVolumeStep(int step);
  // Once per presented frame; stamps the log and lets the back end catch up.
  void NextFrame(std::uint64_t presented) { tap.NextFrame(presented); }

  cMusic& Music() { return music; }
  const cMusic& Music() const { return music; }
  const cSoundTable& Sounds() const { return table; }
  // False when the game plays silent (muted, or no device).
  bool Audible() const { return audible; }
  std::uint64_t SoundsPlayed() const { return tap.SoundsPlayed(); }
  // Every request made of the back end from now on, with its frame.
  void SetLog(std::function<void(const cAudioCall&)> sink) { tap.SetLog(std::move(sink)); }

 private:
  cProject& project;
  cSilentAudio silent;
  cAudioTap tap;
  cSoundTable table;
  cMusic music;
  bool audible = true;
};

}  // namespace vex
