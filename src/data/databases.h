#pragma once
// The ten databases of "data\\database\\": the media and reusable definitions
// that palette records and commands refer to by index.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/database_records.h"
#include "data/game_root.h"
#include "record/load_result.h"
#include "record/record.h"

namespace vex {

// The databases in their load order.
enum class DatabaseId {
  AnimeSet,
  Anime,
  CharaBitmap,
  SwordType,
  Effect,
  CharaEffect,
  ScreenEffect,
  Picture,
  Sound,
  Bgm,
};
inline constexpr int kDatabaseCount = 10;

// The stored path of a database ("data\\database\\AnimeSet.dat", ...).
std::string_view DatabasePath(DatabaseId id);

// Sword types kept from files older than 828.
inline constexpr std::size_t kOldSwordTypeLimit = 128;

// One database file: a count and that many entries, no record part.
template <class T, DatabaseId kId>
class cDatabaseFile : public cRecord<cDatabaseFile<T, kId>> {
 public:
  std::vector<T> entries;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.NoRecordPart();
    v.List("entries", entries);
  }
  void AfterLoad(const cReadContext& ctx) override;
};

extern template class cDatabaseFile<cAnimeSet, DatabaseId::AnimeSet>;
extern template class cDatabaseFile<cAnime, DatabaseId::Anime>;
extern template class cDatabaseFile<cBitmapEntry, DatabaseId::CharaBitmap>;
extern template class cDatabaseFile<cSwordType, DatabaseId::SwordType>;
extern template class cDatabaseFile<cEffectEntry, DatabaseId::Effect>;
extern template class cDatabaseFile<cEffectDef, DatabaseId::CharaEffect>;
extern template class cDatabaseFile<cEffectDef, DatabaseId::ScreenEffect>;
extern template class cDatabaseFile<cPictureEntry, DatabaseId::Picture>;
extern template class cDatabaseFile<cSoundEntry, DatabaseId::Sound>;
extern template class cDatabaseFile<cBgmEntry, DatabaseId::Bgm>;

using cAnimeSetFile = cDatabaseFile<cAnimeSet, DatabaseId::AnimeSet>;
using cAnimeFile = cDatabaseFile<cAnime, DatabaseId::Anime>;
using cCharaBitmapFile = cDatabaseFile<cBitmapEntry, DatabaseId::CharaBitmap>;
using cSwordTypeFile = cDatabaseFile<cSwordType, DatabaseId::SwordType>;
using cEffectFile = cDatabaseFile<cEffectEntry, DatabaseId::Effect>;
using cCharaEffectFile = cDatabaseFile<cEffectDef, DatabaseId::CharaEffect>;
using cScreenEffectFile = cDatabaseFile<cEffectDef, DatabaseId::ScreenEffect>;
using cPictureFile = cDatabaseFile<cPictureEntry, DatabaseId::Picture>;
using cSoundFile = cDatabaseFile<cSoundEntry, DatabaseId::Sound>;
using cBgmFile = cDatabaseFile<cBgmEntry, DatabaseId::Bgm>;

// Values derived from the databases once they are loaded.
struct cDatabaseLookups {
  // Per Bmp_CharaExc entry: the width of one picture cell in pixels.
  std::vector<int> charaCellWidth;
  // Per sword type: the hit box of its first frame; hasFrames is false for a
  // type without frames (a sword of that type does nothing).
  struct cSwordHit {
    int width = 0;
    int height = 0;
    bool hasFrames = false;
  };
  std::vector<cSwordHit> swordHit;
};

// The process-wide database set.
class cDatabases {
 public:
  std::vector<cAnimeSet> animeSets;
  std::vector<cAnime> animes;
  std::vector<cBitmapEntry> charaBitmaps;
  std::vector<cSwordType> swordTypes;
  std::vector<cEffectEntry> effects;
  std::vector<cEffectDef> charaEffects;
  std::vector<cEffectDef> screenEffects;
  std::vector<cPictureEntry> pictures;
  std::vector<cSoundEntry> sounds;
  std::vector<cBgmEntry> bgms;

  cDatabaseLookups lookups;

  // Entry lookups with the checked access of every program list: a bad index
  // is reported, the game is asked to close, and entry 0 is used.
  const cAnimeSet& AnimeSet(int index) const;
  const cAnime& Anime(int index) const;
  const cBitmapEntry& CharaBitmap(int index) const;
  const cSwordType& SwordType(int index) const;
  const cEffectEntry& Effect(int index) const;
  const cEffectDef& CharaEffect(int index) const;
  const cEffectDef& ScreenEffect(int index) const;
  const cPictureEntry& Picture(int index) const;
  const cSoundEntry& Sound(int index) const;
  const cBgmEntry& Bgm(int index) const;

  // The number of entries of a database.
  int Count(DatabaseId id) const;

  // Builds `lookups` from the lists.
  void BuildLookups();
};

// How loading the databases went: on failure, which file and why.
struct cDatabaseLoad {
  bool ok = true;
  DatabaseId failed = DatabaseId::AnimeSet;
  cLoadResult result;
};

// Loads the ten files in order into a fresh set; `databases` is replaced only
// when all of them loaded. The first failure is reported (ReportLoadFailure
// with the file's name) and stops the load.
cDatabaseLoad LoadDatabases(const cGameRoot& root, cDatabases& databases);

}  // namespace vex
