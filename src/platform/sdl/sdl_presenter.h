#pragma once
#include <SDL.h>

#include <string>

#include "platform/host.h"

namespace vex {

// Shows frames through an SDL renderer: one streaming texture, 640x480
// logical size, nearest scaling, letterboxed; in a window or desktop full screen.
class cSdlPresenter : public Presenter {
 public:
  explicit cSdlPresenter(SDL_Window* window) : window(window) {}
  ~cSdlPresenter() override;
  cSdlPresenter(const cSdlPresenter&) = delete;
  cSdlPresenter& operator=(const cSdlPresenter&) = delete;

  bool Start(const PresenterSettings& settings) override;
  void Stop() override;
  void Present(const FrameView& frame) override;

  // Lost render targets (device reset): make the texture again.
  void Recreate();
  bool FullScreen() const { return started && settings.fullScreen; }
  std::string RendererName() const;

 private:
  SDL_Window* window;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  PresenterSettings settings;
  bool started = false;
};

}  // namespace vex
