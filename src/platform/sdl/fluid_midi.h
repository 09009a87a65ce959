#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace vex {

// MIDI tunes through one FluidSynth synthesiser whose soundfont is read once,
// in the background, when the device opens: a tune then starts at once
// instead of reading the soundfont again for every song. The synthesiser
// renders into the mixer's music stream.
class cFluidMidi {
 public:
  cFluidMidi() = default;
  ~cFluidMidi();
  cFluidMidi(const cFluidMidi&) = delete;
  cFluidMidi& operator=(const cFluidMidi&) = delete;

  // Begins reading the soundfont for output at `rate` Hz over `channels`
  // interleaved 16-bit channels.
  void Start(const std::string& soundFont, int rate, int channels);
  // False once the soundfont could not be read (or none was given).
  bool Usable() const;
  // True when the soundfont is in (waits for nothing).
  bool Ready();
  // Waits for the soundfont.
  void WaitReady();

  // Plays the file, replacing what plays; false when it cannot be played.
  bool Play(const std::string& path, bool loop);
  void Stop();
  bool Playing() const;
  void SetVolume(int percent);

 private:
  static void Render(void* self, std::uint8_t* stream, int bytes);
  void Join();

  _fluid_hashtable_t* settings = nullptr;
  _fluid_synth_t* synth = nullptr;
  _fluid_player_t* player = nullptr;
  std::thread loader;
  std::atomic<int> state{0};  // 0 none, 1 loading, 2 ready, 3 failed
  bool joined = true;
  bool hooked = false;
  int channels = 2;
  std::atomic<int> volume{100};
};

}  // namespace vex
