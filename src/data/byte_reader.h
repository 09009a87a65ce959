#pragma once
#include <cstdint>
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
  bool Int8(std::int8_t& out, const char* what);
  bool Int16(std::int16_t& out, const char* what);
  bool Int32(std::int32_t& out, const char* what);
  bool Double(double& out, const char* what);
  // Copies n raw bytes.
  bool Bytes(void* out, std::size_t n, const char* what);
  // Raw little-endian integer of 1, 2 or 4 bytes, sign-extended.
  bool Int(int width, std::int32_t& out, const char* what);

 private:
  bool Need(std::size_t n, const char* what);

  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
  bool failed = false;
  std::size_t failOffset = 0;
  std::string failReason;
};

}  // namespace vex
