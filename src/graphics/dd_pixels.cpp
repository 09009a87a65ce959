/*
 * Writes straight into surface pixels: fills, single pixels, circles, raw access and colour
 * blends. Each operation goes through DDResolve to find the record that is really drawn on, limits
 * itself to the image, writes, and then keeps the record's alpha class true to its pixels. That
 * class matters because blits choose fast paths by it, so a new kind of write here must update it
 * too.
 */
#include <algorithm>

#include "graphics/blend.h"
#include "graphics/dd_draw.h"

namespace vex {

namespace {

// Half-open: x1 and y1 lie one past the last pixel, so equal edges mean empty.
struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// The far edges are summed in 64 bits, so a large x plus width cannot overflow. On a 640 wide
// surface x -10 with width 30 gives 0 to 20, while x 700 with width 10 gives 700 to 640, which
// Empty reports.
Rect ClipToSurface(const DDSURFACEDATA& sd, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const std::int64_t x1 = static_cast<std::int64_t>(x) + width;
  const std::int64_t y1 = static_cast<std::int64_t>(y) + height;
  Rect r;
  r.x0 = std::max(x, 0);
  r.y0 = std::max(y, 0);
  r.x1 = static_cast<int>(std::min<std::int64_t>(x1, sd.image.Width()));
  r.y1 = static_cast<int>(std::min<std::int64_t>(y1, sd.image.Height()));
  return r;
}

// The pixel value a palette colour is written as.
std::uint32_t PaletteValue(std::uint32_t palNum) {
  return PalNumToRGB(palNum);
}

// The class only moves towards the less regular here, since other pixels may still hold what they
// held. Binary is enough for a palette write, because PalNumToRGB gives either alpha 255 or a
// plain 0.
void NoteWrite(DDSURFACEDATA& sd, std::uint32_t value) {
  if (sd.Opaque()) return;
  const SurfaceAlpha kind = (value >> 24) == 255 ? SurfaceAlpha::Opaque : SurfaceAlpha::Binary;
  if (kind > sd.alpha) sd.alpha = kind;
}

}  // namespace

void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int width, int height, std::uint32_t palNum) {
  DDSURFACEDATA* sd = DDResolve(lpSD);
  if (!sd || !sd->Exists()) return;
  const std::uint32_t value = PaletteValue(palNum);
  const Rect r = ClipToSurface(*sd, x, y, width, height);
  if (r.Empty()) return;
  // pixman_fill counts the stride in 32-bit units, hence the division by 4. It overwrites without
  // blending, which is how colour 0 erases.
  pixman_fill(sd->image.Pixels(), sd->image.Stride() / 4, 32, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0,
              value);
  if (r.x0 == 0 && r.y0 == 0 && r.x1 == sd->image.Width() && r.y1 == sd->image.Height() &&
      !sd->Opaque()) {
    // The whole surface is one colour again.
    sd->alpha = (value >> 24) == 255 ? SurfaceAlpha::Opaque : SurfaceAlpha::Binary;
    return;
  }
  NoteWrite(*sd, value);
}

void DDClear(DDSURFACEDATA* lpSD, std::uint32_t palNum) {
  DDSURFACEDATA* sd = DDResolve(lpSD);
  if (!sd || !sd->Exists()) return;
  // The size comes from the resolved record, which may differ from the one passed in.
  DDFillRect(sd, 0, 0, sd->image.Width(), sd->image.Height(), palNum);
}

void DDPutPixel(DDSURFACEDATA* lpSD, int x, int y, std::uint32_t palNum) {
  DDSURFACEDATA* sd = DDResolve(lpSD);
  if (!sd || !sd->Exists()) return;
  // Points outside are dropped silently; DDCircle relies on this for its clipping.
  if (x < 0 || y < 0 || x >= sd->image.Width() || y >= sd->image.Height()) return;
  const std::uint32_t value = PaletteValue(palNum);
  sd->image.Row(y)[x] = value;
  NoteWrite(*sd, value);
}

// Walks one eighth of the circle from (0, radius) until x passes y and mirrors each point eight
// ways. The sign of d tells whether y must step in: radius 3 visits (0,3), (1,3) and (2,2). Points
// on the axes and diagonals are written twice, which is harmless because the pixel is replaced,
// not blended.
void DDCircle(DDSURFACEDATA* lpSD, int centreX, int centreY, int radius, std::uint32_t palNum) {
  if (radius < 1) return;
  int x = 0, y = radius;
  std::int64_t d = 3 - 2 * static_cast<std::int64_t>(radius);
  while (x <= y) {
    const int px[8] = {x, -x, x, -x, y, -y, y, -y};
    const int py[8] = {y, y, -y, -y, x, x, -x, -x};
    for (int i = 0; i < 8; ++i)
      DDPutPixel(lpSD, centreX + px[i], centreY + py[i], palNum);
    if (d < 0) {
      d += 4 * static_cast<std::int64_t>(x) + 6;
    } else {
      d += 4 * (static_cast<std::int64_t>(x) - y) + 10;
      --y;
    }
    ++x;
  }
}

bool DDLock(DDSURFACEDATA* lpSD, DDLOCKDATA* lock) {
  DDSURFACEDATA* sd = DDResolve(lpSD);
  if (!sd || !sd->Exists() || !lock) return false;
  lock->pixels = sd->image.Pixels();
  lock->pitch = sd->image.Stride();
  lock->width = sd->image.Width();
  lock->height = sd->image.Height();
  lock->bitDepth = 32;
  // Later writes through the pointer cannot be seen from here, so the class drops to Mixed at
  // once, even if the caller only reads.
  if (!sd->Opaque()) sd->alpha = SurfaceAlpha::Mixed;
  return true;
}

void DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha,
                   std::uint8_t bRed, std::uint8_t bGreen, std::uint8_t bBlue) {
  DDSURFACEDATA* sd = DDResolve(lpDstSD);
  if (!sd || !sd->Exists()) return;
  const Rect r = ClipToSurface(*sd, x, y, nWidth, nHeight);
  const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(nAlpha, 0, 255));
  if (r.Empty() || a == 0) return;
  const std::uint32_t c =
      (a << 24) | (std::uint32_t{bRed} << 16) | (std::uint32_t{bGreen} << 8) | bBlue;
  const bool opaque = sd->Opaque();
  for (int yy = r.y0; yy < r.y1; ++yy) {
    std::uint32_t* row = sd->image.Row(yy);
    for (int xx = r.x0; xx < r.x1; ++xx)
      row[xx] = BlendOver(row[xx], c, opaque);
  }
  // Full alpha leaves the class as it was, since solid pixels fit every class; a partial blend can
  // produce alphas between 0 and 255.
  if (!opaque && a != 255) sd->alpha = SurfaceAlpha::Mixed;
}

}  // namespace vex
