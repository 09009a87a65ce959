#pragma once
#include <pixman.h>

#include <cstdint>
#include <memory>

#include "platform/host.h"

namespace vex {

// An owned pixman image (32-bit pixels in memory). Surfaces, the back buffer and
// work images are all of this kind.
class cPixelImage {
 public:
  cPixelImage() = default;
  cPixelImage(int width, int height, pixman_format_code_t format = PIXMAN_a8r8g8b8);

  bool Valid() const { return image != nullptr; }
  int Width() const;
  int Height() const;
  int Stride() const;  // bytes
  std::uint32_t* Pixels();
  const std::uint32_t* Pixels() const;
  std::uint32_t* Row(int y) { return Pixels() + static_cast<std::ptrdiff_t>(y) * (Stride() / 4); }
  const std::uint32_t* Row(int y) const {
    return Pixels() + static_cast<std::ptrdiff_t>(y) * (Stride() / 4);
  }
  pixman_image_t* Get() const { return image.get(); }
  cFrameView View() const;
  void Fill(std::uint32_t argb);

 private:
  struct Deleter {
    void operator()(pixman_image_t* p) const { pixman_image_unref(p); }
  };
  std::unique_ptr<pixman_image_t, Deleter> image;
};

}  // namespace vex
