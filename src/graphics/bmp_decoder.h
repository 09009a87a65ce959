#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vex {

struct cBmpPaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t reserved = 0;
};

// A decoded Windows bitmap: opaque 0xFFRRGGBB pixels, top row first, and the
// colour table as stored (empty for images without one).
struct cBmpImage {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  std::vector<std::uint32_t> pixels;
  std::vector<cBmpPaletteEntry> palette;

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

struct cBmpResult {
  bool ok = false;
  std::string error;  // why the file was refused (for the report log)
  cBmpImage image;
};

// Images beyond these are refused rather than allocated.
inline constexpr int kBmpMaxSide = 16384;
inline constexpr std::int64_t kBmpMaxPixels = 32LL * 1024 * 1024;

// Reads 1/4/8/16/24/32-bit bitmaps, RLE4/RLE8, bit-field masks, bottom-up and
// top-down rows, with core, info, V4 and V5 headers. Palette indexes past the
// colour table are drawn black; pixels an RLE stream leaves out take entry 0.
cBmpResult DecodeBmp(std::span<const std::uint8_t> bytes);

// Reads a whole file; an unreadable file is refused with the reason.
cBmpResult LoadBmpFile(const std::string& path);

}  // namespace vex
