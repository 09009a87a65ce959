/*
 * Loads the system palette and the table-driven system surfaces from a temporary game folder and
 * checks the pixels, the failures and the table itself. The fixture sets the image root and a
 * message host that records boxes, and the tests then write the bitmaps they need. Most tests load
 * the palette first, since that call also sets the transparent colour used when surfaces are
 * loaded. Failures are seen in the return value, in the recorded boxes or in the access-fault
 * reports.
 */
#include "graphics/system_surfaces.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/messages.h"
#include "data/game_root.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "platform/headless/headless_platform.h"
#include "support/access_fault_sink.h"
#include "support/bmp_writer.h"
#include "support/temp_folder.h"

namespace vex {
namespace {

// The value is 0xRRGGBB, so this is red 0, green 0xB1, blue 0. It serves both as palette entry 0
// and as the keyed pixels of HalfKeyed.
constexpr std::uint32_t kKey = 0x00B100;

// A game folder with a palette image (top-left pixel in the transparent
// colour) and the images named.
class SystemSurfacesTest : public ::testing::Test {
 protected:
  // The release must come before DDSetImageRoot, because releasing the device also drops the image
  // root.
  void SetUp() override {
    DDRelease();
    DDSetImageRoot(root);
    host.quiet = true;
    AttachMessageHost(&host);
    std::vector<std::uint32_t> palette(256);
    // Each channel follows its own formula so that swapped channels show up: entry 7 is red 7,
    // green 248, blue 21, or 0x07F815.
    for (std::uint32_t i = 0; i < 256; ++i)
      palette[i] = i << 16 | (255 - i) << 8 | (i * 3 & 255);
    // The transparent colour read back later is this entry 0, while the picture itself is filled
    // with index 7.
    palette[0] = kKey;
    Write("bmp\\plt\\Palette.bmp", test::SolidIndexed(16, 16, palette, 7));
  }
  void TearDown() override {
    // The host is a member of the fixture, so it is detached before it is destroyed.
    AttachMessageHost(nullptr);
    DDRelease();
  }
  void Write(const std::string& stored, const test::cBmpShape& shape) {
    std::string path = stored;
    std::replace(path.begin(), path.end(), '\\', '/');
    folder.MakeParents(path);
    ASSERT_TRUE(test::WriteFile(path, test::WriteBmp(shape)));
  }
  // Left half key colour, right half red; 64 x 8.
  static test::cBmpShape HalfKeyed() {
    test::cBmpShape s;
    s.width = 64;
    s.height = 8;
    s.bitCount = 24;
    // The pattern repeats in every 32-pixel cell, and red pixels carry their x in the blue
    // channel. Mirroring by cell therefore puts x = 31 at column 0, where mirroring the whole row
    // would put x = 63.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 64; ++x)
        s.pixels.push_back(x % 32 < 16 ? kKey : 0xFF0000u + static_cast<std::uint32_t>(x));
    return s;
  }

  test::cTempGameFolder folder;
  // Built from folder.Path(), so it must stay declared after `folder`.
  cGameRoot root{folder.Path()};
  cHeadlessHost host;
};

TEST_F(SystemSurfacesTest, PaletteAndTransparentColourComeFromTheFirstImage) {
  EXPECT_TRUE(DDSystemImagesPresent());
  ASSERT_TRUE(DDLoadSystemPalette(0, 0, 0, 0));
  const cDDContext& dd = DDContext();
  EXPECT_EQ(dd.palette[7].red, 7);
  EXPECT_EQ(dd.palette[7].green, 248);
  EXPECT_EQ(dd.palette[255].flags, 255);
  EXPECT_EQ(PalNumToRGB(7), 0xFF07F815u);
  EXPECT_EQ((dd.transRed << 16) | (dd.transGreen << 8) | dd.transBlue, static_cast<int>(kKey));
  // Full-colour projects name their own transparent colour.
  ASSERT_TRUE(DDLoadSystemPalette(1, 1, 2, 3));
  // With a non-zero first argument the colour comes from the other three, here (1, 2, 3), not from
  // the image.
  EXPECT_EQ(dd.transBlue, 3);
  std::filesystem::remove("bmp/plt/Palette.bmp");
  EXPECT_FALSE(DDSystemImagesPresent());
  EXPECT_FALSE(DDLoadSystemPalette(0, 0, 0, 0));
}

TEST_F(SystemSurfacesTest, LoadsListedRowsWithKeyAndMirrorCells) {
  ASSERT_TRUE(DDLoadSystemPalette(0, 0, 0, 0));
  Write("bmp\\Character1.bmp", HalfKeyed());
  static constexpr int kRows[] = {4, 5, 63, 6};  // 6 (Character2) is optional and missing
  // A missing optional image neither fails the load nor shows a box.
  ASSERT_TRUE(DDLoadSystemSurfaces(kRows));
  EXPECT_TRUE(host.boxes.empty());
  const DDSURFACEDATA& plain = DDSystemSurface(4);
  EXPECT_EQ(plain.kind, "OffScreenFromFile");
  EXPECT_EQ(plain.fileName, "bmp\\Character1.bmp");
  EXPECT_EQ(plain.width, 64);
  EXPECT_EQ(plain.image.Row(0)[0], 0u);  // the key colour is transparent
  EXPECT_EQ(plain.image.Row(0)[16], 0xFFFF0010u);
  // Row 5 holds each 32-pixel cell mirrored in place.
  const DDSURFACEDATA& mirrored = DDSystemSurface(5);
  EXPECT_EQ(mirrored.mirrorWidth, 32);
  // Column 0 takes x = 31 (0x1F), column 31 takes the keyed x = 0, and column 32 takes x = 63
  // (0x3F) from the second cell.
  EXPECT_EQ(mirrored.image.Row(3)[0], 0xFFFF001Fu);
  EXPECT_EQ(mirrored.image.Row(3)[31], 0u);
  EXPECT_EQ(mirrored.image.Row(3)[32], 0xFFFF003Fu);
  const DDSURFACEDATA& empty = DDSystemSurface(63);
  // A row named "E" reads no file; its surface is created blank at the size given in the table.
  EXPECT_EQ(empty.fileName, "E");
  EXPECT_EQ(empty.width, 256);
  EXPECT_EQ(empty.height, 960);
  EXPECT_TRUE(empty.colourKey);
  EXPECT_FALSE(DDSystemSurface(6).Exists());
  // Loading a row again replaces its surface.
  ASSERT_TRUE(DDLoadSystemSurfaces(std::span<const int>(kRows, 1)));
  // The span covers just the first index, so only row 4 is loaded again.
  EXPECT_TRUE(DDSystemSurface(4).Exists());
}

// Row 1 has its file, row 50 does not and is required, so the load stops there and never reaches
// row 63.
TEST_F(SystemSurfacesTest, MissingRequiredImageShowsItsNameAndStops) {
  ASSERT_TRUE(DDLoadSystemPalette(0, 0, 0, 0));
  Write("bmp\\Debug.bmp", HalfKeyed());
  static constexpr int kRows[] = {1, 50, 63};
  EXPECT_FALSE(DDLoadSystemSurfaces(kRows));
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"エラー: bmp\\Symbol.bmp の読み込みに失敗！"}));
  EXPECT_TRUE(DDSystemSurface(1).Exists());
  EXPECT_FALSE(DDSystemSurface(63).Exists());  // nothing after the failure
}

TEST_F(SystemSurfacesTest, UnreadableImageFailsLikeAMissingOne) {
  folder.MakeParents("bmp/Symbol.bmp");
  ASSERT_TRUE(test::WriteFile("bmp/Symbol.bmp", {'B', 'M', 1, 2, 3}));
  DDSURFACEDATA sd;
  EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\Symbol.bmp", true, 32, false, 0, false, false, 0, 0,
                                    false),
            LOADIMAGE_ERR);
  EXPECT_FALSE(sd.Exists());
  static constexpr int kRow[] = {50};
  EXPECT_FALSE(DDLoadSystemSurfaces(kRow));
  EXPECT_EQ(host.boxes.size(), 1u);
}

TEST_F(SystemSurfacesTest, BadRowIndexIsACheckedAccessFault) {
  test::cExpectAccessFaults faults;
  static constexpr int kRows[] = {71};
  EXPECT_FALSE(DDLoadSystemSurfaces(kRows));
  ASSERT_EQ(faults.Reports().size(), 1u);
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(faults.Reports()[0].rfind("err V[71] ( 71 ,", 0), 0u);
}

TEST(SystemSurfaceTable, RowsAsDescribed) {
  const auto& t = kSystemSurfaceTable;
  int optional = 0, mirrored = 0, empty = 0;
  for (const DDSYSTEMSURFACE& row : t) {
    optional += row.optional;
    mirrored += row.mirrorWidth > 0;
    // fileName is a C string, so the string_view is needed to compare text and not pointers.
    empty += std::string_view(row.fileName) == "E";
    EXPECT_FALSE(row.keepPixels);
    EXPECT_EQ(row.mirrorHeight, 0);
  }
  EXPECT_EQ(optional, 14 + 14 + 1 + 1 + 8);
  EXPECT_EQ(mirrored, 18);
  EXPECT_EQ(empty, 8);
  EXPECT_STREQ(t[19].fileName, "bmp\\Character8.bmp");
  EXPECT_EQ(t[19].mirrorWidth, 32);
  EXPECT_TRUE(t[37].systemMemory && t[37].exactSize && t[37].optional);
  EXPECT_EQ(t[39].mirrorWidth, 16);
  EXPECT_FALSE(t[47].colourKey);
  EXPECT_STREQ(t[62].fileName, "背景その8.bmp");
  EXPECT_EQ(t[69].memoryType, DTMEMORYTYPE_VIDEO_NORT);
  EXPECT_EQ(t[70].width, 1024);
  EXPECT_TRUE(t[68].exactSize);
}

}  // namespace
}  // namespace vex
