#pragma once
#include <string>

namespace vex::test {

// A fresh folder under the system's temporary folder, made the current
// directory for the object's life (game code opens files relative to it);
// removed with everything in it afterwards.
class cTempGameFolder {
 public:
  cTempGameFolder();
  ~cTempGameFolder();
  cTempGameFolder(const cTempGameFolder&) = delete;
  cTempGameFolder& operator=(const cTempGameFolder&) = delete;

  const std::string& Path() const { return path; }
  // Makes the folders of a relative file path.
  void MakeParents(const std::string& relative) const;

 private:
  std::string path;
  std::string previous;
};

}  // namespace vex::test
