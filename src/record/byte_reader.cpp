/*
 * Latches the first failure and slides the window for the reads declared inline in the header.
 * Those come here through NeedMore when the window is too short; it calls Refill if there is a
 * source, and records a failure if the bytes still lack. Refill moves the unread bytes to the
 * front, so base plus offset stays the same position.
 */
#include "record/byte_reader.h"

#include <algorithm>
#include <cstring>

#include "core/report_log.h"

namespace vex {

bool cByteReader::Fail(std::string reason) {
  return FailAt(Offset(), std::move(reason));
}

bool cByteReader::FailAt(std::size_t at, std::string reason) {
  if (!failed) {
    failed = true;
    failOffset = at;
    failReason = std::move(reason);
  }
  return false;
}

bool cByteReader::Refill(std::size_t n) {
  const std::size_t kept = bytes.size() - offset;
  if (const std::size_t size = std::max(window, n); buffer.size() < size) {
    std::vector<std::uint8_t> grown(size);
    if (kept != 0) std::memcpy(grown.data(), bytes.data() + offset, kept);
    buffer.swap(grown);
  } else if (kept != 0) {
    // memmove, as bytes already views this buffer and the ranges may overlap.
    std::memmove(buffer.data(), bytes.data() + offset, kept);
  }
  base += offset;
  offset = 0;
  const std::size_t want = std::min(buffer.size(), total - base);
  std::size_t filled = kept;
  while (filled < want) {
    const std::size_t got = source->Read(buffer.data() + filled, want - filled);
    if (got == 0) break;
    filled += got;
  }
  bytes = std::span<const std::uint8_t>(buffer.data(), filled);
  // A source that ended early (a file cut short while read) is as long as it gave.
  if (filled < want) total = base + filled;
  return n <= filled;
}

bool cByteReader::NeedMore(std::size_t n, const char* what) {
  if (failed) return false;
  // Checking Left first keeps an oversized n from growing the buffer.
  if (source && n <= Left() && Refill(n)) return true;
  return Fail(
      FormatText("the file ends inside the %s (%zu bytes needed, %zu left)", what, n, Left()));
}

}  // namespace vex
