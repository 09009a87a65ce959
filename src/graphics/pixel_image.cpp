/*
 * Wraps a pixman image so that its pixels are freed with the object, and lets an empty object
 * answer with zero sizes and null pixels. Views and row pointers borrow the memory, so they must
 * not outlive the image.
 */
#include "graphics/pixel_image.h"

#include <algorithm>
#include <new>

namespace vex {

cPixelImage::cPixelImage(int width, int height, pixman_format_code_t format) {
  // An empty size is not an error: the object just stays invalid. Only a failed allocation throws.
  if (width <= 0 || height <= 0) return;
  // pixman allocates zeroed pixels when given no buffer.
  image.reset(pixman_image_create_bits(format, width, height, nullptr, 0));
  if (!image) throw std::bad_alloc();
}

int cPixelImage::Width() const {
  return image ? pixman_image_get_width(image.get()) : 0;
}
int cPixelImage::Height() const {
  return image ? pixman_image_get_height(image.get()) : 0;
}
int cPixelImage::Stride() const {
  return image ? pixman_image_get_stride(image.get()) : 0;
}

std::uint32_t* cPixelImage::Pixels() {
  return image ? pixman_image_get_data(image.get()) : nullptr;
}
const std::uint32_t* cPixelImage::Pixels() const {
  return image ? pixman_image_get_data(image.get()) : nullptr;
}

cFrameView cPixelImage::View() const {
  return cFrameView{Pixels(), Width(), Height(), Stride()};
}

void cPixelImage::Fill(std::uint32_t argb) {
  if (!image) return;
  // The stride is in bytes; divided by 4 it steps whole 32-bit pixels.
  const int h = Height(), w = Width(), pitch = Stride() / 4;
  std::uint32_t* p = Pixels();
  for (int y = 0; y < h; ++y)
    std::fill_n(p + static_cast<std::ptrdiff_t>(y) * pitch, w, argb);
}

}  // namespace vex
