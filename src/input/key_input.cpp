/*
 * Turns one input snapshot into the direction and button bits of player 0. PollInput picks the
 * built-in or the custom mapping; both read pads through ReadJoystick, store the bits in the
 * player's cKeyState and finish with UpdatePadDirection, which must come after the new direction
 * is stored. The joysticks array carries each pad's presence and retry countdown from one poll to
 * the next.
 */
#include "input/key_input.h"

#include "core/checked.h"

namespace vex {

namespace {

constexpr int kPlayerCount = 1;

// Hat bits as the snapshot gives them.
constexpr int kHatUp = 1, kHatRight = 2, kHatDown = 4, kHatLeft = 8;

// The axes are judged separately, so diagonals set two bits. The thresholds count as pushed: x =
// 10000 is left, while 10001 to 55534 is centred.
std::uint16_t StickDirection(const cJoystickReading& r) {
  std::uint16_t direction = 0;
  if (r.x <= kStickLow)
    direction = kKeyLeft;
  else if (r.x >= kStickHigh)
    direction = kKeyRight;
  if (r.y <= kStickLow)
    direction |= kKeyUp;
  else if (r.y >= kStickHigh)
    direction |= kKeyDown;
  return direction;
}

bool JoystickEntryHeld(const cJoystickReading& r, int code) {
  switch (code) {
    case kJoyCodeLeft:
      return r.x <= kStickLow;
    case kJoyCodeRight:
      return r.x >= kStickHigh;
    case kJoyCodeUp:
      return r.y <= kStickLow;
    case kJoyCodeDown:
      return r.y >= kStickHigh;
    default:
      // A mask is held when any of its buttons is down, so code 3 answers to button bit 0 or 1,
      // and code 0 is never held. The cast keeps a negative 16-bit code from spreading its sign
      // into the upper button bits.
      return (r.buttons & static_cast<std::uint16_t>(code)) != 0;
  }
}

}  // namespace

cKeyInput::cKeyInput() : keyStates(kPlayerCount), keyConfig(cKeyConfig::Defaults()) {}

void cKeyInput::Init() {
  for (cKeyState& state : keyStates) {
    state.repeatDelay = 18;
    state.repeatInterval = 6;
  }
  for (cKeyState& state : keyStates) {
    for (int i = 0; i < kButtonCount; ++i)
      state.joystickButtonMasks[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1u << i);
  }
  keyConfig = cKeyConfig::Defaults();
  joysticks = {};
}

cKeyState& cKeyInput::Player(int index) {
  return CheckedAt(keyStates, index);
}

void cKeyInput::PollInput(const cInputSnapshot& snapshot) {
  if (keyConfig.customMode != 0) {
    PollCustom(Player(0), snapshot, kJoystickRetryFrames);
  } else {
    PollBuiltin(Player(0), snapshot, 0, kSourceJoystick | kSourceKeyboard, kJoystickRetryFrames);
  }
}

bool cKeyInput::ReadJoystick(const cInputSnapshot& snapshot, int joystickId, int retryFrames,
                             cJoystickReading& reading) {
  if (joystickId < 0 || joystickId >= kMaxJoysticks) return false;
  cJoystickWatch& watch = joysticks[static_cast<std::size_t>(joystickId)];
  // A missing pad is not looked at again until its countdown runs out. The wait is counted in
  // calls: with retryFrames 30 it is set to 60, so the next 60 calls return false and the 61st
  // looks again.
  if (!watch.present && watch.retryCountdown > 0) {
    --watch.retryCountdown;
    return false;
  }
  const auto slot = static_cast<std::size_t>(joystickId);
  if (slot >= snapshot.joysticks.size() || !snapshot.joysticks[slot].connected) {
    watch.present = false;
    watch.retryCountdown = 2 * retryFrames;
    return false;
  }
  watch.present = true;
  const cJoystickSnapshot& pad = snapshot.joysticks[slot];
  reading = cJoystickReading{};
  if (pad.axes.size() > 0) reading.x = pad.axes[0];
  if (pad.axes.size() > 1) reading.y = pad.axes[1];
  // The pad's hat steers like the stick: many pads report their cross that way.
  if (!pad.hats.empty()) {
    // The hat overrides the stick with the axis extremes, which always pass the thresholds. Up and
    // right together (3) give x = 65535, y = 0.
    const int hat = pad.hats[0];
    if (hat & kHatLeft) reading.x = 0;
    if (hat & kHatRight) reading.x = 65535;
    if (hat & kHatUp) reading.y = 0;
    if (hat & kHatDown) reading.y = 65535;
  }
  // The limit of 32 keeps the shift within the width of an unsigned int.
  for (std::size_t b = 0; b < pad.buttons.size() && b < 32; ++b)
    if (pad.buttons[b]) reading.buttons |= 1u << b;
  return true;
}

void cKeyInput::PollBuiltin(cKeyState& state, const cInputSnapshot& snapshot, int joystickId,
                            int sources, int retryFrames) {
  std::uint16_t direction = 0;
  std::uint16_t buttons = 0;
  cJoystickReading pad;
  if ((sources & kSourceJoystick) && ReadJoystick(snapshot, joystickId, retryFrames, pad)) {
    direction = StickDirection(pad);
    for (int i = 0; i < kButtonCount; ++i)
      if (pad.buttons & state.joystickButtonMasks[static_cast<std::size_t>(i)])
        buttons |= static_cast<std::uint16_t>(1u << i);
  }
  if (sources & kSourceKeyboard) {
    // Keyboard directions count only while the pad gives none, so with the stick held left the up
    // key is ignored. An absent pad leaves direction at 0 and the keyboard takes over.
    if (direction == 0) {
      const std::uint16_t bits[4] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown};
      for (std::size_t i = 0; i < kBuiltinDirectionKeys.size(); ++i)
        if (IsVirtualKeyDown(snapshot, kBuiltinDirectionKeys[i])) direction |= bits[i];
    }
    // Any joystick button takes the buttons over for this frame.
    if (buttons == 0) {
      for (std::size_t i = 0; i < kBuiltinButtonKeys.size(); ++i)
        if (IsVirtualKeyDown(snapshot, kBuiltinButtonKeys[i]))
          buttons |= static_cast<std::uint16_t>(1u << i);
    }
  }
  state.direction = direction;
  state.buttons = buttons;
  UpdatePadDirection(state);
}

void cKeyInput::PollCustom(cKeyState& state, const cInputSnapshot& snapshot, int retryFrames) {
  std::array<cJoystickReading, kMaxJoysticks> pads{};
  std::array<bool, kMaxJoysticks> read{};
  // Each pad is read once before the entries are walked, so several entries on one pad don't run
  // its retry countdown down faster. Pads beyond the polled count stay unread, and their entries
  // are never held.
  for (int j = 0; j < keyConfig.PolledJoysticks(); ++j) {
    const auto slot = static_cast<std::size_t>(j);
    read[slot] = ReadJoystick(snapshot, j, retryFrames, pads[slot]);
  }
  const std::uint16_t directionBits[4] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown};
  std::uint16_t direction = 0;
  std::uint16_t buttons = 0;
  for (int i = 0; i < keyConfig.UsedEntries(); ++i) {
    const cKeyConfigEntry& entry = keyConfig.entries[static_cast<std::size_t>(i)];
    const int device = ClampedDevice(entry);
    bool held = false;
    // The keyboard's number is 8, one past the last pad slot, so this test must come before device
    // is used as an index.
    if (device == kKeyboardDevice) {
      held = IsVirtualKeyDown(snapshot, entry.code);
    } else if (read[static_cast<std::size_t>(device)]) {
      held = JoystickEntryHeld(pads[static_cast<std::size_t>(device)], entry.code);
    }
    if (!held) continue;
    // The entry's position decides its meaning: 0 to 3 are directions, and 4 to 11 become button
    // bits 0 to 7. Held entries add up, so keyboard and pads work together here.
    if (i < 4)
      direction |= directionBits[i];
    else
      buttons |= static_cast<std::uint16_t>(1u << (i - 4));
  }
  state.direction = direction;
  state.buttons = buttons;
  UpdatePadDirection(state);
}

}  // namespace vex
