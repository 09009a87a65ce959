#pragma once
#include <SDL.h>

#include <array>

#include "platform/host.h"

namespace vex {

// The keyboard and up to eight joysticks through SDL. Pads plugged in while
// the game runs take the first free slot and keep it until they are pulled.
class cSdlInput : public InputDevices {
 public:
  static constexpr int kSlots = 8;

  cSdlInput() = default;
  cSdlInput(const cSdlInput&) = delete;
  cSdlInput& operator=(const cSdlInput&) = delete;
  ~cSdlInput() override;

  void Poll(cInputSnapshot& snapshot) override;

 private:
  void UpdateSlots();

  std::array<SDL_Joystick*, kSlots> slots{};
};

}  // namespace vex
