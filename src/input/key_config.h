#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "record/record.h"

namespace vex {

class cGameRoot;

inline constexpr int kMaxJoysticks = 8;
inline constexpr int kKeyboardDevice = 8;
inline constexpr int kKeyConfigEntries = 12;  // left, right, up, down, buttons 1..8

// Joystick entry codes for the stick; any other code is a mask over the buttons.
inline constexpr int kJoyCodeLeft = 256;
inline constexpr int kJoyCodeRight = 512;
inline constexpr int kJoyCodeUp = 1024;
inline constexpr int kJoyCodeDown = 2048;

// Stick thresholds on the 0..65535 axis range.
inline constexpr int kStickLow = 10000;
inline constexpr int kStickHigh = 55535;

// Windows virtual-key codes, the key codes the configuration stores.
inline constexpr int kVkF1 = 0x70;
inline constexpr int kVkF2 = 0x71;
inline constexpr int kVkF3 = 0x72;
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkEscape = 0x1B;

// One row of the key table.
class cKeyConfigEntry : public cRecord<cKeyConfigEntry> {
 public:
  cKeyConfigEntry() = default;
  cKeyConfigEntry(std::int32_t device, std::int16_t code, std::int16_t unused = 0)
      : device(device), code(code), unused(unused) {}

  std::int32_t device = kKeyboardDevice;  // 0..7 joystick number, 8 keyboard
  std::int16_t code = 0;                  // virtual key, stick code or button mask
  std::int16_t unused = 0;

  template <class V>
  void visit(V& v, int) {
    v.NoRecordPart();
    v.TailInt32("device", device);
    v.TailInt16("code", code);
    v.TailInt16("unused", unused);
  }
};

// The player's key configuration (KeyConfig.dat: 108 bytes, no version header,
// never written by the game). Values stay as stored; the accessors clamp them
// where they are used.
class cKeyConfig : public cRecord<cKeyConfig> {
 public:
  std::array<cKeyConfigEntry, kKeyConfigEntries> entries{};
  std::int32_t entryCount = kKeyConfigEntries;
  std::int32_t joystickCount = 1;
  std::int32_t customMode = 0;  // 0 built-in mapping, else the entry table

  // The configuration used when there is no file.
  static cKeyConfig Defaults();
  int UsedEntries() const;
  int PolledJoysticks() const;

  template <class V>
  void visit(V& v, int) {
    static constexpr std::string_view kEntryNames[kKeyConfigEntries] = {
        "left",    "right",   "up",      "down",    "button1", "button2",
        "button3", "button4", "button5", "button6", "button7", "button8"};
    v.NoRecordPart();
    for (int i = 0; i < kKeyConfigEntries; ++i)
      v.Record(kEntryNames[i], entries[static_cast<std::size_t>(i)]);
    v.TailInt32("entryCount", entryCount);
    v.TailInt32("joystickCount", joystickCount);
    v.TailInt32("customMode", customMode);
  }
};

// The stored size of KeyConfig.dat.
inline constexpr std::size_t kKeyConfigFileBytes = 108;

// Reads "user_data\\KeyConfig.dat". A missing or unreadable file gives the
// defaults; a short one is read as if zero-filled to its full size.
void LoadKeyConfig(const cGameRoot& root, cKeyConfig& config);
// The configuration from the bytes of a file (short files zero-filled).
cKeyConfig KeyConfigFromBytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> KeyConfigToBytes(const cKeyConfig& config);

// An entry's device, 0..8 whatever was stored.
int ClampedDevice(const cKeyConfigEntry& entry);

// The built-in keyboard mapping: arrows for the directions, Z X C V A S D F for
// buttons 1..8 (virtual-key codes, in entry order).
inline constexpr std::array<int, 4> kBuiltinDirectionKeys = {37, 39, 38, 40};
inline constexpr std::array<int, 8> kBuiltinButtonKeys = {90, 88, 67, 86, 65, 83, 68, 70};

// USB HID usages of a virtual key (a generic key like Shift has two); 0 ends the list.
std::array<int, 2> KeyUsagesOf(int virtualKey);
// The key is held on any of its usages.
bool IsVirtualKeyDown(const cInputSnapshot& snapshot, int virtualKey);

}  // namespace vex
