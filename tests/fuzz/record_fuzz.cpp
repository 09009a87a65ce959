// Reads arbitrary bytes as each shape of record. Whatever reads must write
// back, read again and go through JSON to the same bytes; whatever does not
// must be refused with an offset inside the input.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>

#include "../data/test_records.h"
#include "../support/memory_source.h"
#include "data/window_data.h"
#include "record/record_io.h"
#include "record/record_json.h"

namespace {

using Maker = std::function<std::unique_ptr<vex::cDataRecord>()>;

// Gives a maker that builds a new default-constructed T on each call. TryShape calls it up to four
// times per input, so no read starts from fields an earlier read filled in.
template <class T>
Maker MakerOf() {
  return [] { return std::make_unique<T>(); };
}

// Unlike assert, this still stops the run when NDEBUG is defined, and the fuzzer records the abort
// as a crash.
void Check(bool ok) {
  if (!ok) std::abort();
}

void TryShape(std::span<const std::uint8_t> bytes, const Maker& make) {
  auto record = make();
  const vex::cLoadResult result = vex::ReadRecordFile(bytes, *record, false);
  // Read through a small window moving along the bytes, the file reads alike.
  vex::test::cMemorySource source(bytes, 1 + bytes.size() % 7, bytes.size());
  // Both small sizes come from the input's length, so a failing input repeats exactly. They stay
  // within 1 to 7 and 1 to 13 and never reach zero: 20 bytes give 7 and 8.
  vex::cByteReader reader(source, bytes.size(), 1 + bytes.size() % 13);
  auto streamed = make();
  const vex::cLoadResult viaWindow = vex::ReadRecordFile(reader, *streamed, false);
  // Compared before looking at Ok(), so a refused input must also fail alike both ways.
  Check(viaWindow.status == result.status && viaWindow.offset == result.offset &&
        viaWindow.reason == result.reason && viaWindow.trailingBytes == result.trailingBytes);
  if (result.Ok())
    Check(vex::WriteRecordFile(*streamed, result.version) ==
          vex::WriteRecordFile(*record, result.version));
  if (!result.Ok()) {
    // An offset equal to the size is allowed. TooNew is exempt from the bound.
    Check(result.status == vex::LoadStatus::TooNew || result.offset <= bytes.size());
    return;
  }
  // This first write, in the version that was read, is the reference for the two round trips
  // below; the input itself is not compared.
  const auto written = vex::WriteRecordFile(*record, result.version);
  auto again = make();
  Check(vex::ReadRecordFile(written, *again, false).Ok());
  Check(vex::WriteRecordFile(*again, result.version) == written);

  const auto body = vex::RecordToJson(*record, result.version);
  auto fromJson = make();
  std::string error;
  Check(vex::RecordFromJson(nlohmann::ordered_json::parse(body.dump()), *fromJson, result.version,
                            error));
  Check(vex::WriteRecordFile(*fromJson, result.version) == written);

  // The log is global and outlives one input, so it is emptied first. The load steps come last,
  // when no byte comparison depends on the record any more.
  vex::test::gLoadLog.clear();
  vex::RunLoadSteps(*record, vex::cReadContext{result.version, true});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the makers are built once for the whole run; each input is then tried as all six
  // shapes.
  static const Maker shapes[] = {MakerOf<vex::test::cRich>(),      MakerOf<vex::test::cExample>(),
                                 MakerOf<vex::test::cVersioned>(), MakerOf<vex::test::cNode>(),
                                 MakerOf<vex::test::cListFile>(),  MakerOf<vex::cWindowData>()};
  const std::span<const std::uint8_t> bytes(data, size);
  for (const Maker& make : shapes)
    TryShape(bytes, make);
  return 0;
}
