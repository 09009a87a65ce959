// Sound on the game thread, through SDL2_mixer (SDL's dummy audio driver
// unless SDL_AUDIODRIVER says otherwise):
//  - PlaySound: one effect started by table place, as the stage and the menus
//    do every few frames (the call must stay far below a frame's budget);
//  - StartToTitle/0: the whole program from start to the first title frame,
//    with the title's MIDI tune asked for at start-up (title_ms), and until
//    that tune is heard (music_ms; its soundfont is read in the background);
//    StartToTitle/1 the same run muted, for the share sound takes.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "audio/audio.h"
#include "demo_stage.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/app.h"

namespace {

using namespace vex;
using Clock = std::chrono::steady_clock;

// No display or sound card is needed; an explicit choice wins.
const bool kDrivers = [] {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return true;
}();

void PlaySound(benchmark::State& state) {
  std::error_code ec;
  std::filesystem::current_path(bench::DemoGameFolder(), ec);
  cProject project;
  if (ec || !LoadProjectData(project).Ok()) {
    state.SkipWithError("the demo game folder is missing (build the demo-game target)");
    return;
  }
  SDL_Init(0);
  cSdlAudio backend;
  cAudio audio(backend, project);
  audio.Start(false);
  if (!audio.Audible() || !audio.Sounds().Loaded(1)) {
    state.SkipWithError("no audio device");
    return;
  }
  int place = 0;
  for (auto _ : state) {
    audio.PlaySound(place);
    place = (place + 1) % audio.Sounds().Size();
  }
  SDL_Quit();
}
BENCHMARK(PlaySound);

// Times the first frame shown and the first frame with music, then closes.
class cTimingPresenter : public Presenter {
 public:
  cTimingPresenter(Presenter& inner, Host& host, const cSdlAudio& audio, Clock::time_point start,
                   bool muted)
      : inner(inner), host(host), audio(audio), start(start), muted(muted) {}
  bool Start(const cPresenterSettings& s) override { return inner.Start(s); }
  void Stop() override { inner.Stop(); }
  void Present(const cFrameView& frame) override {
    inner.Present(frame);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (titleMs < 0) titleMs = ms;
    if (muted) {
      host.RequestClose();
    } else if (musicMs < 0 && audio.MusicPlaying()) {
      musicMs = ms;
      host.RequestClose();
    }
  }
  Presenter& inner;
  Host& host;
  const cSdlAudio& audio;
  Clock::time_point start;
  bool muted;
  double titleMs = -1;
  double musicMs = -1;
};

class cTimedPlatform : public cPlatformSet {
 public:
  cTimedPlatform(std::unique_ptr<cSdlPlatformSet> sdl, Clock::time_point start, bool muted)
      : sdl(std::move(sdl)),
        presenter(this->sdl->Get().presenter, this->sdl->Get().host, this->sdl->Audio(), start,
                  muted) {}
  cPlatform Get() override {
    cPlatform p = sdl->Get();
    return cPlatform{p.host, presenter, p.clock, p.input, p.audio};
  }
  std::unique_ptr<cSdlPlatformSet> sdl;
  cTimingPresenter presenter;
};

struct cStartTimes {
  bool ok = false;
  double titleMs = -1;
  double musicMs = -1;
};

// One run of the program in the demo game folder, closed once the title shows
// (muted) or once its music plays.
cStartTimes RunToTitle(bool muted) {
  cCommandLine options;
  options.frames = 600;  // ten seconds at most
  options.mute = muted;
  cTimedPlatform* timed = nullptr;
  const auto start = Clock::now();
  cApp app(options, [&](const cCommandLine&) -> std::unique_ptr<cPlatformSet> {
    auto sdl = cSdlPlatformSet::Create(cSdlSettings{});
    if (!sdl) return nullptr;
    auto platform = std::make_unique<cTimedPlatform>(std::move(sdl), start, muted);
    timed = platform.get();
    return platform;
  });
  const cAppOutcome outcome = app.Run();
  if (!timed || outcome.exitCode != 0 || (!muted && timed->presenter.musicMs < 0)) return {};
  return {true, timed->presenter.titleMs, timed->presenter.musicMs};
}

void StartToTitle(benchmark::State& state) {
  std::error_code ec;
  std::filesystem::current_path(bench::DemoGameFolder(), ec);
  if (ec) {
    state.SkipWithError("the demo game folder is missing (build the demo-game target)");
    return;
  }
  const bool muted = state.range(0) != 0;
  // The first run of a process fills caches (fonts, files) every later start
  // finds warm; it is not timed.
  RunToTitle(muted);
  double musicMs = 0;
  for (auto _ : state) {
    const cStartTimes t = RunToTitle(muted);
    if (!t.ok) {
      state.SkipWithError("the title did not start with its music");
      return;
    }
    musicMs += t.musicMs;
    state.SetIterationTime(t.titleMs / 1000.0);
  }
  if (!muted) state.counters["music_ms"] = musicMs / static_cast<double>(state.iterations());
}
BENCHMARK(StartToTitle)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
