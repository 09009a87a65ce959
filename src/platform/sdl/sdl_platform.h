#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform_set.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_presenter.h"

namespace vex {

// Window settings of the command line; the screen mode comes later, from DDInit.
struct cSdlSettings {
  int scale = 1;
};

class cSdlHost : public Host {
 public:
  cSdlHost() = default;
  ~cSdlHost() override;
  cSdlHost(const cSdlHost&) = delete;
  cSdlHost& operator=(const cSdlHost&) = delete;
  bool Create(const cSdlSettings& settings);

  void PumpEvents() override;
  void RequestClose() override { closeRequested = true; }
  bool TakeCloseRequest() override;
  bool CloseIsForced() const override { return forced; }
  bool IsActive() const override { return active; }
  MessageBoxResult MessageBox(std::string_view text, std::string_view caption,
                              MessageBoxType type) override;
  void SetTitle(std::string_view title) override;
  bool IsWindowed() const override { return !presenter || !presenter->FullScreen(); }
  cWindowPlacement GetPlacement() const override;
  void SetPlacement(const cWindowPlacement& placement) override;
  std::vector<std::string> DescribeDisplay() const override;

  SDL_Window* Window() const { return window.get(); }
  cSdlPresenter& GetPresenter() { return *presenter; }
  // Resizes the client area to scale x 640x480, kept inside the desktop's usable area.
  void ApplyScale(int scale);

 private:
  struct cWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };

  cSdlSettings settings;
  // Declared before the presenter, whose renderer must go first.
  std::unique_ptr<SDL_Window, cWindowDeleter> window;
  std::unique_ptr<cSdlPresenter> presenter;
  bool closeRequested = false;
  bool forced = false;
  bool active = true;
};

class cSdlClock : public Clock {
 public:
  std::uint64_t Milliseconds() override { return SDL_GetTicks64(); }
  void Sleep(std::uint32_t ms) override { SDL_Delay(ms); }
};

// The window, presenter, clock and devices of a run with a display.
class cSdlPlatformSet : public cPlatformSet {
 public:
  static std::unique_ptr<cSdlPlatformSet> Create(const cSdlSettings& settings);
  ~cSdlPlatformSet() override;
  cPlatform Get() override { return cPlatform{host, host.GetPresenter(), clock, input, audio}; }
  const cSdlAudio& Audio() const { return audio; }

 private:
  cSdlHost host;
  cSdlClock clock;
  cSdlInput input;
  // Declared after the host: the mixer closes before SDL quits.
  cSdlAudio audio;
};

}  // namespace vex
