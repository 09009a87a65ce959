#pragma once
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace vex::test {

// A fresh temporary folder made the current directory for the object's life
// (game code opens files relative to it); removed afterwards.
class cTempGameFolder {
 public:
  cTempGameFolder() : cd(dir.Path()) {}

  const std::string& Path() const { return dir.path; }
  // Makes the folders of a relative file path.
  void MakeParents(const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(relative).parent_path());
  }

 private:
  cTempDir dir;
  cChangeDir cd;
};

}  // namespace vex::test
