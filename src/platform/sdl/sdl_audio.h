#pragma once
#include <SDL_mixer.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/fluid_midi.h"

namespace vex {

// Hundredths of a decibel (0 full, -10000 silent) as SDL_mixer's 0..128.
int MixerVolume(int hundredthsDb);

// Sound effects and music through SDL2_mixer: one mixer channel per sound
// place (playing a place again restarts it) and the music stream for OGG
// Vorbis and MIDI (our own FluidSynth synthesiser with a General MIDI
// soundfont, read once at opening). Tunes and the soundfont are read in the
// background, so they never hold up a frame.
class cSdlAudio : public AudioBackend {
 public:
  cSdlAudio() = default;
  ~cSdlAudio() override;
  cSdlAudio(const cSdlAudio&) = delete;
  cSdlAudio& operator=(const cSdlAudio&) = delete;

  bool Open() override;
  bool LoadSound(int place, const cPcmSound& sound) override;
  void PlaySound(int place) override;
  void StopSound(int place) override;
  void SetSoundVolume(int place, int volume) override;
  bool PlayMusic(const std::string& path, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(int percent) override;
  void NextFrame(std::uint64_t frame) override;

  // Waits for a tune being read and starts it (tests and benchmarks).
  void FinishMusicLoad();
  bool MusicPlaying() const;

 private:
  struct cChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct cMusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
  };
  // A tune read on its own thread; `done` is set when `music` or `error` is.
  struct cMusicLoad {
    std::string path;
    std::thread thread;
    std::atomic<bool> done{false};
    Mix_Music* music = nullptr;
    std::string error;
  };

  void ChooseSoundFont();
  void StartMidi();
  void StartLoad(const std::string& path);
  void TakeLoad();
  void StartWanted();
  void Close();

  bool open = false;
  std::vector<std::unique_ptr<Mix_Chunk, cChunkDeleter>> chunks;
  std::unique_ptr<Mix_Music, cMusicDeleter> music;
  std::string musicPath;
  std::unique_ptr<cMusicLoad> load;
  // The tune asked for last, until it plays.
  bool wanted = false;
  std::string wantedPath;
  bool wantedLoop = false;
  cFluidMidi midi;
  // A MIDI tune asked for before the soundfont was in.
  bool midiWanted = false;
};

}  // namespace vex
