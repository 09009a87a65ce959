#pragma once
// The stage's own pictures besides the system sheets: the per-character
// bitmaps, the sword pictures and the effect sheets of the databases, read
// once when the stage scene starts.
#include <array>
#include <vector>

#include "graphics/dd_surface.h"

namespace vex {

class cDatabases;

class cStagePictures {
 public:
  // Reads every picture the databases name. One that cannot be read is
  // reported with its file name and stays empty; the stage goes on without it.
  void Load(const cDatabases& db);

  // Null where the picture is missing. `mirrored` gives the cells turned
  // for a left-facing owner.
  DDSURFACEDATA* CharaBitmap(int entry, bool mirrored);
  DDSURFACEDATA* Sword(int type, bool mirrored);
  DDSURFACEDATA* Effect(int entry);

 private:
  using cPair = std::array<DDSURFACEDATA, 2>;
  static DDSURFACEDATA* Pick(std::vector<cPair>& list, int index, bool mirrored);

  std::vector<cPair> charaBitmaps;
  std::vector<cPair> swords;
  std::vector<DDSURFACEDATA> effects;
};

}  // namespace vex
