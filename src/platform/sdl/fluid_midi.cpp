/*
 * Renders MIDI tunes with FluidSynth into the mixer's music stream. The synthesiser is built once
 * and its soundfont is read on a background thread, which hands its outcome back through an atomic
 * state. Play makes a new player for each tune and hooks the render callback into the mixer; Stop
 * takes both away again, so the synthesiser and its soundfont outlive every tune. Apart from the
 * atomics, the fields have no lock and belong to the thread that calls Start, Play and Stop.
 */
#include "platform/sdl/fluid_midi.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/report_log.h"

namespace vex {

namespace {

// The state only moves forward: kNone to kLoading to kReady or kFailed, or from kNone straight to
// kFailed.
enum LoadState : int { kNone = 0, kLoading = 1, kReady = 2, kFailed = 3 };
constexpr int kLoaderNice = 10;

// FluidSynth's own messages would go to stderr; the report log keeps the errors.
void ToReport(int level, const char* message, void*) {
  if (level <= FLUID_ERR) Report("MIDI : %s", message);
}

}  // namespace

// The callback and the loader both use the synthesiser, so both must have ended before it is
// deleted. The settings go last because the synthesiser was built on them.
cFluidMidi::~cFluidMidi() {
  Stop();
  Join();
  if (synth) delete_fluid_synth(synth);
  if (settings) delete_fluid_settings(settings);
}

void cFluidMidi::Start(const std::string& soundFont, int rate, int outChannels) {
  if (state.load() != kNone) return;
  // Render divides by this count, so it may never be zero.
  channels = std::max(1, outChannels);
  if (soundFont.empty()) {
    state = kFailed;
    return;
  }
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, ToReport, nullptr);
  settings = new_fluid_settings();
  if (settings) {
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    // The mixer's callback is the only caller while a tune plays.
    fluid_settings_setint(settings, "synth.threadsafe-api", 1);
    synth = new_fluid_synth(settings);
  }
  if (!synth) {
    Report("MIDI : the synthesiser could not be created; MIDI tunes stay silent");
    state = kFailed;
    return;
  }
  // Both fields are set before the thread exists; set afterwards, kLoading could overwrite the
  // result of a quick load.
  state = kLoading;
  joined = false;
  loader = std::thread([this, soundFont] {
    // The game thread comes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLoaderNice);
    const bool ok = fluid_synth_sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED;
    // The release store pairs with the acquire load in Ready, so whoever sees the result also sees
    // the loaded synthesiser.
    state.store(ok ? kReady : kFailed, std::memory_order_release);
  });
}

void cFluidMidi::Join() {
  if (joined) return;
  loader.join();
  joined = true;
  if (state.load() == kFailed)
    Report("MIDI : the soundfont could not be read; MIDI tunes stay silent");
}

bool cFluidMidi::Usable() const {
  return state.load() == kLoading || state.load() == kReady;
}

bool cFluidMidi::Ready() {
  if (state.load(std::memory_order_acquire) == kLoading) return false;
  Join();
  return state.load() == kReady;
}

void cFluidMidi::WaitReady() {
  Join();
}

bool cFluidMidi::Play(const std::string& path, bool loop) {
  Stop();
  if (!Ready()) return false;
  player = new_fluid_player(synth);
  if (!player || fluid_player_add(player, path.c_str()) != FLUID_OK) {
    Report("Music : %s: not a MIDI file the synthesiser can read", path.c_str());
    if (player) delete_fluid_player(player);
    player = nullptr;
    return false;
  }
  fluid_player_set_loop(player, loop ? -1 : 1);
  fluid_player_play(player);
  Mix_HookMusic(&cFluidMidi::Render, this);
  hooked = true;
  return true;
}

void cFluidMidi::Stop() {
  // Unhooking waits for the mixer's callback, so the player is ours after it.
  if (hooked) Mix_HookMusic(nullptr, nullptr);
  hooked = false;
  if (!player) return;
  fluid_player_stop(player);
  delete_fluid_player(player);
  player = nullptr;
  // Clears notes and controller settings the ended tune left behind, so the next one starts from a
  // fresh synthesiser.
  fluid_synth_system_reset(synth);
}

bool cFluidMidi::Playing() const {
  return hooked && player && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
}

void cFluidMidi::SetVolume(int percent) {
  volume = std::clamp(percent, 0, 100);
}

// The mixer's music stream: the synthesiser's left and right into the first
// two channels, scaled by the tune's volume.
void cFluidMidi::Render(void* self, std::uint8_t* stream, int bytes) {
  auto& midi = *static_cast<cFluidMidi*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  // 4096 bytes are 2048 samples, or 1024 frames in stereo.
  const int samples = bytes / static_cast<int>(sizeof(std::int16_t));
  const int frames = samples / midi.channels;
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  if (frames <= 0) return;
  if (midi.channels == 1) {
    // Mono: render the left channel alone.
    fluid_synth_write_s16(midi.synth, frames, out, 0, 1, out, 0, 1);
  } else {
    // Left starts at sample 0 and right at sample 1, each stepping by the channel count. With six
    // channels left fills 0, 6, 12 and right 1, 7, 13; the others keep the zeros written above.
    fluid_synth_write_s16(midi.synth, frames, out, 0, midi.channels, out, 1, midi.channels);
  }
  // At volume 50 a sample of -2000 becomes -1000. The product is computed as int, so it cannot
  // overflow 16 bits before the division.
  const int v = midi.volume.load(std::memory_order_relaxed);
  if (v >= 100) return;
  for (int i = 0; i < samples; ++i)
    out[i] = static_cast<std::int16_t>(out[i] * v / 100);
}

}  // namespace vex
