/*
 * Puts 640x480 frames on the window through an SDL renderer and one streaming texture. Start sets
 * the window mode, builds the renderer and the texture, and shows the window only when all that
 * has worked. Present uploads a frame into the texture and draws it, and Capture draws that same
 * texture again to read the pixels back. Stop drops the renderer and texture but leaves the
 * window, which belongs to the host, so Start can be called again for another mode.
 */
#include "platform/sdl/sdl_presenter.h"

#include "core/report_log.h"

namespace vex {

cSdlPresenter::~cSdlPresenter() {
  Stop();
}

bool cSdlPresenter::Start(const cPresenterSettings& s) {
  // A window can have only one renderer, so the old one must go before another is created.
  Stop();
  settings = s;
  if (settings.fullScreen) {
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      Report("full screen unavailable: %s", SDL_GetError());
    SDL_ShowCursor(SDL_DISABLE);
  } else {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowResizable(window, settings.sizable ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  }
  // Nearest scaling. A texture takes this hint when it is created, so it has to be set before
  // Recreate.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const Uint32 sync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (settings.accelerated) {
    renderer.reset(SDL_CreateRenderer(window, -1, sync | SDL_RENDERER_ACCELERATED));
    if (!renderer) Report("accelerated renderer unavailable: %s", SDL_GetError());
  }
  // Reached both when software drawing was asked for and when the accelerated renderer failed.
  if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, sync | SDL_RENDERER_SOFTWARE));
  if (!renderer) {
    Report("SDL_CreateRenderer: %s", SDL_GetError());
    return false;
  }
  // SDL scales this size to the window and keeps its shape; a 1920x1080 screen shows 1440x1080
  // with bars at the sides.
  SDL_RenderSetLogicalSize(renderer.get(), 640, 480);
  Recreate();
  if (!texture) {
    Report("SDL_CreateTexture: %s", SDL_GetError());
    Stop();
    return false;
  }
  // Set only at the end, so FullScreen stays false after a failed start.
  started = true;
  SDL_ShowWindow(window);
  return true;
}

void cSdlPresenter::Stop() {
  texture.reset();  // before its renderer
  renderer.reset();
  started = false;
}

void cSdlPresenter::Recreate() {
  if (!renderer) return;
  texture.reset();
  // The back buffer's alpha byte means nothing on screen: an X8 texture ignores it.
  texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888,
                                  SDL_TEXTUREACCESS_STREAMING, 640, 480));
}

void cSdlPresenter::Present(const cFrameView& frame) {
  // The texture has a fixed size, so a frame of any other size is ignored.
  if (!renderer || !frame.pixels || frame.width != 640 || frame.height != 480) return;
  if (!texture) Recreate();
  if (!texture || SDL_UpdateTexture(texture.get(), nullptr, frame.pixels, frame.stride) != 0) {
    // A lost texture is made again and shows from the next frame on.
    Recreate();
    return;
  }
  // Clearing paints the letterbox bars and replaces the back buffer, whose content is undefined
  // after a present.
  SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer.get());
  SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer.get());
}

bool cSdlPresenter::Capture(std::vector<std::uint32_t>& pixels) {
  if (!renderer || !texture) return false;
  int w = 0, h = 0;
  // This is the real output size, not the logical one: a window at 1280x960 is refused, and the
  // caller's pixels are left as they were.
  if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0 || w != 640 || h != 480) return false;
  // The texture still holds the last frame; drawn again, it is read before
  // the next present replaces it.
  SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer.get());
  SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
  // Rows are packed without padding, 640 * 4 = 2560 bytes each. From here on the old content is
  // gone, even if reading fails.
  pixels.assign(static_cast<std::size_t>(w) * h, 0);
  if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           w * 4) != 0) {
    Report("SDL_RenderReadPixels: %s", SDL_GetError());
    return false;
  }
  // The alpha byte read back carries no meaning, so every pixel is made opaque.
  for (std::uint32_t& p : pixels)
    p |= 0xFF000000u;
  return true;
}

std::string cSdlPresenter::RendererName() const {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer.get(), &info) != 0) return "none";
  return info.name ? info.name : "unknown";
}

}  // namespace vex
