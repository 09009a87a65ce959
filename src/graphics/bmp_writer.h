#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vex {

// A bitmap to write: pixels top row first, as palette indexes for 1/4/8 bits
// and 0xRRGGBB otherwise (16 bits: already packed by the caller).
struct cBmpShape {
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

// The whole file. Bottom-up rows padded to four bytes, as Windows writes them.
std::vector<std::uint8_t> WriteBmp(const cBmpShape& shape);

// An 8-bit palettised bitmap of the given index pixels (top row first).
cBmpShape IndexedBmp(int width, int height, const std::vector<std::uint32_t>& palette,
                     const std::vector<std::uint8_t>& indexes);

}  // namespace vex
