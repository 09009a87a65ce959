// Any bytes given to the bitmap decoder: no crash, no overrun, and an accepted
// image is consistent with its size.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "graphics/bmp_decoder.h"
#include "graphics/dd_surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vex::cBmpResult r = vex::DecodeBmp(std::span<const std::uint8_t>(data, size));
  if (!r.ok) return 0;
  const vex::cBmpImage& img = r.image;
  if (img.width <= 0 || img.height <= 0 || img.palette.size() > 256 ||
      img.pixels.size() != static_cast<std::size_t>(img.width) * img.height)
    std::abort();
  for (std::uint32_t p : img.pixels)
    if ((p >> 24) != 0xFF) std::abort();
  // Mirrored loading over cells that need not divide the image.
  if (img.pixels.size() <= 1 << 16) {
    vex::cPixelImage image(img.width, img.height);
    vex::MirrorCells(image, 1 + data[size - 1] % 40, 1 + data[size / 2] % 40);
  }
  return 0;
}
