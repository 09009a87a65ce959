/*
 * Runs the game's window, dialogs and close requests on SDL2. cSdlHost::Create brings SDL up,
 * makes a hidden window and hands it to the presenter, so the window has to outlive the presenter.
 * PumpEvents turns SDL events into the `active` and `closeRequested` flags, which the game reads
 * back through the host's methods. cSdlPlatformSet::Create wraps this and yields a set only when
 * the host came up.
 */
#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstring>

#include "core/report_log.h"
#include "platform/termination.h"

namespace vex {

cSdlHost::~cSdlHost() {
  presenter.reset();  // the renderer goes before its window
  window.reset();
  SDL_Quit();
}

bool cSdlHost::Create(const cSdlSettings& s) {
  settings = s;
  // Audio is left out here because cSdlAudio::Open starts that subsystem itself, so a machine
  // without sound still gets a window.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_TIMER) != 0) {
    Report("SDL_Init: %s", SDL_GetError());
    return false;
  }
  // Hidden until the presenter starts in the screen mode of System.ini.
  window.reset(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                SDL_WINDOW_HIDDEN));
  if (!window) {
    Report("SDL_CreateWindow: %s", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window.get(), 100, 100);
  presenter = std::make_unique<cSdlPresenter>(window.get());
  if (settings.scale > 1) ApplyScale(settings.scale);
  return true;
}

void cSdlHost::ApplyScale(int scale) {
  if (!window || !IsWindowed()) return;
  scale = std::clamp(scale, 1, 5);
  int w = 640 * scale, h = 480 * scale;
  // Preset to the window's own size at the origin, so there is a usable rectangle even when SDL
  // cannot supply the bounds.
  SDL_Rect usable{0, 0, w, h};
  SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window.get())), &usable);
  int x = 0, y = 0, cw = 0, ch = 0;
  SDL_GetWindowPosition(window.get(), &x, &y);
  SDL_GetWindowSize(window.get(), &cw, &ch);
  // Keep the window centred where it was, then pull it back inside the usable area.
  int left = x + cw / 2 - w / 2, top = y;
  // With a usable width of 1920 from 0 and scale 2, the window is 1280 wide: a left of 800 would
  // reach 2080, so it becomes 640. A window wider than the area starts at its left edge, because
  // max refuses the negative result.
  if (left < usable.x)
    left = usable.x;
  else if (left + w >= usable.x + usable.w)
    left = std::max(usable.x, usable.x + usable.w - w);
  if (top < usable.y)
    top = usable.y;
  else if (top + h >= usable.y + usable.h)
    top = std::max(usable.y, usable.y + usable.h - h);
  SDL_SetWindowSize(window.get(), w, h);
  SDL_SetWindowPosition(window.get(), left, top);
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
          // The digit key codes are consecutive, so Alt+3 gives scale 3.
          ApplyScale(e.key.keysym.sym - SDLK_0);
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active = true;
        // Losing the focus pauses activity only in full screen; a window stays active until it is
        // minimised.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !IsWindowed()) active = false;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) active = false;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) active = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // After a device reset SDL's textures have to be made again, so the event is passed on to
        // the presenter.
        if (presenter) presenter->Recreate();
        break;
      default:
        break;
    }
  }
  // Looked at on each pump, after the queue is empty, so a termination request is noticed even
  // when no SDL event arrives.
  if (TerminationRequested()) {
    closeRequested = true;
    forced = true;
  }
}

bool cSdlHost::TakeCloseRequest() {
  // Reading clears the request, so one close is answered once and a refused exit question does not
  // come back by itself. `forced` is left as it is.
  bool requested = closeRequested;
  closeRequested = false;
  return requested;
}

MessageBoxResult cSdlHost::MessageBox(std::string_view text, std::string_view caption,
                                      MessageBoxType type) {
  // A string_view need not end in a zero byte, and SDL wants C strings that live until the box
  // closes.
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
  data.window = window.get();
  data.title = c.c_str();
  data.message = t.c_str();
  data.numbuttons = type == MessageBoxType::YesNo ? 2 : 1;
  data.buttons = type == MessageBoxType::YesNo ? yesNo : ok;
  int pressed = 0;
  // Full screen hides the cursor; the box needs it while it is open.
  const bool fullScreen = !IsWindowed();
  if (fullScreen) SDL_ShowCursor(SDL_ENABLE);
  const int shown = SDL_ShowMessageBox(&data, &pressed);
  if (fullScreen) SDL_ShowCursor(SDL_DISABLE);
  // When no box can be shown, the text goes to stderr and a question counts as No, so nothing is
  // agreed to unseen.
  if (shown != 0) {
    Report("message box unavailable: %s", SDL_GetError());
    std::fprintf(stderr, "[%s] %s\n", c.c_str(), t.c_str());
    pressed = 0;
  }
  if (type == MessageBoxType::Ok) return MessageBoxResult::Ok;
  // Anything but button 1 is No, including a box dismissed without a button.
  return pressed == 1 ? MessageBoxResult::Yes : MessageBoxResult::No;
}

void cSdlHost::SetTitle(std::string_view title) {
  if (window) SDL_SetWindowTitle(window.get(), std::string(title).c_str());
}

cWindowPlacement cSdlHost::GetPlacement() const {
  cWindowPlacement p;
  // Before the window exists the caller gets the default placement of cWindowPlacement.
  if (!window) return p;
  SDL_GetWindowPosition(window.get(), &p.left, &p.top);
  SDL_GetWindowSize(window.get(), &p.clientWidth, &p.clientHeight);
  Uint32 flags = SDL_GetWindowFlags(window.get());
  p.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  p.minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
  return p;
}

void cSdlHost::SetPlacement(const cWindowPlacement& p) {
  if (!window || !IsWindowed()) return;
  SDL_SetWindowPosition(window.get(), p.left, p.top);
  // Sizes under 100, the minimum set in Create, are ignored and the current size stays. Maximising
  // comes last, after position and size have been applied to the normal window. The minimised flag
  // is not restored.
  if (p.clientWidth >= 100 && p.clientHeight >= 100)
    SDL_SetWindowSize(window.get(), p.clientWidth, p.clientHeight);
  if (p.maximised) SDL_MaximizeWindow(window.get());
}

std::vector<std::string> cSdlHost::DescribeDisplay() const {
  std::vector<std::string> lines;
  SDL_DisplayMode mode{};
  // If the desktop mode cannot be read, both of its lines are left out; the driver and renderer
  // lines are still added.
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    lines.push_back("Display : (" + std::to_string(mode.w) + "," + std::to_string(mode.h) + ")");
    lines.push_back("RR : " + std::to_string(mode.refresh_rate));
  }
  const char* video = SDL_GetCurrentVideoDriver();
  lines.push_back(std::string("Video : ") + (video ? video : "none"));
  lines.push_back("Renderer : " + (presenter ? presenter->RendererName() : std::string("none")));
  return lines;
}

std::unique_ptr<cSdlPlatformSet> cSdlPlatformSet::Create(const cSdlSettings& settings) {
  auto set = std::make_unique<cSdlPlatformSet>();
  // On failure the half-made set is destroyed on return; the host has already logged the reason.
  if (!set->host.Create(settings)) return nullptr;
  return set;
}

cSdlPlatformSet::~cSdlPlatformSet() = default;

}  // namespace vex
