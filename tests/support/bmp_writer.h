#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vex::test {

// A bitmap to write: pixels top row first, as palette indexes for 1/4/8 bits
// and 0xRRGGBB otherwise.
struct BmpSpec {
  int width = 0;
  int height = 0;
  int bitCount = 24;
  bool topDown = false;
  int compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  int headerSize = 40;  // 12 core, 40 info, 108 V4, 124 V5
  std::uint32_t masks[3] = {0, 0, 0};
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::vector<std::uint32_t> pixels;
};

std::vector<std::uint8_t> WriteBmp(const BmpSpec& shape);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// An 8-bit bitmap of the given palette whose pixels are all `index`, except
// the top-left one, which is index 0.
BmpSpec SolidIndexed(int width, int height, const std::vector<std::uint32_t>& palette,
                     std::uint32_t index);

}  // namespace vex::test
