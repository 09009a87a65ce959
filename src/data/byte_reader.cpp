/*
 * Decodes values from a span in memory, each read passing Need before it touches a byte. The
 * offset advances only after that check, so it never passes the end, and a failed read leaves its
 * output unchanged. Int8, Int16 and Int32 build on Int. Failures are recorded in FailAt, whose
 * false result callers can return directly.
 */
#include "data/byte_reader.h"

#include <cstring>

#include "shell/report_log.h"

namespace vex {

bool cByteReader::Fail(std::string reason) {
  return FailAt(offset, std::move(reason));
}

bool cByteReader::FailAt(std::size_t at, std::string reason) {
  if (!failed) {
    failed = true;
    failOffset = at;
    failReason = std::move(reason);
  }
  return false;
}

bool cByteReader::Need(std::size_t n, const char* what) {
  if (failed) return false;
  // Comparing with Left() avoids the sum offset + n, which could wrap for a huge n.
  if (n <= Left()) return true;
  return Fail(
      FormatText("the file ends inside the %s (%zu bytes needed, %zu left)", what, n, Left()));
}

bool cByteReader::Bytes(void* out, std::size_t n, const char* what) {
  if (!Need(n, what)) return false;
  // An empty span may have a null data pointer, so memcpy is skipped for zero bytes.
  if (n != 0) std::memcpy(out, bytes.data() + offset, n);
  offset += n;
  return true;
}

bool cByteReader::Int(int width, std::int32_t& out, const char* what) {
  if (!Need(static_cast<std::size_t>(width), what)) return false;
  std::uint32_t v = 0;
  for (int i = 0; i < width; ++i)
    v |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  offset += static_cast<std::size_t>(width);
  if (width < 4) {
    const std::uint32_t sign = 1u << (8 * width - 1);
    // For width 1, 0xFE gives (254 ^ 128) - 128 = -2, and 0x07 gives (7 ^ 128) - 128 = 7.
    v = (v ^ sign) - sign;  // sign-extend without relying on shifts of negatives
  }
  out = static_cast<std::int32_t>(v);
  return true;
}

bool cByteReader::Int8(std::int8_t& out, const char* what) {
  std::int32_t v = 0;
  if (!Int(1, v, what)) return false;
  out = static_cast<std::int8_t>(v);
  return true;
}

bool cByteReader::Int16(std::int16_t& out, const char* what) {
  std::int32_t v = 0;
  if (!Int(2, v, what)) return false;
  out = static_cast<std::int16_t>(v);
  return true;
}

bool cByteReader::Int32(std::int32_t& out, const char* what) {
  return Int(4, out, what);
}

bool cByteReader::Double(double& out, const char* what) {
  if (!Need(8, what)) return false;
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i)
    v |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
  offset += 8;
  std::memcpy(&out, &v, sizeof out);
  return true;
}

}  // namespace vex
