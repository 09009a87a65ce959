/*
 * The failure side of the reader: a read past the end comes to NeedFailed, and FailAt keeps the
 * first offset and reason.
 */
#include "record/byte_reader.h"

#include <cstring>

#include "core/report_log.h"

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

bool cByteReader::NeedFailed(std::size_t n, const char* what) {
  // Avoids formatting a text that FailAt would discard.
  if (failed) return false;
  return Fail(
      FormatText("the file ends inside the %s (%zu bytes needed, %zu left)", what, n, Left()));
}

}  // namespace vex
