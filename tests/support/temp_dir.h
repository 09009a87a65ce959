#pragma once
#include <filesystem>
#include <string>

namespace vex::test {

// A fresh folder under the system temp folder, removed with everything in it.
class cTempDir {
 public:
  cTempDir();
  ~cTempDir();
  cTempDir(const cTempDir&) = delete;
  cTempDir& operator=(const cTempDir&) = delete;

  std::filesystem::path Path() const { return path; }
  std::string operator/(const std::string& name) const {
    return (std::filesystem::path(path) / name).string();
  }
  // Creates a file (and its folders) below the folder; `name` uses '/'.
  void Touch(const std::string& name, const std::string& content = "x") const;
  bool Has(const std::string& name) const;

  std::string path;
};

// Runs with the current directory switched to a folder; restores it at the end.
class cChangeDir {
 public:
  explicit cChangeDir(const std::filesystem::path& dir);
  ~cChangeDir();

 private:
  std::filesystem::path previous;
};

}  // namespace vex::test
