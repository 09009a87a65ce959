#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstring>

#include "shell/report_log.h"
#include "shell/termination.h"

namespace vex {

bool cSdlPresenter::Create(SDL_Window* window, const SdlSettings& settings) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  Uint32 flags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (settings.accelerated)
    renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    if (settings.accelerated) Report("accelerated renderer unavailable: %s", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) return false;
  SDL_RenderSetLogicalSize(renderer, 640, 480);
  Recreate();
  return texture != nullptr;
}

cSdlPresenter::~cSdlPresenter() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
}

void cSdlPresenter::Recreate() {
  if (texture) SDL_DestroyTexture(texture);
  texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
}

void cSdlPresenter::Present(const FrameView& frame) {
  if (!renderer || !texture) return;
  SDL_UpdateTexture(texture, nullptr, frame.pixels, frame.stride);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

std::string cSdlPresenter::RendererName() const {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "none";
  return info.name ? info.name : "unknown";
}

cSdlHost::~cSdlHost() {
  presenter.reset();  // the renderer goes before its window
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

bool cSdlHost::Create(const SdlSettings& s) {
  settings = s;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_TIMER) != 0) {
    Report("SDL_Init: %s", SDL_GetError());
    return false;
  }
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, flags);
  if (!window) {
    Report("SDL_CreateWindow: %s", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window, 100, 100);
  if (!presenter->Create(window, settings)) {
    Report("SDL_CreateRenderer: %s", SDL_GetError());
    return false;
  }
  if (settings.scale > 1) ApplyScale(settings.scale);
  SDL_ShowWindow(window);
  return true;
}

void cSdlHost::ApplyScale(int scale) {
  if (!window || settings.fullScreen) return;
  scale = std::clamp(scale, 1, 5);
  int w = 640 * scale, h = 480 * scale;
  SDL_Rect usable{0, 0, w, h};
  SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable);
  int x = 0, y = 0, cw = 0, ch = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &cw, &ch);
  // Keep the window centred where it was, then pull it back inside the usable area.
  int left = x + cw / 2 - w / 2, top = y;
  if (left < usable.x)
    left = usable.x;
  else if (left + w >= usable.x + usable.w)
    left = std::max(usable.x, usable.x + usable.w - w);
  if (top < usable.y)
    top = usable.y;
  else if (top + h >= usable.y + usable.h)
    top = std::max(usable.y, usable.y + usable.h - h);
  SDL_SetWindowSize(window, w, h);
  SDL_SetWindowPosition(window, left, top);
}

void cSdlHost::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested = true;
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE) {
          closeRequested = true;
        } else if ((e.key.keysym.mod & KMOD_ALT) && e.key.keysym.sym >= SDLK_1 &&
                   e.key.keysym.sym <= SDLK_5) {
          ApplyScale(e.key.keysym.sym - SDLK_0);
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && settings.fullScreen) active = false;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) active = false;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) active = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        presenter->Recreate();
        break;
      default:
        break;
    }
  }
  if (TerminationRequested()) {
    closeRequested = true;
    forced = true;
  }
}

bool cSdlHost::TakeCloseRequest() {
  bool requested = closeRequested;
  closeRequested = false;
  return requested;
}

MessageBoxResult cSdlHost::MessageBox(std::string_view text, std::string_view caption,
                                      MessageBoxType type) {
  std::string t(text), c(caption);
  const SDL_MessageBoxButtonData yesNo[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "いいえ"},
  };
  const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"},
  };
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = window;
  data.title = c.c_str();
  data.message = t.c_str();
  data.numbuttons = type == MessageBoxType::YesNo ? 2 : 1;
  data.buttons = type == MessageBoxType::YesNo ? yesNo : ok;
  int pressed = 0;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    Report("message box unavailable: %s", SDL_GetError());
    std::fprintf(stderr, "[%s] %s\n", c.c_str(), t.c_str());
    pressed = 0;
  }
  if (type == MessageBoxType::Ok) return MessageBoxResult::Ok;
  return pressed == 1 ? MessageBoxResult::Yes : MessageBoxResult::No;
}

void cSdlHost::SetTitle(std::string_view title) {
  if (window) SDL_SetWindowTitle(window, std::string(title).c_str());
}

WindowPlacement cSdlHost::GetPlacement() const {
  WindowPlacement p;
  if (!window) return p;
  SDL_GetWindowPosition(window, &p.left, &p.top);
  SDL_GetWindowSize(window, &p.clientWidth, &p.clientHeight);
  Uint32 flags = SDL_GetWindowFlags(window);
  p.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  p.minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
  return p;
}

void cSdlHost::SetPlacement(const WindowPlacement& p) {
  if (!window || settings.fullScreen) return;
  SDL_SetWindowPosition(window, p.left, p.top);
  if (p.clientWidth >= 100 && p.clientHeight >= 100)
    SDL_SetWindowSize(window, p.clientWidth, p.clientHeight);
  if (p.maximised) SDL_MaximizeWindow(window);
}

std::vector<std::string> cSdlHost::DescribeDisplay() const {
  std::vector<std::string> lines;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    lines.push_back("Display : (" + std::to_string(mode.w) + "," + std::to_string(mode.h) + ")");
    lines.push_back("RR : " + std::to_string(mode.refresh_rate));
  }
  const char* video = SDL_GetCurrentVideoDriver();
  lines.push_back(std::string("Video : ") + (video ? video : "none"));
  lines.push_back("Renderer : " + presenter->RendererName());
  const char* audio = SDL_GetCurrentAudioDriver();
  lines.push_back(std::string("Audio : ") + (audio ? audio : "none"));
  return lines;
}

std::unique_ptr<cSdlPlatformSet> cSdlPlatformSet::Create(const SdlSettings& settings) {
  auto set = std::make_unique<cSdlPlatformSet>();
  if (!set->host.Create(settings)) return nullptr;
  return set;
}

cSdlPlatformSet::~cSdlPlatformSet() = default;

}  // namespace vex
