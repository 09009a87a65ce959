#include "shell/hash_log.h"

#include <cinttypes>

#include "core/state_hash.h"

namespace vex {

bool cHashLog::Open(const std::string& path) {
  file.reset(std::fopen(path.c_str(), "w"));
  return file != nullptr;
}

void cHashLog::Write(std::uint64_t frame, std::uint64_t hash) {
  if (!file) return;
  std::fprintf(file.get(), "%" PRIu64 " %016" PRIx64 "\n", frame, hash);
  // A run that is killed still leaves every finished frame in the file.
  std::fflush(file.get());
}

std::uint64_t HashPicture(const cFrameView& frame) {
  cStateHasher hash;
  hash.AddInt(frame.width);
  hash.AddInt(frame.height);
  if (!frame.pixels) return hash.Value();
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * (frame.stride / 4);
    // Two pixels a word; the unused top byte of each is left out.
    int x = 0;
    for (; x + 1 < frame.width; x += 2)
      hash.Add((static_cast<std::uint64_t>(row[x] & 0xFFFFFFu) << 32) | (row[x + 1] & 0xFFFFFFu));
    if (x < frame.width) hash.Add(row[x] & 0xFFFFFFu);
  }
  return hash.Value();
}

}  // namespace vex
