/*
 * Fills the input snapshot from SDL's keyboard state and the open joysticks. Poll refreshes the
 * slots through UpdateSlots before reading them, so a pad pulled or plugged in shows up in that
 * same snapshot. SDL's state must already be current, which is the event pump's work.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

#include "core/report_log.h"

namespace vex {

cSdlInput::~cSdlInput() {
  for (SDL_Joystick*& pad : slots) {
    if (pad) SDL_JoystickClose(pad);
    pad = nullptr;
  }
}

void cSdlInput::UpdateSlots() {
  // Pulled pads go first, so their slots are free for the new devices below.
  for (std::size_t s = 0; s < slots.size(); ++s) {
    if (slots[s] && !SDL_JoystickGetAttached(slots[s])) {
      Report("joystick %zu removed", s);
      SDL_JoystickClose(slots[s]);
      slots[s] = nullptr;
    }
  }
  const int count = SDL_NumJoysticks();
  for (int device = 0; device < count; ++device) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // Device indexes shift as pads come and go, so an open pad is recognised by its instance id.
    const bool open = std::any_of(slots.begin(), slots.end(), [id](SDL_Joystick* pad) {
      return pad && SDL_JoystickInstanceID(pad) == id;
    });
    if (open) continue;
    auto freeSlot = std::find(slots.begin(), slots.end(), nullptr);
    if (freeSlot == slots.end()) return;
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    if (!pad) continue;
    *freeSlot = pad;
    const char* name = SDL_JoystickName(pad);
    Report("joystick %td : %s", freeSlot - slots.begin(), name ? name : "(no name)");
  }
}

void cSdlInput::Poll(cInputSnapshot& snapshot) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  count = std::min(count, cInputSnapshot::kKeyCount);
  snapshot.keys.fill(false);
  for (int i = 0; i < count; ++i)
    snapshot.keys[static_cast<std::size_t>(i)] = state[i] != 0;

  UpdateSlots();
  // Clears last frame's values; a slot without a pad keeps `connected` false, and pad s stays at
  // index s.
  snapshot.joysticks.assign(slots.size(), cJoystickSnapshot{});
  for (std::size_t s = 0; s < slots.size(); ++s) {
    SDL_Joystick* pad = slots[s];
    if (!pad) continue;
    cJoystickSnapshot& out = snapshot.joysticks[s];
    out.connected = true;
    // SDL's axes are signed; the game's thresholds expect 0..65535.
    for (int a = 0; a < SDL_JoystickNumAxes(pad); ++a)
      out.axes.push_back(static_cast<int>(SDL_JoystickGetAxis(pad, a)) + 32768);
    for (int b = 0; b < SDL_JoystickNumButtons(pad); ++b)
      out.buttons.push_back(SDL_JoystickGetButton(pad, b) != 0);
    for (int h = 0; h < SDL_JoystickNumHats(pad); ++h)
      out.hats.push_back(SDL_JoystickGetHat(pad, h));
  }
}

}  // namespace vex
