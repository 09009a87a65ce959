#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_presenter.h"
#include "shell/app.h"

namespace vex {

// Window settings of the command line; the screen mode comes later, from DDInit.
struct SdlSettings {
  int scale = 1;
};

class cSdlHost : public Host {
 public:
  ~cSdlHost() override;
  bool Create(const SdlSettings& settings);

  void PumpEvents() override;
  void RequestClose() override { closeRequested = true; }
  bool TakeCloseRequest() override;
  bool CloseIsForced() const override { return forced; }
  bool IsActive() const override { return active; }
  MessageBoxResult MessageBox(std::string_view text, std::string_view caption,
                              MessageBoxType type) override;
  void SetTitle(std::string_view title) override;
  bool IsWindowed() const override { return !presenter || !presenter->FullScreen(); }
  WindowPlacement GetPlacement() const override;
  void SetPlacement(const WindowPlacement& placement) override;
  std::vector<std::string> DescribeDisplay() const override;

  SDL_Window* Window() const { return window; }
  cSdlPresenter& GetPresenter() { return *presenter; }
  // Resizes the client area to scale x 640x480, kept inside the desktop's usable area.
  void ApplyScale(int scale);

 private:
  SdlSettings settings;
  SDL_Window* window = nullptr;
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
  static std::unique_ptr<cSdlPlatformSet> Create(const SdlSettings& settings);
  ~cSdlPlatformSet() override;
  Platform Get() override { return Platform{host, host.GetPresenter(), clock, input}; }

 private:
  cSdlHost host;
  cSdlClock clock;
  cSdlInput input;
};

}  // namespace vex
