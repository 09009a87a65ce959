/*
 * Creates and removes temporary folders and switches the current directory, each tied to an
 * object's lifetime. Constructors throw when they fail, while destructors ignore errors.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace vex::test {

cTempDir::cTempDir() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string, which
  // afterwards holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "vextest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

cTempDir::~cTempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

void cTempDir::Touch(const std::string& name, const std::string& content) const {
  const std::filesystem::path p = std::filesystem::path(path) / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

bool cTempDir::Has(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::path(path) / name);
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
