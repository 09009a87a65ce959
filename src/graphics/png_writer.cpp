/*
 * Saves a frame through libpng into a temporary file beside the target and renames it only once
 * everything was written and closed. Success and failure share one cleanup path, steered by a
 * single flag.
 */
#include "graphics/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace vex {

bool WritePng(const std::string& path, const cFrameView& frame) {
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return false;
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
  volatile bool ok = png && info;
  // A libpng error jumps back here with a nonzero value, which clears ok and falls through to the
  // cleanup. row is built before this point, so no jump skips its destructor.
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
                 static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
      const std::uint32_t* src = frame.pixels + static_cast<std::ptrdiff_t>(y) * (frame.stride / 4);
      for (int x = 0; x < frame.width; ++x) {
        // The top byte is dropped: 0xFF102030 is written as 10 20 30.
        row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<png_byte>(src[x] >> 16);
        row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
        row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // fclose stands first so that it runs even when ok is already false; it can also reveal a failed
  // write of buffered data.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace vex
