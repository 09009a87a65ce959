#pragma once
// A data file read a piece at a time. A large stage then never sits in memory
// twice, once as bytes and once as records.
#include <cstdint>
#include <string>

#include "record/byte_reader.h"
#include "record/load_result.h"

namespace vex {

class cFileSource final : public cByteSource {
 public:
  cFileSource() = default;
  cFileSource(const cFileSource&) = delete;
  cFileSource& operator=(const cFileSource&) = delete;
  ~cFileSource() override;

  // Missing when the file does not exist; IoError when it cannot be opened, is
  // no regular file or is larger than any data file.
  cLoadResult Open(const std::string& hostPath);
  // The length the file had when it was opened.
  std::size_t Size() const { return size; }
  std::size_t Read(std::uint8_t* out, std::size_t n) override;
  // What went wrong when a read failed; empty otherwise.
  const std::string& ReadError() const { return readError; }

 private:
  int fd = -1;
  std::size_t size = 0;
  std::string readError;
};

}  // namespace vex
