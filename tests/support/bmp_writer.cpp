/*
 * Writes byte buffers to disk and builds nearly single-coloured indexed bitmaps in memory for
 * tests.
 */
#include "support/bmp_writer.h"

#include <fstream>

namespace vex::test {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

cBmpShape SolidIndexed(int width, int height, const std::vector<std::uint32_t>& palette,
                       std::uint32_t index) {
  cBmpShape s;
  s.width = width;
  s.height = height;
  s.bitCount = 8;
  s.palette = palette;
  s.pixels.assign(static_cast<std::size_t>(width) * height, index);
  // Needs at least one pixel, so width and height must both be above 0.
  s.pixels[0] = 0;
  return s;
}

}  // namespace vex::test
