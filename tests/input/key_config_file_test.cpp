/*
 * Checks the byte layout of a key configuration and how it is loaded from the game root. A custom
 * block is turned into bytes, read back, cut short and finally stored as the user's file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/game_root.h"
#include "input/key_config.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

std::vector<std::uint8_t> CustomBlock() {
  cKeyConfig config = cKeyConfig::Defaults();
  config.entries[2].device = 1;
  config.entries[2].code = static_cast<std::int16_t>(kJoyCodeUp);
  config.joystickCount = 2;
  config.customMode = 1;
  return KeyConfigToBytes(config);
}

// Twelve entries of 8 bytes fill offsets 0 to 95, and three 4-byte numbers bring the total to 108.
// Code 1024 is 0x0400, stored low byte first as 00 04.
TEST(KeyConfigFile, StoredFormIsTheRaw108ByteBlock) {
  const auto bytes = CustomBlock();
  ASSERT_EQ(bytes.size(), kKeyConfigFileBytes);
  // Entry 2 (up): int32 device 1, int16 code 1024, int16 unused 0 at offset 16.
  EXPECT_EQ(bytes[16], 1);
  EXPECT_EQ(bytes[20], 0x00);
  EXPECT_EQ(bytes[21], 0x04);
  EXPECT_EQ(bytes[96], 12);  // entry count
  EXPECT_EQ(bytes[100], 2);  // joysticks
  EXPECT_EQ(bytes[104], 1);  // custom mode
  const cKeyConfig back = KeyConfigFromBytes(bytes);
  EXPECT_EQ(back.entries[2].device, 1);
  EXPECT_EQ(back.entries[2].code, kJoyCodeUp);
  EXPECT_EQ(back.customMode, 1);
  EXPECT_EQ(KeyConfigToBytes(back), bytes);
}

TEST(KeyConfigFile, ShortFilesAreZeroFilledAndMissingOnesGiveTheDefaults) {
  auto bytes = CustomBlock();
  bytes.resize(100);  // joystick count and custom mode cut off
  const cKeyConfig shortFile = KeyConfigFromBytes(bytes);
  EXPECT_EQ(shortFile.entries[2].code, kJoyCodeUp);
  EXPECT_EQ(shortFile.joystickCount, 0);
  EXPECT_EQ(shortFile.customMode, 0);
  // Empty input gives an all-zero block, not the defaults; only a missing file in LoadKeyConfig
  // gives those.
  EXPECT_EQ(KeyConfigFromBytes({}).entryCount, 0);

  test::cTempDir dir;
  cGameRoot root(dir.path);
  cKeyConfig loaded;
  // A value the defaults do not have, so the comparison below fails if the load leaves the old
  // contents in place.
  loaded.customMode = 7;
  LoadKeyConfig(root, loaded);
  EXPECT_EQ(KeyConfigToBytes(loaded), KeyConfigToBytes(cKeyConfig::Defaults()));

  const auto custom = CustomBlock();
  dir.Touch("user_data/KeyConfig.dat", std::string(custom.begin(), custom.end()));
  LoadKeyConfig(root, loaded);
  EXPECT_EQ(loaded.customMode, 1);
  EXPECT_EQ(loaded.PolledJoysticks(), 2);
}

}  // namespace
}  // namespace vex
