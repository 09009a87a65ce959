/*
 * Reads the pictures the databases name into surfaces and hands them out by database number. Load
 * builds three lists as long as the databases' own, so an entry's number is also its index here.
 * The lookups return pointers into those lists, which hold only until the next Load, and null for
 * a picture that is not there.
 */
#include "stage/stage_pictures.h"

#include "core/cp932.h"
#include "core/report_log.h"
#include "data/databases.h"
#include "graphics/dd_draw.h"

namespace vex {

namespace {

// Reads `file` into `sd`, its cells of `mirrorWidth` turned when that is
// positive; reports the picture's `kind` and name when it cannot be read.
void Read(DDSURFACEDATA& sd, const std::string& file, int mirrorWidth, const char* kind) {
  // An entry that names no file keeps its empty surface and is not reported.
  if (file.empty()) return;
  if (DDCreateSurfaceFromFile(&sd, file, true, 32, true, DTMEMORYTYPE_VIDEO_RT, false, false,
                              mirrorWidth, 0, false) != DD_OK)
    ReportTrace("%s %s 読み込み失敗！", kind, Cp932ToUtf8(file).c_str());
}

}  // namespace

void cStagePictures::Load(const cDatabases& db) {
  charaBitmaps.clear();
  charaBitmaps.resize(db.charaBitmaps.size());
  // Entry 0 is no picture.
  for (std::size_t i = 1; i < db.charaBitmaps.size(); ++i) {
    const std::string& file = db.charaBitmaps[i].file;
    // Mirroring turns each cell in place, so it needs the cell width; entries past the end of the
    // lookup list count as 32 wide.
    const int cell = i < db.lookups.charaCellWidth.size() ? db.lookups.charaCellWidth[i] : 32;
    Read(charaBitmaps[i][0], file, 0, "専用bmp");
    // Tried only after the plain picture loaded, so a missing file is reported once, not twice.
    if (charaBitmaps[i][0].Exists()) Read(charaBitmaps[i][1], file, cell, "専用bmp");
  }
  swords.clear();
  swords.resize(db.swordTypes.size());
  for (std::size_t i = 0; i < db.swordTypes.size(); ++i) {
    cPair& pair = swords[i];
    Read(pair[0], db.swordTypes[i].file, 0, "ソード");
    // The left-facing sword is the whole picture turned.
    if (pair[0].Exists()) {
      Read(pair[1], db.swordTypes[i].file, pair[0].width, "ソード");
    }
  }
  effects.clear();
  effects.resize(db.effects.size());
  for (std::size_t i = 1; i < db.effects.size(); ++i)
    Read(effects[i], db.effects[i].file, 0, "エフェクト");
}

DDSURFACEDATA* cStagePictures::Pick(std::vector<cPair>& list, int index, bool mirrored) {
  // Covers numbers from outside the list as well as pictures that did not load.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  DDSURFACEDATA& sd = list[static_cast<std::size_t>(index)][mirrored ? 1 : 0];
  return sd.Exists() ? &sd : nullptr;
}

DDSURFACEDATA* cStagePictures::CharaBitmap(int entry, bool mirrored) {
  return Pick(charaBitmaps, entry, mirrored);
}

DDSURFACEDATA* cStagePictures::Sword(int type, bool mirrored) {
  return Pick(swords, type, mirrored);
}

DDSURFACEDATA* cStagePictures::Effect(int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= effects.size()) return nullptr;
  DDSURFACEDATA& sd = effects[static_cast<std::size_t>(entry)];
  return sd.Exists() ? &sd : nullptr;
}

}  // namespace vex
