/*
 * Reads the ten database files into memory, adapts entries from older file versions and derives
 * small per-entry tables from them. LoadDatabases runs LoadOne per file; each call parses into a
 * temporary cDatabaseFile and moves its entries into a fresh cDatabases, which replaces the
 * caller's set only at the end. The AfterLoad methods go by the file's version to trim or rename
 * what old files held. BuildLookups is a separate step: a successful load leaves the lookups
 * empty, so it must run afterwards, before they are read.
 */
#include "data/databases.h"

#include <algorithm>
#include <utility>

#include "core/checked.h"
#include "core/cp932.h"
#include "core/report_log.h"
#include "data/data_folders.h"
#include "data/record_file.h"

namespace vex {

namespace {

// Text that has no CP932 form is kept as its UTF-8 bytes, so a name is never lost to a failed
// conversion.
std::string Sjis(std::string_view utf8) {
  return Utf8ToCp932(utf8).value_or(std::string(utf8));
}

constexpr std::size_t kBasicAnimations = 4;
// The position is the slot number: AfterLoad writes names 2 and 3 back into slots 2 and 3, so the
// order matters.
constexpr std::string_view kBasicAnimationNames[kBasicAnimations] = {"立ち", "立ち移動", "飛行",
                                                                     "飛行移動"};

// Parses into a local file object, so a failed read leaves `into` as it was. The failure is both
// logged and noted in `load`, which keeps its initial ok state otherwise.
template <class T, DatabaseId kId>
bool LoadOne(const cGameRoot& root, std::vector<T>& into, cDatabaseLoad& load) {
  cDatabaseFile<T, kId> file;
  const std::string_view path = DatabasePath(kId);
  const cLoadResult result = LoadFile(root, path, file);
  if (!result.Ok()) {
    ReportLoadFailure(path, result);
    load.ok = false;
    load.failed = kId;
    load.result = result;
    return false;
  }
  into = std::move(file.entries);
  return true;
}

}  // namespace

// The enumerator's value is the table index, so names::kDatabases must keep the same order as
// DatabaseId.
std::string_view DatabasePath(DatabaseId id) {
  return names::kDatabases[static_cast<std::size_t>(id)];
}

cAnimeSet::cAnimeSet() : slots(kBasicAnimations) {
  for (std::size_t i = 0; i < kBasicAnimations; ++i)
    slots[i].name = Sjis(kBasicAnimationNames[i]);
}

void cAnimeSet::AfterLoad(const cReadContext& ctx) {
  // Older sets had exactly the four basic animations.
  if (ctx.version < 119) slots.resize(kBasicAnimations);
  if (ctx.version < 128) {
    // After this the set has exactly four slots, which makes the writes to 2 and 3 valid. Slots 0
    // and 1 keep their stored names. A version 120 set comes only through here; a version 100 set
    // passes both branches.
    slots.resize(kBasicAnimations);
    slots[2].name = Sjis(kBasicAnimationNames[2]);
    slots[3].name = Sjis(kBasicAnimationNames[3]);
  }
}

// The branches are chosen at compile time by kId; for a database not named in them this does
// nothing.
template <class T, DatabaseId kId>
void cDatabaseFile<T, kId>::AfterLoad(const cReadContext& ctx) {
  if constexpr (kId == DatabaseId::SwordType) {
    if (ctx.version < 828 && entries.size() > kOldSwordTypeLimit) {
      // Logged before the cut, so the message shows the stored count: a version 800 file with 200
      // types reports 200 and keeps indexes 0 to 127.
      Report("SwordType.dat ver %d: %zu sword types, the first %zu kept", ctx.version,
             entries.size(), kOldSwordTypeLimit);
      entries.resize(kOldSwordTypeLimit);
    }
  }
  if constexpr (kId == DatabaseId::CharaEffect || kId == DatabaseId::ScreenEffect) {
    // Files of these versions had parameters whose defaults later changed; the
    // old defaults are not known, so the stored values are kept.
    if (ctx.version <= 510 && !entries.empty())
      Report("%s ver %d: effect parameters kept as stored", std::string(DatabasePath(kId)).c_str(),
             ctx.version);
  }
}

// These pair with the extern templates in the header. AfterLoad is defined only in this source
// file, so a new database needs a line in both places or it will not link.
template class cDatabaseFile<cAnimeSet, DatabaseId::AnimeSet>;
template class cDatabaseFile<cAnime, DatabaseId::Anime>;
template class cDatabaseFile<cBitmapEntry, DatabaseId::CharaBitmap>;
template class cDatabaseFile<cSwordType, DatabaseId::SwordType>;
template class cDatabaseFile<cEffectEntry, DatabaseId::Effect>;
template class cDatabaseFile<cEffectDef, DatabaseId::CharaEffect>;
template class cDatabaseFile<cEffectDef, DatabaseId::ScreenEffect>;
template class cDatabaseFile<cPictureEntry, DatabaseId::Picture>;
template class cDatabaseFile<cSoundEntry, DatabaseId::Sound>;
template class cDatabaseFile<cBgmEntry, DatabaseId::Bgm>;

const cAnimeSet& cDatabases::AnimeSet(int index) const {
  return CheckedAt(animeSets, index);
}
const cAnime& cDatabases::Anime(int index) const {
  return CheckedAt(animes, index);
}
const cBitmapEntry& cDatabases::CharaBitmap(int index) const {
  return CheckedAt(charaBitmaps, index);
}
const cSwordType& cDatabases::SwordType(int index) const {
  return CheckedAt(swordTypes, index);
}
const cEffectEntry& cDatabases::Effect(int index) const {
  return CheckedAt(effects, index);
}
const cEffectDef& cDatabases::CharaEffect(int index) const {
  return CheckedAt(charaEffects, index);
}
const cEffectDef& cDatabases::ScreenEffect(int index) const {
  return CheckedAt(screenEffects, index);
}
const cPictureEntry& cDatabases::Picture(int index) const {
  return CheckedAt(pictures, index);
}
const cSoundEntry& cDatabases::Sound(int index) const {
  return CheckedAt(sounds, index);
}
const cBgmEntry& cDatabases::Bgm(int index) const {
  return CheckedAt(bgms, index);
}

int cDatabases::Count(DatabaseId id) const {
  // Stays 0 for a value that matches no enumerator.
  std::size_t n = 0;
  switch (id) {
    case DatabaseId::AnimeSet:
      n = animeSets.size();
      break;
    case DatabaseId::Anime:
      n = animes.size();
      break;
    case DatabaseId::CharaBitmap:
      n = charaBitmaps.size();
      break;
    case DatabaseId::SwordType:
      n = swordTypes.size();
      break;
    case DatabaseId::Effect:
      n = effects.size();
      break;
    case DatabaseId::CharaEffect:
      n = charaEffects.size();
      break;
    case DatabaseId::ScreenEffect:
      n = screenEffects.size();
      break;
    case DatabaseId::Picture:
      n = pictures.size();
      break;
    case DatabaseId::Sound:
      n = sounds.size();
      break;
    case DatabaseId::Bgm:
      n = bgms.size();
      break;
  }
  return static_cast<int>(n);
}

// Rebuilds both tables from nothing, one element per entry, so an entry's index works in its table
// too. Call it again after changing charaBitmaps or swordTypes.
void cDatabases::BuildLookups() {
  constexpr int kCell = 32;
  lookups.charaCellWidth.clear();
  for (const cBitmapEntry& b : charaBitmaps) {
    // A cell of no width cannot be cut from a picture: such an entry uses 32.
    // The width is capped far above any picture so it cannot overflow.
    const bool sized = b.cellSizeOn != 0 && b.cellSizeUnits > 0;
    // 3 units give 96 pixels; at the cap, 65536 * 32 = 2097152 still fits an int.
    lookups.charaCellWidth.push_back(sized ? std::min(b.cellSizeUnits, 1 << 16) * kCell : kCell);
  }
  lookups.swordHit.clear();
  for (const cSwordType& s : swordTypes) {
    cDatabaseLookups::cSwordHit hit;
    // A type without frames still gets a blank element below; skipping it would shift the index of
    // each later type.
    if (!s.frames.empty()) {
      hit.width = s.frames[0].hitW;
      hit.height = s.frames[0].hitH;
      hit.hasFrames = true;
    }
    lookups.swordHit.push_back(hit);
  }
}

cDatabaseLoad LoadDatabases(const cGameRoot& root, cDatabases& databases) {
  cDatabaseLoad load;
  cDatabases fresh;
  // && goes left to right and stops at the first false, so files after a failed one are not opened
  // and `load` describes that one failure.
  const bool ok = LoadOne<cAnimeSet, DatabaseId::AnimeSet>(root, fresh.animeSets, load) &&
                  LoadOne<cAnime, DatabaseId::Anime>(root, fresh.animes, load) &&
                  LoadOne<cBitmapEntry, DatabaseId::CharaBitmap>(root, fresh.charaBitmaps, load) &&
                  LoadOne<cSwordType, DatabaseId::SwordType>(root, fresh.swordTypes, load) &&
                  LoadOne<cEffectEntry, DatabaseId::Effect>(root, fresh.effects, load) &&
                  LoadOne<cEffectDef, DatabaseId::CharaEffect>(root, fresh.charaEffects, load) &&
                  LoadOne<cEffectDef, DatabaseId::ScreenEffect>(root, fresh.screenEffects, load) &&
                  LoadOne<cPictureEntry, DatabaseId::Picture>(root, fresh.pictures, load) &&
                  LoadOne<cSoundEntry, DatabaseId::Sound>(root, fresh.sounds, load) &&
                  LoadOne<cBgmEntry, DatabaseId::Bgm>(root, fresh.bgms, load);
  // The caller's databases have not been touched yet, so the previous set stays usable.
  if (!ok) return load;
  // Entry 0 is the none entry: it never runs an effect.
  if (!fresh.charaEffects.empty()) fresh.charaEffects[0].kind = 0;
  if (!fresh.screenEffects.empty()) fresh.screenEffects[0].kind = 0;
  // Replaces the whole set, lookups included, with the fresh one whose lookups are still empty.
  // References into the old lists are no longer valid after this.
  databases = std::move(fresh);
  return load;
}

}  // namespace vex
