#pragma once
#include <cstddef>
#include <string>

namespace vex {

enum class LoadStatus { Ok, Missing, TooNew, Corrupt, IoError };

// How reading a data file went. On anything but Ok the record read into is untouched.
struct cLoadResult {
  LoadStatus status = LoadStatus::Ok;
  int version = 0;                // the file's version, once its header was read
  std::size_t offset = 0;         // Corrupt: the byte offset where the problem was found
  std::string reason;             // Corrupt, IoError, Missing: what went wrong
  std::size_t trailingBytes = 0;  // Ok: bytes after the record, ignored

  bool Ok() const { return status == LoadStatus::Ok; }
  // One line for logs and stderr, e.g. "corrupt at byte 12: ...".
  std::string Describe() const;

  static cLoadResult Failure(LoadStatus status, std::string reason, std::size_t offset = 0) {
    cLoadResult r;
    r.status = status;
    r.reason = std::move(reason);
    r.offset = offset;
    return r;
  }
};

// How writing a file went. On failure the old file is still in place.
struct cSaveResult {
  bool ok = true;
  std::string reason;
  bool Ok() const { return ok; }
  static cSaveResult Failure(std::string reason) { return {false, std::move(reason)}; }
};

}  // namespace vex
