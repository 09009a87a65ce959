// Any bytes given to the MIDI file check: no crash, no read outside the file,
// and what it reports of an accepted file is consistent.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "audio/smf_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vex::cSmfInfo info;
  if (vex::CheckSmf(std::span<const std::uint8_t>(data, size), info) != vex::SmfRefusal::None)
    return 0;
  if (info.format < 0 || info.format > 1 || (info.trackCount > 0 && info.tracksRead < 1) ||
      info.tracksRead > info.trackCount || info.tracksCut > info.tracksRead)
    std::abort();
  // Every event takes at least two bytes (delta and status).
  if (static_cast<std::size_t>(info.eventCount) * 2 > size) std::abort();
  return 0;
}
