#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/host.h"

namespace vex {

// A file of per-frame fingerprints, one line a frame: the frame number and
// 16 hex digits. Two runs that must agree are compared line by line.
class cHashLog {
 public:
  // Creates or empties the file. False when it cannot be written.
  bool Open(const std::string& path);
  bool IsOpen() const { return file != nullptr; }
  void Write(std::uint64_t frame, std::uint64_t hash);

 private:
  struct cCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, cCloser> file;
};

// The fingerprint of a finished picture: its visible colours, row by row.
std::uint64_t HashPicture(const cFrameView& frame);

}  // namespace vex
