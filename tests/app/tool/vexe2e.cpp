// Helper of the end-to-end runs: lays out a small game folder with system
// images, and measures where a screenshot has ink.
//   vexe2e game DIR
//   vexe2e ink SHOT.png X Y W H   -> "inside N outside M box X0 Y0 X1 Y1"
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_writer.h"

namespace {

using vex::test::cBmpShape;

bool WriteImage(const std::filesystem::path& path, const cBmpShape& shape) {
  std::filesystem::create_directories(path.parent_path());
  return vex::test::WriteFile(path.string(), vex::test::WriteBmp(shape));
}

// The palette image: entry i is a dim colour, the text colour 241 white and
// the frame colour 240 grey; its top-left pixel (entry 0) is the transparent colour.
int MakeGame(const std::filesystem::path& dir) {
  cBmpShape palette;
  palette.width = palette.height = 16;
  palette.bitCount = 8;
  for (std::uint32_t i = 0; i < 256; ++i)
    palette.palette.push_back((i / 4) << 16 | (i / 8) << 8 | (i / 2));
  palette.palette[0] = 0x00FF00;
  palette.palette[240] = 0xA0A0B0;
  palette.palette[241] = 0xFFFFFF;
  for (std::uint32_t i = 0; i < 256; ++i)
    palette.pixels.push_back(i);
  std::filesystem::create_directories(dir / "data");
  const bool ok =
      WriteImage(dir / "bmp/plt/Palette.bmp", palette) &&
      WriteImage(dir / "bmp/Debug.bmp", vex::test::SolidIndexed(8, 8, {0x00FF00, 0x808080}, 1)) &&
      WriteImage(dir / "bmp/Symbol.bmp", vex::test::SolidIndexed(416, 16, {0x00FF00, 0xE04020}, 1));
  return ok ? 0 : 1;
}

int MeasureInk(const char* file, int x, int y, int w, int h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file)) return 1;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 1;
  long inside = 0, outside = 0;
  int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
  for (int py = 0; py < static_cast<int>(image.height); ++py) {
    for (int px = 0; px < static_cast<int>(image.width); ++px) {
      const unsigned char* p = &pixels[(static_cast<std::size_t>(py) * image.width + px) * 3];
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      if (px < x || px >= x + w || py < y || py >= y + h) {
        ++outside;
        continue;
      }
      ++inside;
      if (x0 < 0 || px < x0) x0 = px;
      if (y0 < 0 || py < y0) y0 = py;
      if (px + 1 > x1) x1 = px + 1;
      if (py + 1 > y1) y1 = py + 1;
    }
  }
  std::printf("inside %ld outside %ld box %d %d %d %d\n", inside, outside, x0, y0, x1, y1);
  return 0;
}

bool ReadRgb(const char* file, png_image& image, std::vector<unsigned char>& pixels) {
  image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file)) return false;
  image.format = PNG_FORMAT_RGB;
  pixels.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

// Pictures, not files: two encoders may pack the same pixels differently.
int SamePixels(const char* a, const char* b) {
  png_image ia{}, ib{};
  std::vector<unsigned char> pa, pb;
  if (!ReadRgb(a, ia, pa) || !ReadRgb(b, ib, pb)) {
    std::fprintf(stderr, "cannot read %s or %s\n", a, b);
    return 1;
  }
  if (ia.width != ib.width || ia.height != ib.height) {
    std::fprintf(stderr, "sizes differ: %ux%u and %ux%u\n", ia.width, ia.height, ib.width,
                 ib.height);
    return 1;
  }
  long differing = 0;
  for (std::size_t i = 0; i < pa.size(); i += 3)
    if (pa[i] != pb[i] || pa[i + 1] != pb[i + 1] || pa[i + 2] != pb[i + 2]) ++differing;
  if (differing == 0) return 0;
  std::fprintf(stderr, "%ld pixels differ\n", differing);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "game" && argc == 3) return MakeGame(argv[2]);
  if (command == "ink" && argc == 7)
    return MeasureInk(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                      std::atoi(argv[6]));
  if (command == "same" && argc == 4) return SamePixels(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: vexe2e game DIR | vexe2e ink SHOT.png X Y W H | vexe2e same A.png B.png\n");
  return 2;
}
