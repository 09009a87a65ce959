// Any bytes as a replay file: refused with an offset inside the input, or
// accepted with playable key streams, written and read back to the same bytes,
// and resolved into a stage without fault.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/palette_links.h"
#include "input/replay_file.h"
#include "record/record_io.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  vex::cReplayFile replay;
  const vex::cLoadResult r = vex::ReadReplay(bytes, replay);
  if (!r.Ok()) {
    Check(r.status == vex::LoadStatus::TooNew || r.offset <= size);
    return 0;
  }
  const vex::cReplayKeys& keys = replay.keys;
  Check(keys.dirValues.size() == keys.dirRuns.size() &&
        keys.buttonValues.size() == keys.buttonRuns.size());
  vex::cReplayCursor cursor;
  std::uint16_t dir = 0;
  std::uint16_t buttons = 0;
  for (int frame = 0; frame < 4096 && vex::NextFrame(keys, cursor, dir, buttons) == 0; ++frame) {
  }

  const auto written = vex::WriteRecordFile(replay);
  vex::cReplayFile again;
  Check(vex::ReadRecordFile(written, again, true).Ok() && again.CheckStored().empty());
  Check(vex::WriteRecordFile(again) == written);

  const vex::cCommonPalette common;
  const vex::cDatabases databases;
  vex::ResolveStage(replay.stage, {common, databases});
  Check(replay.stage.blockPalette.size() >= vex::kMinPaletteSize &&
        replay.stage.charaPalette.size() >= vex::kMinPaletteSize &&
        replay.stage.itemPalette.size() >= vex::kMinPaletteSize);
  return 0;
}
