#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace vex {

// Where a streaming reader takes its bytes from: up to n of them into `out`,
// fewer only at the end (or on an error the source keeps).
class cByteSource {
 public:
  virtual ~cByteSource() = default;
  virtual std::size_t Read(std::uint8_t* out, std::size_t n) = 0;
};

// A bounds-checked little-endian cursor over bytes held in memory, or read
// from a source a window at a time. The first failure latches: later reads
// fail too, and the offset and reason of the first one are kept for the report.
class cByteReader {
 public:
  explicit cByteReader(std::span<const std::uint8_t> bytes) : bytes(bytes), total(bytes.size()) {}
  // `size` bytes are expected from `source`; a source that ends sooner makes
  // the reads past its end fail as a short file would.
  cByteReader(cByteSource& source, std::size_t size, std::size_t window = 1 << 16)
      : total(size), source(&source), window(window) {}

  std::size_t Offset() const { return base + offset; }
  std::size_t Left() const { return total - Offset(); }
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
    if (!failed && n <= bytes.size() - offset) return true;
    return NeedMore(n, what);
  }
  bool NeedMore(std::size_t n, const char* what);
  // Moves the window on until it holds n bytes from the offset; false when the
  // source ends first.
  bool Refill(std::size_t n);
  // `width` bytes at offset + skip as an unsigned little-endian number.
  std::uint64_t LoadLE(int width, std::size_t skip = 0) const {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i)
      v |= static_cast<std::uint64_t>(bytes[offset + skip + static_cast<std::size_t>(i)])
           << (8 * i);
    return v;
  }

  std::span<const std::uint8_t> bytes;  // the window: all of them without a source
  std::size_t offset = 0;               // in the window
  std::size_t base = 0;                 // the window's first byte in the whole
  std::size_t total;
  cByteSource* source = nullptr;
  std::size_t window = 0;
  std::vector<std::uint8_t> buffer;
  bool failed = false;
  std::size_t failOffset = 0;
  std::string failReason;
};

}  // namespace vex
