/*
 * Checks a rendered frame against a stored PNG by reading the expected picture, comparing sizes
 * and then comparing pixels. A run with the update variable set writes the picture and returns
 * before any of that. Each other way out gives a text, and the empty text alone means success, so
 * a caller can expect "" and print the rest.
 */
#include "support/golden.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "graphics/png_writer.h"

namespace vex::test {

namespace {

bool ReadPng(const std::string& path, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set between the two libpng calls: the first fills in the size, the second converts to the
  // format named here.
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

}  // namespace

std::string CompareWithGolden(const std::string& name, const cFrameView& frame) {
  const std::string golden = std::string(VEX_SOURCE_DIR) + "/tests/golden/" + name + ".png";
  const std::string outDir = std::string(VEX_BINARY_DIR) + "/golden-out";
  const char* update = std::getenv("VEX_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    return WritePng(golden, frame) ? "" : "cannot write " + golden;
  }
  std::vector<std::uint32_t> expected;
  int w = 0, h = 0;
  if (!ReadPng(golden, expected, w, h))
    return "no golden " + golden + " (run with VEX_UPDATE_GOLDEN=1 to make it)";
  // Comes before the pixel loop, which uses w and h to index both pictures.
  if (w != frame.width || h != frame.height)
    return "size " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
           " differs from the golden's " + std::to_string(w) + "x" + std::to_string(h);
  std::vector<std::uint32_t> diff(expected.size());
  int changed = 0;
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes and the pointer steps in 32-bit pixels, hence the division by 4.
    const std::uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * (frame.stride / 4);
    for (int x = 0; x < w; ++x) {
      // The mask drops the top byte, so a difference in alpha alone is no mismatch.
      const std::uint32_t a = row[x] & 0xFFFFFFu;
      const std::uint32_t e = expected[static_cast<std::size_t>(y) * w + x] & 0xFFFFFFu;
      const bool same = a == e;
      changed += same ? 0 : 1;
      // An equal pixel is kept at a quarter of its brightness, 0x80C040 becoming 0x203010, so that
      // the red ones stand out. The mask clears bits shifted in from the neighbouring channel.
      diff[static_cast<std::size_t>(y) * w + x] = same ? (a >> 2) & 0x3F3F3Fu : 0xFF0000u;
    }
  }
  if (changed == 0) return "";
  std::filesystem::create_directories(outDir);
  WritePng(outDir + "/" + name + ".actual.png", frame);
  WritePng(outDir + "/" + name + ".diff.png", cFrameView{diff.data(), w, h, w * 4});
  return std::to_string(changed) + " pixels differ from " + golden + "; see " + outDir;
}

}  // namespace vex::test
