/*
 * Builds default project data in memory and writes it out as the record files of a game folder.
 * The two Make functions return plain values, which a test can change before handing them to
 * WriteProject. That function sends the system data, the databases and the palette through one
 * helper, which turns a stored path into a real one and serialises the record at the requested
 * version.
 */
#include "support/project_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/cp932.h"
#include "data/common_palette.h"
#include "data/path_helpers.h"
#include "record/record_io.h"

namespace vex::test {

namespace {

// Stored paths use backslashes, so the path is split and joined again part by part:
// "data\\System.dat" ends up as System.dat in the data folder under root. A failed ASSERT leaves
// only this function, so WriteProject still goes on to its next record.
void WriteRecord(const std::filesystem::path& root, std::string_view stored,
                 const cDataRecord& record, int version) {
  std::filesystem::path path = root;
  for (const std::string& part : SplitStoredPath(stored))
    path /= part;
  std::filesystem::create_directories(path.parent_path());
  const auto bytes = WriteRecordFile(record, version);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// File is the record type that wraps the entries on disk. It can't be deduced, so each call names
// it, and it has to match the id, which alone decides the path.
template <class File, class T>
void WriteDatabase(const std::filesystem::path& root, DatabaseId id, const std::vector<T>& entries,
                   int version) {
  File file;
  file.entries = entries;
  WriteRecord(root, DatabasePath(id), file, version);
}

}  // namespace

cSystemData MakeSystemData() {
  using namespace system_lists;
  cSystemData s;
  // The title is stored in code page 932. The conversion result is dereferenced directly, so a
  // replacement title must be convertible too.
  s.gameTitle = *Utf8ToCp932("テストゲーム");
  s.extraLifeStep = 10000;
  s.fontFace = 60;
  s.flashSpeed = 16;
  s.handOverGroups.assign(kGroups, 0);
  s.resetGroups.assign(kGroups, 0);
  s.statusItems.resize(kStatusItems);
  s.initialLives.assign(kPlayModes, 3);
  s.infiniteLives.assign(kPlayModes, 0);
  s.modeSettings.resize(kPlayModes);
  for (cModeSettings& m : s.modeSettings)
    m.genreOn.assign(kGenres, 1);
  // Texts are pushed in index order, so that position i holds the default for text i. The ini keys
  // below follow the same rule.
  for (int i = 0; i < kSystemTexts; ++i)
    s.systemTexts.push_back(DefaultSystemText(i));
  s.soundNames.assign(kSoundNames, "");
  s.menuMusic.assign(kMusicKinds, 0);
  s.menuMusicLoop.assign(kMusicKinds, 1);
  s.titleItems.resize(kTitleItems);
  s.storyMenuItems.resize(kStoryMenuItems);
  s.optionItems.resize(kOptionItems);
  // The loop goes over pointers to the three menus, so the items are enabled in place and not in
  // copies.
  for (auto* items : {&s.titleItems, &s.storyMenuItems, &s.optionItems})
    for (cMenuItem& item : *items)
      item.enabled = 1;
  s.rankingModeNames.assign(kRankingModes, "");
  for (int row = 0; row < kIniKeys; ++row)
    s.iniKeys.push_back(DefaultIniKey(row));
  return s;
}

// The single entry in each list takes index 0, so the first entry a test appends gets index 1.
cDatabases MakeDatabases() {
  cDatabases d;
  d.animeSets.resize(1);
  d.animes.resize(1);
  d.charaBitmaps.resize(1);
  d.swordTypes.resize(1);
  d.effects.resize(1);
  d.charaEffects.resize(1);
  d.screenEffects.resize(1);
  d.pictures.resize(1);
  d.sounds.resize(1);
  d.bgms.resize(1);
  return d;
}

// The same version goes to every file, so the folder reads as one project saved by one release.
void WriteProject(const std::filesystem::path& root, const cSystemData& system, const cDatabases& d,
                  int version) {
  WriteRecord(root, "data\\System.dat", system, version);
  WriteDatabase<cAnimeSetFile>(root, DatabaseId::AnimeSet, d.animeSets, version);
  WriteDatabase<cAnimeFile>(root, DatabaseId::Anime, d.animes, version);
  WriteDatabase<cCharaBitmapFile>(root, DatabaseId::CharaBitmap, d.charaBitmaps, version);
  WriteDatabase<cSwordTypeFile>(root, DatabaseId::SwordType, d.swordTypes, version);
  WriteDatabase<cEffectFile>(root, DatabaseId::Effect, d.effects, version);
  WriteDatabase<cCharaEffectFile>(root, DatabaseId::CharaEffect, d.charaEffects, version);
  WriteDatabase<cScreenEffectFile>(root, DatabaseId::ScreenEffect, d.screenEffects, version);
  WriteDatabase<cPictureFile>(root, DatabaseId::Picture, d.pictures, version);
  WriteDatabase<cSoundFile>(root, DatabaseId::Sound, d.sounds, version);
  WriteDatabase<cBgmFile>(root, DatabaseId::Bgm, d.bgms, version);
  WriteRecord(root, "data\\CommonPalette.cplt4", cCommonPalette{}, version);
}

}  // namespace vex::test
