#pragma once
#include <filesystem>
#include <string>

namespace vex::test {

// A fresh folder under the system temp folder, removed with everything in it.
class cTempDir {
 public:
  cTempDir();
  ~cTempDir();
  const std::filesystem::path& Path() const { return path; }
  std::string operator/(const std::string& name) const { return (path / name).string(); }

 private:
  std::filesystem::path path;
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
