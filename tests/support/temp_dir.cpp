#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace vex::test {

cTempDir::cTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vextest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

cTempDir::~cTempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

cChangeDir::cChangeDir(const std::filesystem::path& dir)
    : previous(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

cChangeDir::~cChangeDir() {
  std::error_code ec;
  std::filesystem::current_path(previous, ec);
}

}  // namespace vex::test
