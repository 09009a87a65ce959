// Reads arbitrary bytes as a list of flows and as an item's command list.
// Whatever reads must write back, read again and go through JSON to the same
// bytes, and survive the load steps; whatever does not is refused with an
// offset inside the input.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "flow/flow_load.h"
#include "record/record_io.h"
#include "record/record_json.h"

namespace {

class cFlowList : public vex::cRecord<cFlowList> {
 public:
  std::vector<vex::cFlow> flows;
  template <class V>
  void visit(V& v, int) {
    v.NoRecordPart();
    v.List("flows", flows);
  }
};

class cCommandList : public vex::cRecord<cCommandList> {
 public:
  std::vector<vex::cFlowCommand> commands;
  template <class V>
  void visit(V& v, int) {
    v.NoRecordPart();
    v.List("commands", commands);
  }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

void Prepare(cFlowList& f, const vex::cFlowLoadContext& ctx, const vex::cPaletteSizes& sizes) {
  vex::PrepareFlows(f.flows, ctx);
  vex::RepairPaletteReferences(f.flows, sizes);
}

void Prepare(cCommandList& f, const vex::cFlowLoadContext& ctx, const vex::cPaletteSizes& sizes) {
  vex::PrepareCommands(f.commands, ctx);
  vex::RepairPaletteReferences(f.commands, sizes);
}

template <class T>
void TryShape(std::span<const std::uint8_t> bytes) {
  T record;
  const vex::cLoadResult result = vex::ReadRecordFile(bytes, record, true);
  if (!result.Ok()) {
    Check(result.status == vex::LoadStatus::TooNew || result.offset <= bytes.size());
    return;
  }
  const auto written = vex::WriteRecordFile(record, result.version);
  T again;
  Check(vex::ReadRecordFile(written, again, true).Ok());
  Check(vex::WriteRecordFile(again, result.version) == written);

  T fromJson;
  std::string error;
  Check(vex::RecordFromJson(
      nlohmann::ordered_json::parse(vex::RecordToJson(record, result.version).dump()), fromJson,
      result.version, error));
  Check(vex::WriteRecordFile(fromJson, result.version) == written);

  vex::RunLoadSteps(record, vex::cReadContext{result.version, true});
  vex::cFlowReferences refs;
  refs.animations = refs.sounds = refs.effects = refs.pictures = 3;
  refs.swordTimes = {0, 12};
  Prepare(record, {refs, bytes.size() % 2 == 0}, vex::cPaletteSizes{{2, 3}, {2, 3}, {2, 3}});
  // What the game holds is written at the current version and reads back the same.
  const auto current = vex::WriteRecordFile(record);
  T reloaded;
  Check(vex::ReadRecordFile(current, reloaded, true).Ok());
  Check(vex::WriteRecordFile(reloaded) == current);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  TryShape<cFlowList>(bytes);
  TryShape<cCommandList>(bytes);
  return 0;
}
