/*
 * Converts between the stored key configuration block and a cKeyConfig, and loads it from the game
 * folder. LoadKeyConfig sets the defaults first, so each early return leaves a usable
 * configuration.
 */
#include <algorithm>

#include "core/report_log.h"
#include "data/game_root.h"
#include "input/key_config.h"
#include "record/atomic_file.h"
#include "record/byte_reader.h"
#include "record/record_io.h"

namespace vex {

cKeyConfig KeyConfigFromBytes(std::span<const std::uint8_t> bytes) {
  // The block is read raw in one piece: what the file lacks stays zero.
  std::vector<std::uint8_t> block(kKeyConfigFileBytes, 0);
  // Bytes past 108 are ignored. A 100-byte file ends after entryCount, so joystickCount and
  // customMode become 0, which selects the built-in mapping.
  std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
  cKeyConfig config;
  cByteReader reader(block);
  ReadRecord(reader, config, cReadContext{});
  return config;
}

std::vector<std::uint8_t> KeyConfigToBytes(const cKeyConfig& config) {
  cByteWriter writer;
  WriteRecord(writer, config);
  return writer.Take();
}

void LoadKeyConfig(const cGameRoot& root, cKeyConfig& config) {
  config = cKeyConfig::Defaults();
  const auto path = root.HostPath("user_data\\KeyConfig.dat");
  if (!path) return;
  std::vector<std::uint8_t> bytes;
  const cLoadResult result = ReadWholeFile(*path, bytes);
  // A missing file is normal and passes silently; other failures are logged.
  if (result.status == LoadStatus::Missing) return;
  if (!result.Ok()) {
    Report("KeyConfig.dat: %s", result.Describe().c_str());
    return;
  }
  config = KeyConfigFromBytes(bytes);
}

}  // namespace vex
