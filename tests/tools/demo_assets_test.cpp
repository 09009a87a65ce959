// The demo game's generated media: loadable by the game, with the cells and
// formats the game reads, and named by the project's records.
#include "demogen/demo_assets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "core/messages.h"
#include "data/game_root.h"
#include "graphics/bmp_decoder.h"
#include "graphics/dd_device.h"
#include "graphics/system_surfaces.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"

namespace vex {
namespace {

// If two files share a path the later one wins, so the map can be smaller than the list.
std::map<std::string, std::vector<std::uint8_t>> ByPath(const std::vector<demo::cDemoFile>& files) {
  std::map<std::string, std::vector<std::uint8_t>> m;
  for (const demo::cDemoFile& f : files)
    m[f.storedPath] = f.bytes;
  return m;
}

// Reads the project's JSON from the source tree, not from generated output. A file that can't be
// opened makes the parse throw, which fails the test.
nlohmann::json Record(const std::string& relative) {
  std::ifstream in(std::string(VEX_SOURCE_DIR) + "/demo/data/" + relative);
  return nlohmann::json::parse(in);
}

// Little-endian read of up to 4 bytes, starting from the last: 22 56 in hex gives 0x5622, or
// 22050. Reading past the end throws through at().
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | b.at(at + static_cast<std::size_t>(i));
  return v;
}
// Big-endian counterpart for MIDI, whose numbers store the high byte first.
std::uint32_t Be(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v = v << 8 | b.at(at + static_cast<std::size_t>(i));
  return v;
}
// Gives an empty string near the end of the data, so a truncated file fails the comparison and
// isn't read out of range.
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
  return at + 4 <= b.size() ? std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                                          b.begin() + static_cast<std::ptrdiff_t>(at + 4))
                            : std::string();
}

TEST(DemoAssetsTest, TheGameLoadsEverySystemImageFromTheGeneratedFolder) {
  // The drawing state outlives a single test, so it is released here and again at the end.
  DDRelease();
  cHeadlessHost host;
  host.quiet = true;
  AttachMessageHost(&host);
  {
    test::cTempGameFolder folder;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoAssets(folder.Path(), error)) << error;
    const cGameRoot root(folder.Path());
    DDSetImageRoot(root);
    // The demo project names black as its transparent colour; the palette
    // image's top-left pixel agrees, so either colour mode keys the same pixels.
    ASSERT_TRUE(DDLoadSystemPalette(0, 0, 0, 0));
    const cDDContext& dd = DDContext();
    // The OR is 0 only if all three components are.
    EXPECT_EQ(dd.transRed | dd.transGreen | dd.transBlue, 0);
    for (int row = 0; row < kSystemSurfaceCount; ++row) {
      const DDSYSTEMSURFACE& d = kSystemSurfaceTable[static_cast<std::size_t>(row)];
      if (std::string_view(d.fileName) == "E") continue;
      const int rows[] = {row};
      EXPECT_TRUE(DDLoadSystemSurfaces(rows)) << d.fileName;
    }
    // Optional images the demo ships: the enemies, the picture title menu,
    // the map backdrop and the backgrounds.
    for (const int row : {6, 7, 48, 54, 55, 56, 57})
      EXPECT_GT(DDSystemSurface(row).width, 0)
          << kSystemSurfaceTable[static_cast<std::size_t>(row)].fileName;
    // Catches a load that succeeds but still puts up a message.
    EXPECT_TRUE(host.boxes.empty());
  }
  // The host is a local object, so it must be detached before the test returns.
  AttachMessageHost(nullptr);
  DDRelease();
}

TEST(DemoAssetsTest, SheetsHaveTheCellsTheGameDrawsFrom) {
  struct Expect {
    const char* file;
    int width, height;  // at least
    int cellWidth;      // the width is a whole number of these
    bool exact;
  };
  // clang-format off
  const Expect kExpect[] = {
    {"bmp\\StatusWindow.bmp", 640, 20, 1, true},   {"bmp\\Title.bmp", 640, 480, 1, true},
    {"bmp\\Window.bmp", 640, 480, 1, false},       {"bmp\\Mark.bmp", 32, 480, 32, false},
    {"bmp\\Shot.bmp", 32, 480, 32, false},         {"bmp\\Character1.bmp", 32, 32, 32, false},
    {"bmp\\Character2.bmp", 32, 32, 32, false},    {"bmp\\Block.bmp", 32, 32, 32, false},
    {"bmp\\Item.bmp", 32, 32, 32, false},          {"bmp\\Item_Mini.bmp", 16, 16, 16, false},
    {"bmp\\Word.bmp", 320, 192, 1, false},         {"bmp\\Accessory.bmp", 128, 209, 1, false},
    {"bmp\\Symbol.bmp", 26 * 16, 16, 1, false},    {"bmp\\GameMode.bmp", 32, 7 * 32, 1, false},
    {"bmp\\WorldMapChip.bmp", 160, 32, 160, false}, {"bmp\\WorldEvent.bmp", 64, 32, 1, false},
  };
  // clang-format on
  const auto images = ByPath(demo::DemoImages());
  for (const Expect& e : kExpect) {
    SCOPED_TRACE(e.file);
    ASSERT_TRUE(images.count(e.file));
    const cBmpResult bmp = DecodeBmp(images.at(e.file));
    ASSERT_TRUE(bmp.ok) << bmp.error;
    EXPECT_GE(bmp.image.width, e.width);
    EXPECT_GE(bmp.image.height, e.height);
    // A cell width of 1 divides everything, so those rows check only the size.
    EXPECT_EQ(bmp.image.width % e.cellWidth, 0);
    if (e.exact) {
      // Packs both sizes into one number, 640 x 480 becoming 6400480, so one comparison covers
      // width and height.
      EXPECT_EQ(bmp.image.width * 10000 + bmp.image.height, e.width * 10000 + e.height);
    }
  }
  // One palette for every image; only its entry 0 is the transparent colour,
  // so nothing drawn turns transparent by accident.
  const cBmpResult palette = DecodeBmp(images.at("bmp\\plt\\Palette.bmp"));
  ASSERT_TRUE(palette.ok);
  ASSERT_EQ(palette.image.palette.size(), 256u);
  EXPECT_EQ(palette.image.At(0, 0) & 0xFFFFFF, 0u);
  // Starts at 1 because entry 0 is the one that has to be black.
  for (std::size_t i = 1; i < 256; ++i) {
    const cBmpPaletteEntry& p = palette.image.palette[i];
    EXPECT_NE(p.red | p.green | p.blue, 0) << "entry " << i;
  }
  for (const auto& [name, bytes] : images) {
    const cBmpResult bmp = DecodeBmp(bytes);
    ASSERT_TRUE(bmp.ok) << name;
    EXPECT_EQ(bmp.image.bitCount, 8) << name;
    EXPECT_EQ(bmp.image.palette.size(), 256u) << name;
  }
}

// RIFF/WAVE with a 16-byte PCM "fmt " chunk (the game refuses longer ones)
// and a data chunk that fills the rest of the file.
void ExpectPlayableWav(const std::vector<std::uint8_t>& b) {
  // 44 bytes are the RIFF header (12), the fmt chunk (24) and the data chunk's header (8). The
  // ASSERT stops here on anything shorter, before the fixed offsets are read.
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(Tag(b, 0), "RIFF");
  // A RIFF size doesn't count the tag and the size field itself, hence the 8.
  EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
  EXPECT_EQ(Tag(b, 8), "WAVE");
  EXPECT_EQ(Tag(b, 12), "fmt ");
  EXPECT_EQ(Le(b, 16, 4), 16u);
  EXPECT_EQ(Le(b, 20, 2), 1u);  // PCM
  // One channel, then 22050 samples a second and 16 bits a sample.
  EXPECT_EQ(Le(b, 22, 2), 1u);
  EXPECT_EQ(Le(b, 24, 4), 22050u);
  EXPECT_EQ(Le(b, 34, 2), 16u);
  EXPECT_EQ(Tag(b, 36), "data");
  EXPECT_EQ(Le(b, 40, 4), b.size() - 44);
  int loudest = 0;
  // The cast brings back the sign of a sample: 0xF448 is read as 62536 and becomes -3000. The peak
  // then has to exceed 3000, so a silent or nearly silent file fails.
  for (std::size_t i = 44; i + 1 < b.size(); i += 2)
    loudest = std::max(loudest, std::abs(static_cast<std::int16_t>(Le(b, i, 2))));
  EXPECT_GT(loudest, 3000);
}

TEST(DemoAssetsTest, EverySoundTheProjectNamesIsAPlayableWav) {
  const auto sounds = ByPath(demo::DemoSounds());
  std::set<std::string> named;
  const nlohmann::json system = Record("System.json");
  ASSERT_EQ(system["body"]["soundNames"].size(), 17u);
  for (const auto& name : system["body"]["soundNames"]) {
    const std::string path = name.get<std::string>();
    EXPECT_LE(path.size(), 15u) << path;  // the system data keeps 16-byte names
    named.insert(path);
  }
  const nlohmann::json database = Record("database/Sound.json");
  // Entry 0 is the none entry and names no file.
  for (std::size_t i = 1; i < database["body"]["entries"].size(); ++i)
    named.insert(database["body"]["entries"][i]["file"].get<std::string>());
  // The set drops duplicates, so this total is reached only if no two names are the same.
  EXPECT_EQ(named.size(), 17u + database["body"]["entries"].size() - 1);
  for (const std::string& path : named) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(sounds.count(path));
    ExpectPlayableWav(sounds.at(path));
  }
  // Every name was found above, so equal counts mean that no sound is generated without being
  // used.
  EXPECT_EQ(sounds.size(), named.size());
}

// Walks an SMF: header, then every MTrk chunk event by event; each track ends
// with FF 2F 00 exactly at its chunk end and every note that starts stops.
void ExpectWellFormedMidi(const std::vector<std::uint8_t>& b) {
  // The header chunk is 14 bytes: tag, length and a 6-byte body with the format, the track count
  // and the time division.
  ASSERT_GE(b.size(), 14u);
  EXPECT_EQ(Tag(b, 0), "MThd");
  EXPECT_EQ(Be(b, 4, 4), 6u);
  EXPECT_EQ(Be(b, 8, 2), 1u);
  const std::uint32_t tracks = Be(b, 10, 2);
  EXPECT_GT(Be(b, 12, 2), 0u);
  std::size_t at = 14;
  int notes = 0;
  for (std::uint32_t t = 0; t < tracks; ++t) {
    ASSERT_EQ(Tag(b, at), "MTrk") << "track " << t;
    // The chunk length leaves out its own 8-byte header.
    const std::size_t end = at + 8 + Be(b, at + 4, 4);
    ASSERT_LE(end, b.size());
    at += 8;
    std::map<int, int> sounding;
    bool ended = false;
    while (at < end && !ended) {
      // Skips the delta time, which has up to 4 bytes, each but the last with its high bit set.
      // For 81 48 in hex, 200 ticks, it moves on by two bytes.
      for (int i = 0; i < 4 && (b.at(at++) & 0x80); ++i) {
      }
      const std::uint8_t status = b.at(at++);
      ASSERT_GE(status, 0x80) << "running status at " << at;
      if (status == 0xFF) {
        const std::uint8_t type = b.at(at++);
        // The length is taken as a single byte, so this walk expects meta events shorter than 128
        // bytes.
        const std::uint8_t length = b.at(at++);
        ended = type == 0x2F;
        at += length;
      } else if ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) {
        // Program change and channel pressure carry one data byte; the branch below steps over
        // two.
        at += 1;
      } else {
        // Combines channel and note so that equal notes on different channels are counted apart:
        // note 60 on channel 2 is 2 * 256 + 60 = 572.
        const int key = (status & 0x0F) << 8 | b.at(at);
        // A note-on with velocity 0 counts as a note-off, as MIDI defines it.
        const bool on = (status & 0xF0) == 0x90 && b.at(at + 1) > 0;
        if ((status & 0xF0) == 0x90 || (status & 0xF0) == 0x80) {
          sounding[key] += on ? 1 : -1;
          notes += on;
          // A negative count means a note was stopped that hadn't been started.
          ASSERT_GE(sounding[key], 0);
        }
        at += 2;
      }
    }
    EXPECT_TRUE(ended);
    // Data left after the end event, or an event running over the chunk, makes the two differ.
    EXPECT_EQ(at, end);
    for (const auto& [key, count] : sounding)
      EXPECT_EQ(count, 0) << "key " << key;
  }
  // No bytes may follow the last track.
  EXPECT_EQ(at, b.size());
  EXPECT_GT(notes, 50);
}

TEST(DemoAssetsTest, EveryTuneTheProjectNamesIsWellFormed) {
  const auto music = ByPath(demo::DemoMusic());
  const nlohmann::json bgm = Record("database/Bgm.json");
  const auto& entries = bgm["body"]["entries"];
  ASSERT_GE(entries.size(), 4u);
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const std::string path = entries[i]["file"].get<std::string>();
    SCOPED_TRACE(path);
    ASSERT_TRUE(music.count(path));
    const std::vector<std::uint8_t>& b = music.at(path);
    if (path.ends_with(".mid")) {
      ExpectWellFormedMidi(b);
      continue;
    }
    // Ogg pages from start to end of stream; the first carries the Vorbis
    // identification header.
    ASSERT_GT(b.size(), 1000u);
    EXPECT_EQ(Tag(b, 0), "OggS");
    // The first page has a 27-byte header and a one-entry segment table, so its packet starts at
    // 28 with a type byte and the name follows at 29.
    EXPECT_EQ(std::string(b.begin() + 29, b.begin() + 35), "vorbis");
    std::size_t at = 0;
    std::uint8_t flags = 0;
    while (at < b.size()) {
      ASSERT_EQ(Tag(b, at), "OggS") << "at " << at;
      flags = b.at(at + 5);
      // Byte 26 of a page counts its segments and their lengths follow from 27. One segment of 30
      // bytes puts the next page 27 + 1 + 30 = 58 bytes on.
      const std::size_t segments = b.at(at + 26);
      std::size_t body = 0;
      for (std::size_t s = 0; s < segments; ++s)
        body += b.at(at + 27 + s);
      at += 27 + segments + body;
    }
    EXPECT_EQ(at, b.size());
    // After the loop flags belongs to the last page, where bit 4 marks the end of the stream.
    EXPECT_TRUE(flags & 4) << "no end-of-stream page";
  }
  // The menu scenes' music refers to these entries.
  const nlohmann::json system = Record("System.json");
  // Index 0 would be the none entry, so each menu scene has to name a real tune.
  for (const auto& index : system["body"]["menuMusic"]) {
    EXPECT_GT(index.get<int>(), 0);
    EXPECT_LT(index.get<std::size_t>(), entries.size());
  }
}

}  // namespace
}  // namespace vex
