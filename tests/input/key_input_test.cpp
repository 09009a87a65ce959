/*
 * Feeds hand-made input snapshots to cKeyInput and checks the direction word, button word and pad
 * direction it produces for player 0. Each Poll counts as one frame, so the order and number of
 * calls matter wherever a missing joystick is waiting to be retried. The tests cover the built-in
 * mapping, the joystick button masks, the custom table with its clamping, and the lookup of
 * virtual keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "input/key_input.h"

namespace vex {
namespace {

// Indexes into the snapshot's key array, numbered as USB HID keyboard usages.
constexpr int kUsageLeft = 80, kUsageRight = 79, kUsageUp = 82, kUsageZ = 29, kUsageX = 27,
              kUsageSpace = 44, kUsageF = 9;

// Axes run from 0 to 65535 with 32768 as the centre, so a default Pad is connected but idle.
struct Pad {
  int x = 32768, y = 32768;
  std::vector<int> buttons;  // indexes held
  int hat = 0;
};

// An empty optional still adds a slot, left unconnected, so the pads after it keep their joystick
// numbers.
cInputSnapshot Snapshot(std::initializer_list<int> keys,
                        std::vector<std::optional<Pad>> pads = {}) {
  cInputSnapshot s;
  for (int k : keys)
    s.keys[static_cast<std::size_t>(k)] = true;
  for (const auto& pad : pads) {
    cJoystickSnapshot j;
    if (pad) {
      j.connected = true;
      j.axes = {pad->x, pad->y, 32768};
      j.buttons.assign(12, false);
      for (int b : pad->buttons)
        j.buttons[static_cast<std::size_t>(b)] = true;
      j.hats = {pad->hat};
    }
    s.joysticks.push_back(j);
  }
  return s;
}

struct Words {
  std::uint16_t direction, buttons;
  int pad;
};

Words Poll(cKeyInput& input, const cInputSnapshot& s) {
  input.PollInput(s);
  const cKeyState& p = input.Player(0);
  return {p.direction, p.buttons, p.padDirection};
}

// Direction bits are left 1, right 2, up 4 and down 8. The pad value is laid out like a numeric
// keypad with 5 as neutral, and left beats right, so both arrows together give word 3 but pad 4.
// An axis counts from 10000 downwards or 55535 upwards; one step inside either limit is neutral.
TEST(KeyInput, BuiltinMappingMixesStickAndKeyboard) {
  struct Case {
    const char* what;
    cInputSnapshot snapshot;
    std::uint16_t direction, buttons;
    int pad;
  } cases[] = {
      {"keyboard only", Snapshot({kUsageLeft, kUsageRight, kUsageZ, kUsageF}), 3, 1 | 128, 4},
      {"centred stick leaves the arrows working", Snapshot({kUsageUp, kUsageX}, {Pad{}}), 4, 2, 2},
      {"stick wins over the arrows", Snapshot({kUsageRight}, {Pad{0, 65535, {}}}), 1 | 8, 0, 7},
      {"thresholds", Snapshot({}, {Pad{10000, 55535, {}}}), 1 | 8, 0, 7},
      {"inside the thresholds", Snapshot({}, {Pad{10001, 55534, {}}}), 0, 0, 5},
      {"a pad button masks the keyboard buttons", Snapshot({kUsageZ}, {Pad{32768, 32768, {1}}}), 0,
       2, 5},
      {"hat steers like the stick", Snapshot({}, {Pad{32768, 32768, {}, 8 | 1}}), 1 | 4, 0, 1},
      {"an unplugged slot is the keyboard", Snapshot({kUsageZ}, {std::nullopt}), 0, 1, 5},
  };
  for (Case& c : cases) {
    // A new object for each case, so that a retry wait started by a case without a joystick cannot
    // hide the stick of the next.
    cKeyInput input;
    input.Init();
    const Words w = Poll(input, c.snapshot);
    EXPECT_EQ(w.direction, c.direction) << c.what;
    EXPECT_EQ(w.buttons, c.buttons) << c.what;
    EXPECT_EQ(w.pad, c.pad) << c.what;
  }
}

// The mask index is the logical button and the mask's bits are pad buttons. Pad button 0 is in
// masks 1 and 5, so it gives 2 | 32; with button 5 also held, mask 0 matches too and adds 1.
TEST(KeyInput, JoystickButtonMasksPickTheLogicalButtons) {
  cKeyInput input;
  input.Init();
  cKeyState& player = input.Player(0);
  player.joystickButtonMasks[0] = 1 << 5;  // pad buttons 0 and 5 swap places
  player.joystickButtonMasks[5] = 1 << 0;
  player.joystickButtonMasks[1] = 1 | 2;  // pad buttons 0 and 1 both cancel
  EXPECT_EQ(Poll(input, Snapshot({}, {Pad{32768, 32768, {5}}})).buttons, 1);
  EXPECT_EQ(Poll(input, Snapshot({}, {Pad{32768, 32768, {1}}})).buttons, 2);
  EXPECT_EQ(Poll(input, Snapshot({}, {Pad{32768, 32768, {0}}})).buttons, 2 | 32);
  EXPECT_EQ(Poll(input, Snapshot({}, {Pad{32768, 32768, {0, 5}}})).buttons, 1 | 2 | 32);
}

TEST(KeyInput, MissingJoystickIsRetriedAfter120Frames) {
  cKeyInput input;
  input.Init();
  const cInputSnapshot none = Snapshot({kUsageRight});
  // The right arrow stays held while the stick points left, so the direction shows which source
  // was read.
  const cInputSnapshot stickLeft = Snapshot({kUsageRight}, {Pad{0, 32768, {}}});
  EXPECT_EQ(Poll(input, none).direction, kKeyRight);  // frame 0: tried, missing
  EXPECT_FALSE(input.joysticks[0].present);
  int firstRead = -1;
  for (int frame = 1; frame < 200 && firstRead < 0; ++frame)
    if (Poll(input, stickLeft).direction == kKeyLeft) firstRead = frame;
  // The miss at frame 0 starts a wait of 120; frames 1 to 120 use it up without looking at the
  // stick, and frame 121 reads it.
  EXPECT_EQ(firstRead, 121);
  EXPECT_TRUE(input.joysticks[0].present);
  // Once present it is read every frame, and an unplug is noticed at once.
  EXPECT_EQ(Poll(input, none).direction, kKeyRight);
  EXPECT_EQ(input.joysticks[0].retryCountdown, 120);
}

// An entry holds a device and a code. For a joystick the code is a stick direction or a mask of
// buttons; device 8 is the keyboard, with a virtual key code such as 0x20 for space.
TEST(KeyInput, CustomTableReadsEachJoystickOnItsOwn) {
  cKeyInput input;
  input.Init();
  cKeyConfig& config = input.keyConfig;
  config = cKeyConfig::Defaults();
  config.customMode = 1;
  config.joystickCount = 2;
  config.entries[0] = {1, kJoyCodeLeft, 0};  // left: joystick 1's stick
  config.entries[3] = {0, kJoyCodeDown, 0};  // down: joystick 0's stick
  config.entries[4] = {0, 4 | 8, 0};         // button 1: joystick 0's button 2 or 3
  config.entries[5] = {8, 0x20, 0};          // button 2: space

  // Joystick 0 missing, joystick 1 present: 1 is read every frame all the same.
  cInputSnapshot s = Snapshot({kUsageSpace, kUsageRight}, {std::nullopt, Pad{0, 32768, {}}});
  Words w = Poll(input, s);
  EXPECT_EQ(w.direction, kKeyLeft | kKeyRight);
  EXPECT_EQ(w.buttons, 2);
  EXPECT_FALSE(input.joysticks[0].present);
  EXPECT_TRUE(input.joysticks[1].present);

  // Joystick 0 comes back, but waits for its own retry.
  s = Snapshot({}, {Pad{32768, 65535, {3}}, Pad{32768, 32768, {}}});
  // Joystick 0 is connected now, but the miss in the previous poll started its countdown, so its
  // down and button 3 are not seen yet.
  EXPECT_EQ(Poll(input, s).direction, 0);
  // Ending the wait by hand saves polling through it.
  input.joysticks[0].retryCountdown = 0;
  w = Poll(input, s);
  EXPECT_EQ(w.direction, kKeyDown);
  EXPECT_EQ(w.buttons, 1);
  EXPECT_EQ(w.pad, 8);
}

// An entry count of 1000 acts as twelve, so F in the last entry still gives 128. Right is lost
// although both the key and the stick are held, because its entry points at a joystick and the
// negative count polls none.
TEST(KeyInput, CustomTableValuesAreClamped) {
  cKeyInput input;
  input.Init();
  cKeyConfig& config = input.keyConfig;
  config.customMode = 1;
  config.entryCount = 1000;
  config.joystickCount = -4;
  config.entries[0].device = 77;  // beyond the joysticks: the keyboard
  config.entries[1].device = -3;  // joystick 0, which is not polled (count <= 0)
  Words w = Poll(input, Snapshot({kUsageLeft, kUsageRight, kUsageF}, {Pad{65535, 32768, {}}}));
  EXPECT_EQ(w.direction, kKeyLeft);
  EXPECT_EQ(w.buttons, 128);  // all twelve entries are used

  config.entryCount = 5;  // directions and button 1 only
  EXPECT_EQ(Poll(input, Snapshot({kUsageZ, kUsageF})).buttons, 1);
  config.entryCount = -1;
  // A negative count acts as zero, so no entry is read and Z gives nothing.
  EXPECT_EQ(Poll(input, Snapshot({kUsageZ, kUsageLeft})).buttons, 0);
}

TEST(KeyInput, CustomModeOffIgnoresTheTable) {
  cKeyInput input;
  input.Init();
  input.keyConfig.entries[4] = {8, 0x20, 0};  // space as button 1, but not switched on
  input.keyConfig.entryCount = 0;
  EXPECT_EQ(Poll(input, Snapshot({kUsageSpace})).buttons, 0);
  // Z still works with an entry count of 0, since the built-in mapping does not use the table.
  EXPECT_EQ(Poll(input, Snapshot({kUsageZ})).buttons, 1);
}

// The codes are Windows virtual keys: 0x10 matches either shift, while 0xA0 and 0xA1 tell left
// from right. Codes with no key behind them, negative ones included, read as not held.
TEST(KeyInput, VirtualKeysFindTheirKeys) {
  cInputSnapshot s = Snapshot({229 /* right shift */, 58 /* F1 */, 98 /* keypad 0 */});
  EXPECT_TRUE(IsVirtualKeyDown(s, 0x10));  // shift, either side
  EXPECT_TRUE(IsVirtualKeyDown(s, 0xA1));
  EXPECT_FALSE(IsVirtualKeyDown(s, 0xA0));
  EXPECT_TRUE(IsVirtualKeyDown(s, kVkF1));
  EXPECT_FALSE(IsVirtualKeyDown(s, kVkF2));
  EXPECT_TRUE(IsVirtualKeyDown(s, 0x60));
  EXPECT_FALSE(IsVirtualKeyDown(s, 0xFF));
  EXPECT_FALSE(IsVirtualKeyDown(s, -5));
}

}  // namespace
}  // namespace vex
