// Reads arbitrary bytes as every kind of data file the converter knows (the
// system data, the databases, ...). Whatever reads must write back, read again
// and go through JSON to the same bytes, and survive the load-time steps;
// whatever does not must be refused with an offset inside the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "data/palette_links.h"
#include "data/stage_data.h"
#include "record/record_io.h"
#include "record/record_json.h"
#include "vexdata/record_kinds.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void TryKind(std::span<const std::uint8_t> bytes, const vex::cRecordKind& kind) {
  auto record = kind.make();
  const vex::cLoadResult result = vex::ReadKindFile(kind, bytes, *record);
  if (!result.Ok()) {
    Check(result.status == vex::LoadStatus::TooNew || result.offset <= bytes.size());
    return;
  }
  const auto written = vex::WriteKindFile(kind, *record, result.version);
  auto again = kind.make();
  Check(vex::ReadKindFile(kind, written, *again).Ok());
  Check(vex::WriteKindFile(kind, *again, result.version) == written);

  auto fromJson = kind.make();
  std::string error;
  Check(vex::RecordFromJson(vex::RecordToJson(*record, result.version), *fromJson, result.version,
                            error));
  Check(vex::WriteKindFile(kind, *fromJson, result.version) == written);

  vex::RunLoadSteps(*record, vex::cReadContext{result.version, true});
  if (auto* stage = dynamic_cast<vex::cStageData*>(record.get())) {
    const vex::cCommonPalette common;
    const vex::cDatabases databases;
    vex::ResolveStage(*stage, {common, databases});
  }
  // An upgraded record is a current one.
  auto current = kind.make();
  Check(vex::ReadRecordFile(vex::WriteRecordFile(*record), *current, false).Ok());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // A version header newer than the program's is refused by every kind that
  // has one before it reads further; no record need be made for it.
  std::int32_t version = 0;
  const bool tooNew = size >= 4 && (std::memcpy(&version, data, 4), version > vex::DATA_VERSION);
  const auto kinds = vex::RecordKinds();
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const vex::cRecordKind& kind = kinds[k];
    if (tooNew && !kind.headerless) continue;
    // Kinds that differ only by file name read alike: one of them is enough.
    bool seen = false;
    for (std::size_t j = 0; j < k; ++j)
      seen = seen || (kinds[j].make == kind.make && kinds[j].headerless == kind.headerless);
    if (!seen) TryKind(bytes, kind);
  }
  return 0;
}
