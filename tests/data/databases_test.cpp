/*
 * Writes project databases to temporary folders, loads them back and checks what survives. LoadAt
 * sends a single database file through a chosen format version, which shows how older files are
 * upgraded; RichDatabases fills a whole project with recognisable values for the full load and for
 * the failure cases. Further tests count the fields each version stores, check access outside a
 * database and match file names to record kinds.
 */
#include "data/databases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "data/record_file.h"
#include "record/record_io.h"
#include "support/access_fault_sink.h"
#include "support/project_files.h"
#include "support/temp_dir.h"
#include "vexdata/record_kinds.h"

namespace vex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Names are held as CP932 in the records, while the literals here are UTF-8. value() requires that
// the text can be converted.
std::string Sjis(const char* utf8) {
  return Utf8ToCp932(utf8).value();
}

// `entries` written as a database file of `version`, then loaded as the game does.
template <class File>
File LoadAt(const File& source, int version) {
  test::cTempDir dir;
  const std::string path = dir / "db.dat";
  // Writing at an old version leaves out the fields that version did not have, so whatever the
  // source held there is lost before the load begins.
  const Bytes bytes = WriteRecordFile(source, version);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  File loaded;
  const cLoadResult result = LoadHostFile(path, loaded);
  // ASSERT_ macros return without a value and cannot be used in a function that returns a File, so
  // a failure is recorded here and the caller continues with whatever was loaded.
  EXPECT_TRUE(result.Ok()) << result.Describe();
  // Bytes left over would mean that the writer and the reader disagree on the layout of this
  // version.
  EXPECT_EQ(result.trailingBytes, 0u);
  return loaded;
}

// Values are chosen to stand out after loading: negative numbers, CP932 names, nested lists of
// different lengths, and entries that the load or the lookups must treat specially.
cDatabases RichDatabases() {
  cDatabases d = test::MakeDatabases();
  d.animeSets.resize(2);
  d.animeSets[1].name = Sjis("主人公");
  d.animeSets[1].setValue3 = 5;
  d.animeSets[1].slots.resize(5);
  d.animeSets[1].slots[4].animeValue2 = -1;
  d.animeSets[1].slots[4].steps = {cAnimeStep{}, cAnimeStep{}};
  d.animeSets[1].slots[4].steps[1].value = -3;
  d.animeSets[1].slots[4].steps[1].duration = 2;
  d.animes[0].animeValue1 = -300;
  d.charaBitmaps.resize(4);
  d.charaBitmaps[1].cellSizeOn = 1;
  d.charaBitmaps[1].cellSizeUnits = 2;
  d.charaBitmaps[2].cellSizeOn = 1;  // units 0: plain cells
  d.charaBitmaps[3].cellSizeUnits = 3;
  d.charaBitmaps[3].file = "chara.bmp";
  d.swordTypes.resize(3);
  d.swordTypes[1].frames.resize(2);
  d.swordTypes[1].frames[0].hitW = 40;
  d.swordTypes[1].frames[0].hitH = 12;
  d.swordTypes[1].frames[1].mirrorY = 1;
  d.swordTypes[1].file2 = "sword2.bmp";
  d.effects[0].frames.resize(1);
  d.effects[0].effectValue3 = 9;
  d.charaEffects.resize(2);
  d.charaEffects[0].kind = 4;  // the none entry never runs
  d.charaEffects[1].kind = 10;
  d.charaEffects[1].params = {1, 2, 3, 4, 5};
  d.screenEffects[0].kind = 6;
  d.pictures[0].option = 3;
  d.sounds.resize(2);
  d.sounds[1].file = "jump.wav";
  d.bgms[0].volume = 80;
  return d;
}

TEST(Databases, ProjectOfTheCurrentVersionLoads) {
  test::cTempDir dir;
  const cDatabases source = RichDatabases();
  test::WriteProject(dir.Path(), test::MakeSystemData(), source);
  cDatabases d;
  const cDatabaseLoad load = LoadDatabases(cGameRoot(dir.path), d);
  ASSERT_TRUE(load.ok) << load.result.Describe();
  EXPECT_EQ(d.animeSets[1].name, Sjis("主人公"));
  EXPECT_EQ(d.animeSets[1].setValue3, 5);
  ASSERT_EQ(d.animeSets[1].slots.size(), 5u);
  // RichDatabases gives this slot no name, so the one expected here was already in the set when
  // its slots were resized.
  EXPECT_EQ(d.animeSets[1].slots[2].name, Sjis("飛行"));
  EXPECT_EQ(d.animeSets[1].slots[4].animeValue2, -1);
  EXPECT_EQ(d.animeSets[1].slots[4].steps[1].value, -3);
  EXPECT_EQ(d.Anime(0).animeValue1, -300);
  EXPECT_EQ(d.SwordType(1).frames[1].mirrorY, 1);
  EXPECT_EQ(d.SwordType(1).file2, "sword2.bmp");
  EXPECT_EQ(d.Effect(0).effectValue3, 9);
  EXPECT_EQ(d.CharaEffect(1).params[4], 5);
  // Stored as 4 and 6 by RichDatabases: the first entry of both effect lists comes back with kind
  // 0.
  EXPECT_EQ(d.CharaEffect(0).kind, 0);
  EXPECT_EQ(d.ScreenEffect(0).kind, 0);
  EXPECT_EQ(d.Picture(0).option, 3);
  EXPECT_EQ(d.Sound(1).file, "jump.wav");
  EXPECT_EQ(d.Bgm(0).volume, 80);
  EXPECT_EQ(d.Count(DatabaseId::CharaBitmap), 4);

  // The lookups are built in a separate step, from the entries as loaded.
  d.BuildLookups();
  // The size in units counts only when it is switched on and not zero: entry 1 gives 2 * 32 = 64,
  // entry 2 has 0 units, and entry 3 has 3 units but is switched off.
  EXPECT_EQ(d.lookups.charaCellWidth, (std::vector<int>{32, 64, 32, 32}));
  ASSERT_EQ(d.lookups.swordHit.size(), 3u);
  EXPECT_TRUE(d.lookups.swordHit[1].hasFrames);
  // Only frame 0 of this sword was given a hit size, 40 by 12. Sword 2 has no frames and so no hit
  // size to offer.
  EXPECT_EQ(d.lookups.swordHit[1].width, 40);
  EXPECT_EQ(d.lookups.swordHit[1].height, 12);
  EXPECT_FALSE(d.lookups.swordHit[2].hasFrames);
}

TEST(Databases, OlderFilesAreUpgradedPerFile) {
  // `option` meant nothing before 153; Bmp_CharaExc stores it from 152.
  for (int version : {151, 152, 153}) {
    SCOPED_TRACE(version);
    cSoundFile sounds;
    sounds.entries.resize(2);
    sounds.entries[1].option = 7;
    sounds.entries[1].file = "a.wav";
    const cSoundFile loaded = LoadAt(sounds, version);
    EXPECT_EQ(loaded.entries[1].option, version < 153 ? 0 : 7);
    EXPECT_EQ(loaded.entries[1].file, "a.wav");
    cCharaBitmapFile bitmaps;
    bitmaps.entries.resize(1);
    bitmaps.entries[0].option = 7;
    // At 152 the file does carry the 7, so the 0 is the work of the load and not of a field left
    // out by the writer.
    EXPECT_EQ(LoadAt(bitmaps, version).entries[0].option, version < 153 ? 0 : 7);
    cSwordTypeFile swords;
    swords.entries.resize(1);
    swords.entries[0].option = 7;
    EXPECT_EQ(LoadAt(swords, version).entries[0].option, version < 153 ? 0 : 7);
  }

  // Old projects kept at most 128 sword types.
  struct SwordCase {
    int version;
    std::size_t stored, loaded;
  };
  // 827 is the last version with the limit and 828 the first without it. The 120 case shows that a
  // shorter list is not padded.
  for (const SwordCase c : {SwordCase{800, 130, 128}, SwordCase{800, 120, 120},
                            SwordCase{827, 129, 128}, SwordCase{828, 130, 130}}) {
    SCOPED_TRACE(c.version);
    cSwordTypeFile swords;
    swords.entries.resize(c.stored);
    // Marks the last entry expected to survive, index 127 for a list cut to 128, which proves that
    // the cut drops entries from the end.
    swords.entries[c.loaded - 1].name = "last kept";
    const cSwordTypeFile loaded = LoadAt(swords, c.version);
    ASSERT_EQ(loaded.entries.size(), c.loaded);
    EXPECT_EQ(loaded.entries.back().name, "last kept");
  }

  // Animation sets: exactly four slots before 128, the flying ones named.
  struct SetCase {
    int version;
    std::size_t stored, loaded;
    bool renamed;
  };
  // Before 128 a set of two slots is padded to four and a set of six is cut to four. From 128 on
  // both keep their stored length.
  for (const SetCase c : {SetCase{100, 2, 4, true}, SetCase{127, 6, 4, true},
                          SetCase{128, 6, 6, false}, SetCase{128, 2, 2, false}}) {
    SCOPED_TRACE(c.version);
    cAnimeSetFile sets;
    sets.entries.resize(1);
    sets.entries[0].slots.resize(c.stored);
    // Every stored slot gets the same name, so the flying names found after loading can only come
    // from the upgrade.
    for (cAnime& slot : sets.entries[0].slots)
      slot.name = "old";
    const cAnimeSetFile loaded = LoadAt(sets, c.version);
    const auto& slots = loaded.entries[0].slots;
    ASSERT_EQ(slots.size(), c.loaded);
    EXPECT_EQ(slots[0].name, "old");
    if (c.renamed) {
      EXPECT_EQ(slots[2].name, Sjis("飛行"));
      EXPECT_EQ(slots[3].name, Sjis("飛行移動"));
    } else {
      // Looks at slot 1 because the shortest set here has only two slots.
      EXPECT_EQ(slots[1].name, "old");
    }
  }
  // A set read from a version without setValue3 keeps the new set's 0.
  cAnimeSetFile sets;
  sets.entries.resize(1);
  sets.entries[0].setValue3 = 9;
  // 118 is the last version without the field, so the 9 is never written; at 119 it is.
  EXPECT_EQ(LoadAt(sets, 118).entries[0].setValue3, 0);
  EXPECT_EQ(LoadAt(sets, 119).entries[0].setValue3, 9);

  // Tunes from before the volume setting play at full volume.
  cBgmFile bgms;
  bgms.entries.resize(1);
  bgms.entries[0].volume = 40;
  EXPECT_EQ(LoadAt(bgms, 813).entries[0].volume, 100);
  EXPECT_EQ(LoadAt(bgms, 814).entries[0].volume, 40);

  // Effect parameters of old files are kept as stored.
  cScreenEffectFile effects;
  effects.entries.resize(2);
  effects.entries[1].kind = 6;
  effects.entries[1].params = {10, 20, 30, 40, 50};
  // The parameters sit in entry 1, as entry 0 is the none entry.
  EXPECT_EQ(LoadAt(effects, 500).entries[1].params, effects.entries[1].params);
}

// The number of field entries each version stores, at the versions that
// added fields.
TEST(Databases, FieldsStoredByEachVersion) {
  struct Case {
    const char* what;
    std::function<std::size_t(int)> fields;
    int version;
    std::size_t count;
  };
  // Holds a copy of the record and binds it to the requested version, which gives the number of
  // fields without writing a file.
  auto of = [](auto record) {
    return [record](int version) { return Bind(record, version).fields.size(); };
  };
  // Rows come in pairs, the last version before a change and the first one with it. A field added
  // at a new version needs such a pair too.
  const Case cases[] = {
      {"anime", of(cAnime{}), 54, 0},           {"anime", of(cAnime{}), 55, 3},
      {"set", of(cAnimeSet{}), 118, 2},         {"set", of(cAnimeSet{}), 119, 3},
      {"bitmap", of(cBitmapEntry{}), 151, 0},   {"bitmap", of(cBitmapEntry{}), 152, 1},
      {"bitmap", of(cBitmapEntry{}), 171, 1},   {"bitmap", of(cBitmapEntry{}), 172, 3},
      {"sword", of(cSwordType{}), 150, 0},      {"sword", of(cSwordType{}), 151, 1},
      {"frame", of(cSwordFrame{}), 137, 8},     {"frame", of(cSwordFrame{}), 138, 10},
      {"effect", of(cEffectEntry{}), 150, 3},   {"effect", of(cEffectEntry{}), 151, 4},
      {"picture", of(cPictureEntry{}), 150, 0}, {"picture", of(cPictureEntry{}), 151, 1},
      {"bgm", of(cBgmEntry{}), 813, 1},         {"bgm", of(cBgmEntry{}), 814, 2},
      {"effect def", of(cEffectDef{}), 100, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.fields(c.version), c.count) << c.what << " at " << c.version;
  // params is one entry of five values: 4 + 20 bytes.
  cEffectDef def;
  // The five values count as one field but take 20 bytes, 24 with the 4 in front of them, so the
  // whole file comes to 40 bytes.
  EXPECT_EQ(WriteRecordFile(def).size(), 4u + 4u + 24u + 4u + 4u);
}

TEST(Databases, CarriageReturnsAreRemovedFromNames) {
  cPictureFile pictures;
  pictures.entries.resize(1);
  pictures.entries[0].name = "two\r\nlines";
  EXPECT_EQ(LoadAt(pictures, DATA_VERSION).entries[0].name, "two\nlines");
}

// A database that cannot be read stops the load at that file, names it, and
// leaves the databases in use as they were.
TEST(Databases, AFileThatCannotBeReadStopsTheLoad) {
  // spoil receives the path of one file in an otherwise complete project and damages it, so the
  // load can fail nowhere else.
  struct Case {
    const char* what;
    DatabaseId id;
    std::function<void(const std::string&)> spoil;
    LoadStatus status;
  };
  const Case cases[] = {
      {"missing", DatabaseId::Picture, [](const std::string& p) { std::filesystem::remove(p); },
       LoadStatus::Missing},
      {"cut short", DatabaseId::AnimeSet,
       [](const std::string& p) {
         std::filesystem::resize_file(p, std::filesystem::file_size(p) - 3);
       },
       LoadStatus::Corrupt},
      {"negative count", DatabaseId::Bgm,
       [](const std::string& p) {
         // The length is given because the text contains zero bytes. The first four bytes are the
         // version, 0x36C or 876 in little-endian order, and the next four are a count of -1.
         std::ofstream(p, std::ios::binary).write("\x6c\x03\0\0\xff\xff\xff\xff", 8);
       },
       LoadStatus::Corrupt},
      {"too new", DatabaseId::Sound,
       [](const std::string& p) {
         // Version 877, one above the version accepted in the row before. Once the program reads
         // 877, this number has to rise or the row no longer tests a file that is too new.
         std::ofstream(p, std::ios::binary).write("\x6d\x03\0\0\0\0\0\0", 8);
       },
       LoadStatus::TooNew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::cTempDir dir;
    test::WriteProject(dir.Path(), test::MakeSystemData(), RichDatabases());
    const cGameRoot root(dir.path);
    // The path is resolved while the file still exists, as the first case removes it.
    c.spoil(*root.HostPath(DatabasePath(c.id)));
    cDatabases live;
    // Three sounds differ from the two in the project, so this count shows that nothing loaded has
    // replaced the live data, even when files ahead of the bad one were read without trouble.
    live.sounds.resize(3);
    const cDatabaseLoad load = LoadDatabases(root, live);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.failed, c.id);
    EXPECT_EQ(load.result.status, c.status);
    EXPECT_EQ(live.sounds.size(), 3u);
    EXPECT_TRUE(live.animeSets.empty());
  }
}

TEST(Databases, LookupsOutsideADatabaseAreCheckedAccess) {
  cDatabases d = test::MakeDatabases();
  d.sounds[0].file = "none";
  test::cExpectAccessFaults faults;
  // An index past the end falls back to entry 0.
  EXPECT_EQ(d.Sound(3).file, "none");
  d.bgms.clear();
  EXPECT_EQ(d.Bgm(0).file, "");
  ASSERT_EQ(faults.Reports().size(), 2u);
  // rfind at position 0 tests the start of the text only. The element size that follows is left
  // out, since it depends on the compiler and library.
  EXPECT_EQ(faults.Reports()[0].rfind("err V[3] ( 1 ,", 0), 0u);
  EXPECT_EQ(faults.Reports()[1], "invalid vector<T> subscript");
}

TEST(Databases, ConverterKnowsEveryFileByName) {
  const char* const files[] = {"System.dat",       "AnimeSet.dat",  "Anime.dat",
                               "Bmp_CharaExc.dat", "SwordType.dat", "Effect.dat",
                               "CharaEffect.dat",  "ScrEffect.dat", "Picture.dat",
                               "Sound.dat",        "Bgm.dat"};
  for (const char* name : files) {
    // Project paths use backslashes, and the kind must be found from the last part of the path.
    const cRecordKind* kind = RecordKindForFile(std::string("data\\database\\") + name);
    ASSERT_NE(kind, nullptr) << name;
    // Both lookups must return the same object, not merely an equal one.
    EXPECT_EQ(FindRecordKind(kind->name), kind);
  }
  // A bare name works without a folder. These two share their first letters, so a match on the
  // beginning alone could confuse them.
  EXPECT_EQ(RecordKindForFile("Anime.dat")->name, "anime");
  EXPECT_EQ(RecordKindForFile("AnimeSet.dat")->name, "anime-set");
}

}  // namespace
}  // namespace vex
