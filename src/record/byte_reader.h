#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace vex {

// A bounds-checked little-endian cursor over bytes held in memory. The first
// failure latches: later reads fail too, and the offset and reason of the
// first one are kept for the report.
class cByteReader {
 public:
  explicit cByteReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

  std::size_t Offset() const { return offset; }
  std::size_t Left() const { return bytes.size() - offset; }
  bool Failed() const { return failed; }
  std::size_t FailOffset() const { return failOffset; }
  const std::string& FailReason() const { return failReason; }

  // Records a failure at `at` (default: the current offset); always returns false.
  bool Fail(std::string reason);
  bool FailAt(std::size_t at, std::string reason);

  // `what` names the value for the failure text ("field count", "string length").
  // Reading is the inner loop of every stage load, so the happy path is inline.
  bool Int8(std::int8_t& out, const char* what) {
    if (!Need(1, what)) return false;
    out = static_cast<std::int8_t>(bytes[offset++]);
    return true;
  }
  bool Int16(std::int16_t& out, const char* what) {
    if (!Need(2, what)) return false;
    out = static_cast<std::int16_t>(LoadLE(2));
    offset += 2;
    return true;
  }
  bool Int32(std::int32_t& out, const char* what) {
    if (!Need(4, what)) return false;
    out = static_cast<std::int32_t>(LoadLE(4));
    offset += 4;
    return true;
  }
  bool Double(double& out, const char* what) {
    if (!Need(8, what)) return false;
    const std::uint64_t v = LoadLE(4) | LoadLE(4, 4) << 32;
    std::memcpy(&out, &v, sizeof out);
    offset += 8;
    return true;
  }
  // Copies n raw bytes.
  bool Bytes(void* out, std::size_t n, const char* what) {
    if (!Need(n, what)) return false;
    if (n != 0) std::memcpy(out, bytes.data() + offset, n);
    offset += n;
    return true;
  }
  // Raw little-endian integer of 1, 2 or 4 bytes, sign-extended.
  bool Int(int width, std::int32_t& out, const char* what) {
    switch (width) {
      case 1: {
        std::int8_t v = 0;
        if (!Int8(v, what)) return false;
        out = v;
        return true;
      }
      case 2: {
        std::int16_t v = 0;
        if (!Int16(v, what)) return false;
        out = v;
        return true;
      }
      default:
        return Int32(out, what);
    }
  }

 private:
  bool Need(std::size_t n, const char* what) {
    if (!failed && n <= Left()) return true;
    return NeedFailed(n, what);
  }
  bool NeedFailed(std::size_t n, const char* what);
  // `width` bytes at offset + skip as an unsigned little-endian number.
  std::uint64_t LoadLE(int width, std::size_t skip = 0) const {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i)
      v |= static_cast<std::uint64_t>(bytes[offset + skip + static_cast<std::size_t>(i)])
           << (8 * i);
    return v;
  }

  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
  bool failed = false;
  std::size_t failOffset = 0;
  std::string failReason;
};

}  // namespace vex
