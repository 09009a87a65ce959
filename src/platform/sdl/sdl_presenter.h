#pragma once
#include <SDL.h>

#include <memory>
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

  bool Start(const cPresenterSettings& settings) override;
  void Stop() override;
  void Present(const cFrameView& frame) override;
  // Only at the window's own size: a scaled screen is not the frame dot for dot.
  bool Capture(std::vector<std::uint32_t>& pixels) override;

  // Lost render targets (device reset): make the texture again.
  void Recreate();
  bool FullScreen() const { return started && settings.fullScreen; }
  std::string RendererName() const;

 private:
  struct cRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  struct cTextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };

  SDL_Window* window;  // the host's
  // Declared before the texture, so the texture goes first.
  std::unique_ptr<SDL_Renderer, cRendererDeleter> renderer;
  std::unique_ptr<SDL_Texture, cTextureDeleter> texture;
  cPresenterSettings settings;
  bool started = false;
};

}  // namespace vex
