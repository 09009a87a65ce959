// The fuzz corpus seeds are bitmaps of every layout, made by our writer; the
// committed files must match it (VEX_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "graphics/bmp_decoder.h"
#include "support/bmp_writer.h"

namespace vex {
namespace {

// Builds nine small bitmaps in memory and holds the stored fuzz seeds to them byte for byte. Seed
// fills a shape from its arguments alone, with no randomness, so each run encodes the same
// picture. The test encodes each shape, makes sure the decoder accepts it, stores it if asked to,
// and then compares the file on disk.
test::cBmpShape Seed(int width, int height, int bitCount, int compression, int headerSize,
                     bool topDown) {
  test::cBmpShape s;
  s.width = width;
  s.height = height;
  s.bitCount = bitCount;
  s.compression = compression;
  s.headerSize = headerSize;
  s.topDown = topDown;
  // The palette stops at 16 colours even at 8 bits: 1 bit gives 2 entries, 4 and 8 bits give 16.
  if (bitCount <= 8) {
    for (int i = 0; i < (1 << bitCount) && i < 16; ++i)
      s.palette.push_back(static_cast<std::uint32_t>(i * 0x0F1F2F) & 0xFFFFFF);
  }
  if (compression == 3) {
    s.masks[0] = 0xF800;
    s.masks[1] = 0x07E0;
    s.masks[2] = 0x001F;
  }
  // Keeps every pixel value in range; for indexed shapes the bound is the palette's real length,
  // not 256.
  const std::uint32_t limit = bitCount <= 8    ? static_cast<std::uint32_t>(s.palette.size())
                              : bitCount == 16 ? 0x10000u
                                               : 0x1000000u;
  // Dividing by 3 first makes runs of three equal pixels, which gives the RLE seeds something to
  // pack. With 16 colours the values go 0,0,0,1,1,1,2,2,2. The product is unsigned, so it wraps
  // without undefined behaviour.
  for (int i = 0; i < width * height; ++i)
    s.pixels.push_back(static_cast<std::uint32_t>(i / 3 * 2654435761u) % limit);
  return s;
}

TEST(BmpSeeds, CorpusMatchesTheWriter) {
  struct Case {
    const char* name;
    test::cBmpShape shape;
  } cases[] = {
      {"1bpp.bmp", Seed(9, 4, 1, 0, 40, false)},
      {"4bpp.bmp", Seed(7, 3, 4, 0, 40, false)},
      {"8bpp_topdown.bmp", Seed(5, 5, 8, 0, 40, true)},
      {"8bpp_core.bmp", Seed(6, 3, 8, 0, 12, false)},
      {"rle8.bmp", Seed(12, 4, 8, 1, 40, false)},
      {"rle4.bmp", Seed(12, 4, 4, 2, 40, false)},
      {"16bpp_565.bmp", Seed(5, 3, 16, 3, 40, false)},
      {"24bpp_v5.bmp", Seed(4, 3, 24, 0, 124, true)},
      {"32bpp.bmp", Seed(3, 3, 32, 0, 40, false)},
  };
  const std::string dir = std::string(VEX_SOURCE_DIR) + "/tests/fuzz/corpus/bmp_fuzz/";
  const char* update = std::getenv("VEX_UPDATE_GOLDEN");
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes = test::WriteBmp(c.shape);
    // Comes before the write, so an update cannot store a seed the decoder refuses.
    ASSERT_TRUE(DecodeBmp(bytes).ok) << c.name;
    // The null test must come first, since a std::string cannot be built from a null pointer.
    if (update && std::string(update) == "1") {
      ASSERT_TRUE(test::WriteFile(dir + c.name, bytes));
    }
    // A file that cannot be opened reads as empty and so fails the comparison.
    std::ifstream in(dir + c.name, std::ios::binary);
    const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(stored, bytes) << c.name;
  }
}

}  // namespace
}  // namespace vex
