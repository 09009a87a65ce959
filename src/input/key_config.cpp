#include "input/key_config.h"

#include <algorithm>

namespace vex {

namespace {

struct VirtualKeyUsage {
  int virtualKey;
  int usage;
  int usage2;
};

// Virtual keys to USB HID usages by key position (US layout for the
// punctuation keys). Letters, digits, F-keys and the numeric pad are ranges.
constexpr VirtualKeyUsage kVirtualKeyTable[] = {
    {0x08, 42, 0},     // backspace
    {0x09, 43, 0},     // tab
    {0x0D, 40, 88},    // enter, keypad enter
    {0x10, 225, 229},  // shift
    {0x11, 224, 228},  // control
    {0x12, 226, 230},  // alt
    {0x13, 72, 0},     // pause
    {0x14, 57, 0},     // caps lock
    {0x15, 136, 0},    // kana
    {0x1B, 41, 0},     // escape
    {0x1C, 138, 0},    // convert
    {0x1D, 139, 0},    // non-convert
    {0x20, 44, 0},     // space
    {0x21, 75, 0},     // page up
    {0x22, 78, 0},     // page down
    {0x23, 77, 0},     // end
    {0x24, 74, 0},     // home
    {0x25, 80, 0},     // left
    {0x26, 82, 0},     // up
    {0x27, 79, 0},     // right
    {0x28, 81, 0},     // down
    {0x2C, 70, 0},     // print screen
    {0x2D, 73, 0},     // insert
    {0x2E, 76, 0},     // delete
    {0x5B, 227, 0},    // left windows
    {0x5C, 231, 0},    // right windows
    {0x5D, 101, 0},    // application
    {0x6A, 85, 0},     // keypad *
    {0x6B, 87, 0},     // keypad +
    {0x6D, 86, 0},     // keypad -
    {0x6E, 99, 0},     // keypad .
    {0x6F, 84, 0},     // keypad /
    {0x90, 83, 0},     // num lock
    {0x91, 71, 0},     // scroll lock
    {0xA0, 225, 0},    // left shift
    {0xA1, 229, 0},    // right shift
    {0xA2, 224, 0},    // left control
    {0xA3, 228, 0},    // right control
    {0xA4, 226, 0},    // left alt
    {0xA5, 230, 0},    // right alt
    {0xBA, 51, 0},     // ;
    {0xBB, 46, 0},     // =
    {0xBC, 54, 0},     // ,
    {0xBD, 45, 0},     // -
    {0xBE, 55, 0},     // .
    {0xBF, 56, 0},     // /
    {0xC0, 53, 0},     // `
    {0xDB, 47, 0},     // [
    {0xDC, 49, 137},   // backslash; the Japanese yen key
    {0xDD, 48, 0},     // ]
    {0xDE, 52, 0},     // '
    {0xE2, 100, 135},  // the key beside left shift; the Japanese backslash key
};

}  // namespace

cKeyConfig cKeyConfig::Defaults() {
  cKeyConfig config;
  for (std::size_t i = 0; i < kBuiltinDirectionKeys.size(); ++i)
    config.entries[i] = {kKeyboardDevice, static_cast<std::int16_t>(kBuiltinDirectionKeys[i])};
  for (std::size_t i = 0; i < kBuiltinButtonKeys.size(); ++i)
    config.entries[4 + i] = {kKeyboardDevice, static_cast<std::int16_t>(kBuiltinButtonKeys[i])};
  config.entryCount = kKeyConfigEntries;
  config.joystickCount = 1;
  config.customMode = 0;
  return config;
}

int cKeyConfig::UsedEntries() const {
  return std::clamp<std::int32_t>(entryCount, 0, kKeyConfigEntries);
}

int cKeyConfig::PolledJoysticks() const {
  return std::clamp<std::int32_t>(joystickCount, 0, kMaxJoysticks);
}

int ClampedDevice(const cKeyConfigEntry& entry) {
  return std::clamp<std::int32_t>(entry.device, 0, kKeyboardDevice);
}

std::array<int, 2> KeyUsagesOf(int vk) {
  if (vk >= 'A' && vk <= 'Z') return {4 + (vk - 'A'), 0};
  if (vk == '0') return {39, 0};
  if (vk >= '1' && vk <= '9') return {30 + (vk - '1'), 0};
  if (vk >= 0x70 && vk <= 0x7B) return {58 + (vk - 0x70), 0};   // F1..F12
  if (vk >= 0x7C && vk <= 0x87) return {104 + (vk - 0x7C), 0};  // F13..F24
  if (vk == 0x60) return {98, 0};                               // keypad 0
  if (vk >= 0x61 && vk <= 0x69) return {89 + (vk - 0x61), 0};   // keypad 1..9
  for (const VirtualKeyUsage& k : kVirtualKeyTable)
    if (k.virtualKey == vk) return {k.usage, k.usage2};
  return {0, 0};
}

bool IsVirtualKeyDown(const cInputSnapshot& snapshot, int virtualKey) {
  for (int usage : KeyUsagesOf(virtualKey)) {
    if (usage > 0 && usage < cInputSnapshot::kKeyCount &&
        snapshot.keys[static_cast<std::size_t>(usage)])
      return true;
  }
  return false;
}

}  // namespace vex
