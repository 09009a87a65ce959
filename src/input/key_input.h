#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "input/key_config.h"
#include "input/key_state.h"
#include "platform/host.h"

namespace vex {

// Sources of PollBuiltin.
inline constexpr int kSourceJoystick = 1;
inline constexpr int kSourceKeyboard = 2;

// Frames a missing joystick waits before it is tried again is twice this.
inline constexpr int kJoystickRetryFrames = 60;

// Whether a joystick answered the last time it was read, and how long a
// missing one waits before it is tried again. One per joystick, so a missing
// pad never delays another.
struct cJoystickWatch {
  bool present = false;
  int retryCountdown = 0;
};

// What one read of a joystick gave.
struct cJoystickReading {
  int x = 32768;
  int y = 32768;
  std::uint32_t buttons = 0;
};

// The players' key states and the devices that drive them. Only player 0 is
// polled; the other records stay idle.
class cKeyInput {
 public:
  cKeyInput();

  // Start-up: repeat timing and joystick masks for every record, then the key
  // configuration (the defaults until a file is read).
  void Init();
  // Once per frame, before the scene runs.
  void PollInput(const cInputSnapshot& snapshot);
  void PollBuiltin(cKeyState& state, const cInputSnapshot& snapshot, int joystickId, int sources,
                   int retryFrames);
  void PollCustom(cKeyState& state, const cInputSnapshot& snapshot, int retryFrames);

  // Reads a joystick through its watch: false when it is missing or waiting
  // for its next try.
  bool ReadJoystick(const cInputSnapshot& snapshot, int joystickId, int retryFrames,
                    cJoystickReading& reading);

  cKeyState& Player(int index);

  std::vector<cKeyState> keyStates;
  cKeyConfig keyConfig;
  std::array<cJoystickWatch, kMaxJoysticks> joysticks{};
};

}  // namespace vex
