#pragma once
// Bytes handed out the way a file might give them: at most `step` at a time,
// and none past `limit` (a file shorter than it said).
#include <algorithm>
#include <cstdint>
#include <span>

#include "record/byte_reader.h"

namespace vex::test {

class cMemorySource final : public cByteSource {
 public:
  cMemorySource(std::span<const std::uint8_t> bytes, std::size_t step, std::size_t limit)
      : bytes(bytes), step(step), limit(std::min(limit, bytes.size())) {}
  std::size_t Read(std::uint8_t* out, std::size_t n) override {
    const std::size_t give = std::min({n, step, limit - at});
    std::copy_n(bytes.data() + at, give, out);
    at += give;
    return give;
  }

 private:
  std::span<const std::uint8_t> bytes;
  std::size_t step;
  std::size_t limit;
  std::size_t at = 0;
};

}  // namespace vex::test
