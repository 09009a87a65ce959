/*
 * Creates a uniquely named folder and makes it the current directory, remembering the earlier one
 * so that destruction can go back.
 */
#include "support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace vex::test {

cTempGameFolder::cTempGameFolder() {
  previous = std::filesystem::current_path().string();
  std::string pattern = (std::filesystem::temp_directory_path() / "vexgame-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path = pattern;
  std::filesystem::current_path(path);
}

cTempGameFolder::~cTempGameFolder() {
  std::error_code ec;
  // The directory is changed back first, so the folder is no longer the current one when it is
  // removed.
  std::filesystem::current_path(previous, ec);
  std::filesystem::remove_all(path, ec);
}

void cTempGameFolder::MakeParents(const std::string& relative) const {
  const std::filesystem::path parent = std::filesystem::path(path) / relative;
  std::filesystem::create_directories(parent.parent_path());
}

}  // namespace vex::test
