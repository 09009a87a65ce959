#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vex::test {

// A folder under the system's temporary folder, removed with everything in it.
class cTempDir {
 public:
  cTempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "vextest-XXXXXX").string();
    if (mkdtemp(t.data())) path = t;
  }
  ~cTempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  cTempDir(const cTempDir&) = delete;
  cTempDir& operator=(const cTempDir&) = delete;

  // Creates a file (and its folders) below the folder; `name` uses '/'.
  void Touch(const std::string& name, const std::string& content = "x") const {
    const std::filesystem::path p = std::filesystem::path(path) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  bool Has(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::path(path) / name);
  }

  std::string path;
};

}  // namespace vex::test
