/*
 * Each call appends to one growing buffer, low byte first, with no padding or length prefix; Bytes
 * looks at the result and Take moves it out.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vex {

// Appends little-endian values to a byte buffer held in memory.
class cByteWriter {
 public:
  void Int(int width, std::int32_t value) {
    // Unsigned, so shifts bring in zeros. Only the low `width` bytes are stored: -2 at width 2
    // becomes FE FF.
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < width; ++i)
      bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Int8(std::int8_t v) { Int(1, v); }
  void Int16(std::int16_t v) { Int(2, v); }
  void Int32(std::int32_t v) { Int(4, v); }
  void Double(double value) {
    std::uint64_t v = 0;
    std::memcpy(&v, &value, sizeof v);
    for (int i = 0; i < 8; ++i)
      bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Raw(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

  const std::vector<std::uint8_t>& Bytes() const { return bytes; }
  std::vector<std::uint8_t> Take() { return std::move(bytes); }

 private:
  std::vector<std::uint8_t> bytes;
};

}  // namespace vex
