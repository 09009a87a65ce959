/*
 * Encodes small pictures with the support writer, decodes them again and compares size, pixels and
 * palette with what went in. Where the writer's own output won't do, a test edits the bytes: it
 * swaps in a hand-made RLE stream, patches header fields or cuts the file short. Refused files
 * must give an error text and no pixels. Decoded pixels are compared as 0xAARRGGBB with the top
 * row first, whatever row order the file uses.
 */
#include "graphics/bmp_decoder.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "support/bmp_writer.h"

namespace vex {
namespace {

using test::cBmpShape;
using test::WriteBmp;

// The pictures carry 24-bit colours, but decoded pixels are expected with alpha 255.
std::uint32_t Opaque(std::uint32_t rgb) {
  return 0xFF000000u | rgb;
}

// Shift binds tighter than XOR, so each entry mixes one draw moved up nine bits with a second
// draw, then keeps the low 24 bits.
std::vector<std::uint32_t> RandomPalette(cRandom& r, int count) {
  std::vector<std::uint32_t> p;
  for (int i = 0; i < count; ++i)
    p.push_back((static_cast<std::uint32_t>(r.Draw()) << 9 ^ r.Draw()) & 0xFFFFFFu);
  return p;
}

// Every plain layout and both RLE forms round-trip through our writer.
TEST(BmpDecoder, ReadsEveryDepthAndLayout) {
  struct Case {
    const char* name;
    int bitCount, compression, headerSize;
    bool topDown;
  } cases[] = {
      {"1 bpp", 1, 0, 40, false},      {"4 bpp", 4, 0, 40, false},
      {"8 bpp", 8, 0, 40, false},      {"8 bpp top-down", 8, 0, 40, true},
      {"8 bpp core", 8, 0, 12, false}, {"24 bpp", 24, 0, 40, false},
      {"24 bpp V5", 24, 0, 124, true}, {"32 bpp", 32, 0, 40, false},
      {"RLE8", 8, 1, 40, false},       {"RLE4", 4, 2, 40, false},
  };
  cRandom r;
  // A constant seed gives the same pictures on every run, so a failure can be repeated.
  r.Seed(7);
  for (const Case& c : cases) {
    cBmpShape s;
    // BMP rows are padded to a multiple of four bytes: 13 pixels take 2 bytes at 1 bpp, 7 at 4 bpp
    // and 39 at 24 bpp, stored as 4, 8 and 40.
    s.width = 13;  // odd widths exercise row padding and partial bytes
    s.height = 5;
    s.bitCount = c.bitCount;
    s.compression = c.compression;
    s.headerSize = c.headerSize;
    s.topDown = c.topDown;
    std::vector<std::uint32_t> expected;
    // A full palette, 2 to the power of the bit count, keeps every drawn index in range.
    if (c.bitCount <= 8) s.palette = RandomPalette(r, 1 << c.bitCount);
    for (int i = 0; i < s.width * s.height; ++i) {
      if (c.bitCount <= 8) {
        // Short runs so the RLE forms have something to compress.
        const std::uint32_t index = static_cast<std::uint32_t>(r.Draw() / 3 % (1 << c.bitCount));
        s.pixels.push_back(index);
        expected.push_back(Opaque(s.palette[index]));
      } else {
        const std::uint32_t rgb = static_cast<std::uint32_t>(r.Draw() << 9 ^ r.Draw()) & 0xFFFFFF;
        s.pixels.push_back(rgb);
        expected.push_back(Opaque(rgb));
      }
    }
    const cBmpResult res = DecodeBmp(WriteBmp(s));
    ASSERT_TRUE(res.ok) << c.name << ": " << res.error;
    EXPECT_EQ(res.image.width, 13) << c.name;
    EXPECT_EQ(res.image.height, 5) << c.name;
    EXPECT_EQ(res.image.bitCount, c.bitCount) << c.name;
    EXPECT_EQ(res.image.pixels, expected) << c.name;
    EXPECT_EQ(res.image.palette.size(), s.palette.size()) << c.name;
    if (!s.palette.empty()) {
      // The last entry is the one that shows a palette read too short or from a shifted position.
      const cBmpPaletteEntry& e = res.image.palette.back();
      EXPECT_EQ((e.red << 16) | (e.green << 8) | e.blue, s.palette.back()) << c.name;
    }
  }
}

TEST(BmpDecoder, SixteenBitDefaultAndMaskedChannels) {
  cBmpShape s;
  s.width = 3;
  s.height = 1;
  s.bitCount = 16;
  // 5-5-5 without masks: white, pure red, one step of blue.
  s.pixels = {0x7FFF, 0x7C00, 0x0001};
  cBmpResult res = DecodeBmp(WriteBmp(s));
  ASSERT_TRUE(res.ok) << res.error;
  // One blue step of 31 scales to 1 * 255 / 31 = 8.2, hence 0x08 in the last pixel.
  EXPECT_EQ(res.image.pixels, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFFFF0000, 0xFF000008}));
  // 5-6-5 bit fields: full green, and half green (32 of 63).
  s.compression = 3;
  // Compression 3 means the file carries its own channel masks, here in the order red, green,
  // blue.
  s.masks[0] = 0xF800;
  s.masks[1] = 0x07E0;
  s.masks[2] = 0x001F;
  s.pixels = {0x07E0, 0x0400, 0xF81F};
  res = DecodeBmp(WriteBmp(s));
  ASSERT_TRUE(res.ok) << res.error;
  // 0x0400 holds green 32, and 32 * 255 / 63 = 129.5 is expected as 130, which is 0x82.
  EXPECT_EQ(res.image.pixels, (std::vector<std::uint32_t>{0xFF00FF00, 0xFF008200, 0xFFFF00FF}));
}

TEST(BmpDecoder, IndexPastThePaletteIsDrawnBlack) {
  cBmpShape s = test::SolidIndexed(4, 2, {0x102030, 0x405060}, 200);
  s.pixels[1] = 1;
  const cBmpResult res = DecodeBmp(WriteBmp(s));
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(res.image.palette.size(), 2u);
  EXPECT_EQ(res.image.At(0, 0), 0xFF102030u);
  EXPECT_EQ(res.image.At(1, 0), 0xFF405060u);
  EXPECT_EQ(res.image.At(2, 0), 0xFF000000u);
  EXPECT_EQ(res.image.At(3, 1), 0xFF000000u);
}

// Hand-made RLE8 stream: absolute run with padding, a delta jump, end of
// bitmap before the last row; what the stream skips takes entry 0.
TEST(BmpDecoder, Rle8EscapesAndSkippedPixels) {
  cBmpShape s = test::SolidIndexed(6, 3, {0x000011, 0x0000AA, 0x00BB00, 0xCC0000}, 0);
  s.compression = 1;
  std::vector<std::uint8_t> bytes = WriteBmp(s);
  // The offset of the pixel data is a four-byte field at 10. Its low two bytes are enough here, as
  // the headers and a small palette stay far below 65536.
  const std::uint32_t offBits = bytes[10] | (bytes[11] << 8);
  // Drops the writer's pixel data and keeps the headers and palette, so the hand-made stream
  // follows directly.
  bytes.resize(offBits);
  const std::uint8_t stream[] = {0, 3, 1, 2, 3, 0,  // bottom row: absolute 1 2 3 (padded)
                                 2, 2,              // then two pixels of 2
                                 0, 0,              // end of line
                                 0, 2, 4, 1,        // delta: right 4, up 1 (to the top row)
                                 1, 3,              // one pixel of 3 at x = 4 of the top row
                                 0, 1};             // end of bitmap
  bytes.insert(bytes.end(), std::begin(stream), std::end(stream));
  const cBmpResult res = DecodeBmp(bytes);
  ASSERT_TRUE(res.ok) << res.error;
  // File rows run bottom up, while the expected list runs top down. The bottom row gets 3 + 2 = 5
  // pixels, so its sixth keeps entry 0. End of line moves to x = 0 of the middle row, and the
  // delta of 4 and 1 then lands on x = 4 of the top row.
  const std::uint32_t e0 = 0xFF000011, e1 = 0xFF0000AA, e2 = 0xFF00BB00, e3 = 0xFFCC0000;
  EXPECT_EQ(res.image.pixels, (std::vector<std::uint32_t>{
                                  e0, e0, e0, e0, e3, e0,  // top row
                                  e0, e0, e0, e0, e0, e0,  // middle row, skipped by the delta
                                  e1, e2, e3, e2, e2, e0,  // bottom row
                              }));
}

TEST(BmpDecoder, RefusesBrokenFiles) {
  const std::vector<std::uint8_t> good = WriteBmp(test::SolidIndexed(8, 8, {0, 0xFFFFFF}, 1));
  // Each case overwrites bytes of a good file from offset at. Numbers are little-endian, so the
  // width patch 0, 0, 0, 1 means 16777216. The patch at 28 covers the bit count and the low half
  // of the compression field that follows it.
  struct Case {
    const char* name;
    std::size_t at;
    std::vector<std::uint8_t> patch;
    // Zero leaves the length alone. The pixel data case keeps 14 + 40 + 8 + 64 - 9 = 117 of 126
    // bytes, one row and one byte short.
    std::size_t truncate = 0;
  } cases[] = {
      {"not BM", 0, {'X'}},
      {"zero width", 18, {0, 0, 0, 0}},
      {"zero height", 22, {0, 0, 0, 0}},
      {"huge", 18, {0, 0, 0, 1}},
      {"2 bpp", 28, {2, 0}},
      {"jpeg", 30, {4, 0, 0, 0}},
      {"RLE8 on 24 bits", 28, {24, 0, 1, 0}},
      {"bad header size", 14, {99, 0, 0, 0}},
      {"pixel data cut short", 0, {}, 14 + 40 + 8 + 8 * 8 - 9},
      {"header cut short", 0, {}, 30},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    for (std::size_t i = 0; i < c.patch.size(); ++i)
      bytes[c.at + i] = c.patch[i];
    if (c.truncate) bytes.resize(c.truncate);
    const cBmpResult res = DecodeBmp(bytes);
    EXPECT_FALSE(res.ok) << c.name;
    EXPECT_FALSE(res.error.empty()) << c.name;
    EXPECT_TRUE(res.image.pixels.empty()) << c.name;
  }
  // The unpatched file must decode, or the refusals above could all come from a bad starting
  // picture.
  EXPECT_TRUE(DecodeBmp(good).ok);
}

TEST(BmpDecoder, MissingFileIsRefusedWithItsName) {
  const cBmpResult res = LoadBmpFile("/nonexistent/none.bmp");
  EXPECT_FALSE(res.ok);
  EXPECT_NE(res.error.find("none.bmp"), std::string::npos);
}

}  // namespace
}  // namespace vex
