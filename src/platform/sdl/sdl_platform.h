#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/sdl_input.h"
#include "shell/app.h"

namespace vex {

struct SdlSettings {
  bool accelerated = true;  // the Direct3D setting: 1 accelerated renderer, 0 software
  bool vsync = false;
  bool fullScreen = false;
  int scale = 1;
};

class cSdlHost;

// Shows frames through an SDL renderer: one streaming texture, 640x480 logical
// size, nearest scaling, letterboxed.
class cSdlPresenter : public Presenter {
 public:
  bool Create(SDL_Window* window, const SdlSettings& settings);
  ~cSdlPresenter() override;
  void Present(const FrameView& frame) override;
  // Lost render targets (device reset): make the texture again.
  void Recreate();
  std::string RendererName() const;

 private:
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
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
  bool IsWindowed() const override { return !settings.fullScreen; }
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
  std::unique_ptr<cSdlPresenter> presenter = std::make_unique<cSdlPresenter>();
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
