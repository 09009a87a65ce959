/*
 * Creates, loads and releases surface records, and keeps the palette and the transparent colour
 * they depend on. A load resolves the path, decodes the bitmap, makes an empty surface through
 * DDCreateSurface, copies the pixels with the transparent colour turned to 0, and mirrors cells
 * last. The transparent colour is read from DDContext during the load, so DDSetTransmit has to
 * come first and does not alter surfaces already loaded. Both ways of making a surface release the
 * record first, so a failure leaves it empty.
 */
#include "graphics/dd_surface.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "core/report_log.h"
#include "graphics/bmp_decoder.h"
#include "graphics/dd_context.h"
#include "graphics/dd_device.h"
#include "graphics/image_path.h"

namespace vex {

namespace {

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Reverses the pixels inside each cell, reading from a copy of the row because the row is
// overwritten as it goes. With cell 4 and width 11, pixel 0 takes 3, pixels 9 and 10 swap, and
// pixel 8 would need 11, so it becomes 0. The cell must be above 0, as it is a divisor; the
// callers check that.
void MirrorRows(cPixelImage& image, int cell) {
  const int w = image.Width(), h = image.Height();
  std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    std::uint32_t* p = image.Row(y);
    std::copy(p, p + w, row.begin());
    for (int x = 0; x < w; ++x) {
      // Pixels a partial last cell would take from beyond the image stay transparent.
      const int from = x / cell * cell + (cell - 1 - x % cell);
      p[x] = from < w ? row[static_cast<std::size_t>(from)] : 0u;
    }
  }
}

// The same reversal for whole rows. A row may be needed after it has been overwritten, so the
// entire image is copied first.
void MirrorColumns(cPixelImage& image, int cell) {
  const int w = image.Width(), h = image.Height();
  std::vector<std::uint32_t> copy(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy(image.Row(y), image.Row(y) + w, copy.begin() + static_cast<std::ptrdiff_t>(y) * w);
  for (int y = 0; y < h; ++y) {
    const int from = y / cell * cell + (cell - 1 - y % cell);
    std::uint32_t* p = image.Row(y);
    if (from < h)
      std::copy_n(copy.begin() + static_cast<std::ptrdiff_t>(from) * w, w, p);
    else
      std::fill_n(p, w, 0u);
  }
}

}  // namespace

// The pixel format decides this, not the alpha class: x8r8g8b8 has an alpha byte that carries no
// meaning.
bool DDSURFACEDATA::Opaque() const {
  return image.Valid() && pixman_image_get_format(image.Get()) == PIXMAN_x8r8g8b8;
}

// The record is emptied before the size is checked, so a refused size or a failed allocation also
// loses the old image. Fields not set here, such as the mirror sizes, keep the defaults given by
// the release.
bool DDCreateSurface(DDSURFACEDATA* lpSD, int width, int height, bool colourKey, bool systemMemory,
                     int memoryType) {
  if (!lpSD) return false;
  DDReleaseSurface(lpSD);
  if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide ||
      static_cast<std::int64_t>(width) * height > kBmpMaxPixels) {
    Trace("CreateSurface System Err");
    return false;
  }
  try {
    // New pixels are zero: palette colour 0, the transparent clear colour.
    lpSD->image = cPixelImage(width, height);
  } catch (const std::bad_alloc&) {
    Trace("CreateSurface System Err");
    return false;
  }
  lpSD->kind = "OffScreen";
  lpSD->fileName = "E";
  lpSD->width = width;
  lpSD->height = height;
  lpSD->allocWidth = width;
  lpSD->allocHeight = height;
  DDAdjustTextureSize(lpSD->allocWidth, lpSD->allocHeight);
  lpSD->colourKey = colourKey;
  lpSD->systemMemory = systemMemory;
  lpSD->memoryType = memoryType;
  // The zeroed pixels have alpha 0, so Opaque would be false; Binary covers both these and solid
  // colours drawn later.
  lpSD->alpha = SurfaceAlpha::Binary;
  return true;
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, std::string_view fileName, bool colourKey,
                            int /*bitDepth*/, bool systemMemory, int memoryType, bool exactSize,
                            bool keepPixels, int mirrorWidth, int mirrorHeight, bool /*reload*/) {
  if (!lpSD) return CREATESURFACE_ERR;
  // Copied before the release below, which would destroy the text if fileName were a view of this
  // record's own fileName.
  const std::string name(fileName);
  if (memoryType == DTMEMORYTYPE_VIDEO_NORT) {
    Trace(
        "DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。"
        "DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
    memoryType = DTMEMORYTYPE_VIDEO_RT;
  }
  DDReleaseSurface(lpSD);
  const std::string path = ResolveImagePath(name);
  cBmpResult bmp = LoadBmpFile(path);
  if (!bmp.ok) {
    // A file that exists but is refused is worth a line for the author.
    if (FileExists(path)) Report("%s : %s", name.c_str(), bmp.error.c_str());
    Tracef("テクスチャの作成に失敗。(%s)", name.c_str());
    DDCheckResult(LOADIMAGE_ERR);
    return LOADIMAGE_ERR;
  }
  const cBmpImage& img = bmp.image;
  // An oversized image is not stopped here: this explains the problem in the trace, and
  // DDCreateSurface then refuses it by the same limit.
  if (!DDCheckTextureSize(img.width, img.height))
    Tracef("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", name.c_str());
  if (!DDCreateSurface(lpSD, img.width, img.height, colourKey, systemMemory, memoryType)) {
    DDCheckResult(CREATESURFACE_ERR);
    return CREATESURFACE_ERR;
  }
  const cDDContext& dd = DDContext();
  // The key carries alpha 255, so a pixel must match all four bytes exactly; a shade one step away
  // stays visible.
  const std::uint32_t key = 0xFF000000u | (std::uint32_t{dd.transRed} << 16) |
                            (std::uint32_t{dd.transGreen} << 8) | dd.transBlue;
  for (int y = 0; y < img.height; ++y) {
    std::uint32_t* dst = lpSD->image.Row(y);
    const std::uint32_t* src = img.pixels.data() + static_cast<std::size_t>(y) * img.width;
    if (colourKey) {
      // Key pixels become 0 in every byte, not just in alpha, because the Binary class promises
      // that transparent pixels are 0.
      for (int x = 0; x < img.width; ++x)
        dst[x] = src[x] == key ? 0u : src[x];
    } else {
      std::memcpy(dst, src, static_cast<std::size_t>(img.width) * 4);
    }
  }
  if (mirrorWidth > 0) MirrorRows(lpSD->image, mirrorWidth);
  if (mirrorHeight > 0) MirrorColumns(lpSD->image, mirrorHeight);
  // These fields are set only now because DDCreateSurface resets the record and gives it its own
  // kind and file name.
  lpSD->kind = "OffScreenFromFile";
  lpSD->fileName = name;
  lpSD->exactSize = exactSize;
  lpSD->keepPixels = keepPixels;
  lpSD->mirrorWidth = std::max(mirrorWidth, 0);
  lpSD->mirrorHeight = std::max(mirrorHeight, 0);
  // A partial last cell leaves transparent pixels even without a colour key. An image 100 wide
  // with cells of 32 has 4 pixels over, so it must be Binary rather than Opaque.
  const bool partialCells = (mirrorWidth > 0 && img.width % mirrorWidth != 0) ||
                            (mirrorHeight > 0 && img.height % mirrorHeight != 0);
  lpSD->alpha = colourKey || partialCells ? SurfaceAlpha::Binary : SurfaceAlpha::Opaque;
  return DD_OK;
}

// Changes pixels only. The alpha class belongs to the surface record, so the caller has to account
// for pixels cleared in a partial last cell.
void MirrorCells(cPixelImage& image, int mirrorWidth, int mirrorHeight) {
  if (!image.Valid()) return;
  if (mirrorWidth > 0) MirrorRows(image, mirrorWidth);
  if (mirrorHeight > 0) MirrorColumns(image, mirrorHeight);
}

// Puts every field except alternate back to its default, which also clears bLost. Keeping
// alternate means that a record created again is still redirected as its owner arranged. Null is
// ignored.
void DDReleaseSurface(DDSURFACEDATA* lpSD) {
  if (!lpSD) return;
  DDSURFACEDATA* alternate = lpSD->alternate;
  *lpSD = DDSURFACEDATA{};
  lpSD->alternate = alternate;  // set by the owner, not by creation
}

void DDReleaseSurfaces(std::span<DDSURFACEDATA> records) {
  for (DDSURFACEDATA& sd : records)
    DDReleaseSurface(&sd);
}

// Only traces: the status is not changed, and DD_OK or an unknown value prints nothing.
void DDCheckResult(int status) {
  switch (status) {
    case CREATESURFACE_ERR:
      Trace("CREATESURFACE_ERR");
      break;
    case LOADIMAGE_ERR:
      Trace("LOADIMAGE_ERR");
      break;
    case SETCOLORKEY_ERR:
      Trace("SETCOLORKEY_ERR");
      break;
    default:
      break;
  }
}

// Builds the result in a local palette, so a file that cannot be loaded leaves the caller's
// palette untouched. A colour table with fewer than 256 entries leaves the rest black.
bool DDLoadPaletteFromFile(DDPALETTE& palette, std::string_view fileName) {
  const std::string name(fileName);
  cBmpResult bmp = LoadBmpFile(ResolveImagePath(name));
  if (!bmp.ok) return false;
  DDPALETTE loaded{};
  const cBmpImage& img = bmp.image;
  if (img.bitCount <= 8) {
    for (std::size_t i = 0; i < loaded.size() && i < img.palette.size(); ++i)
      loaded[i] = {img.palette[i].red, img.palette[i].green, img.palette[i].blue, 255};
  } else {
    // No colour table: take the colours of a 16 x 16 grid of cells over the image.
    for (int i = 0; i < 256; ++i) {
      // Samples near the middle of each cell. For an image 320 wide and high the cells are 20
      // pixels, and entry 17, in column 1 and row 1, is read at (30, 30).
      const int x = (i % 16) * img.width / 16 + img.width / 32;
      const int y = (i / 16) * img.height / 16 + img.height / 32;
      const std::uint32_t p = img.At(std::min(x, img.width - 1), std::min(y, img.height - 1));
      loaded[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(p >> 16),
                                             static_cast<std::uint8_t>(p >> 8),
                                             static_cast<std::uint8_t>(p), 255};
    }
  }
  // Entries beyond a short colour table still have flags 0 at this point, so all are set alike.
  for (auto& e : loaded)
    e.flags = 255;
  palette = loaded;
  return true;
}

// Takes the colour of pixel (0, 0) as the transparent one. If the file cannot be loaded, the
// previous colour stays in force.
bool DDSetTransmit(std::string_view fileName) {
  const std::string name(fileName);
  cBmpResult bmp = LoadBmpFile(ResolveImagePath(name));
  if (!bmp.ok) {
    Tracef("%s 作成失敗！", name.c_str());
    return false;
  }
  const std::uint32_t p = bmp.image.At(0, 0);
  cDDContext& dd = DDContext();
  dd.transRed = static_cast<std::uint8_t>(p >> 16);
  dd.transGreen = static_cast<std::uint8_t>(p >> 8);
  dd.transBlue = static_cast<std::uint8_t>(p);
  return true;
}

bool DDSetTransmit(std::uint8_t cbRed, std::uint8_t cbGreen, std::uint8_t cbBlue) {
  cDDContext& dd = DDContext();
  dd.transRed = cbRed;
  dd.transGreen = cbGreen;
  dd.transBlue = cbBlue;
  Tracef(
      "SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = "
      "%d,lpDTCon->rgbTransmit.rgbtBlue = %d",
      cbRed, cbGreen, cbBlue);
  return true;
}

// A number above 255 is traced and then treated as 0, so it draws as transparent. Entry 0 of the
// palette is not read, whatever it holds, and the others come out solid: red 16, green 32, blue 48
// gives 0xFF102030. The entry's flags play no part.
std::uint32_t PalNumToRGB(std::uint32_t dwPalNum) {
  if (dwPalNum > 255) {
    Tracef("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", static_cast<int>(dwPalNum));
    dwPalNum = 0;
  }
  if (dwPalNum == 0) return 0;
  const DDPALETTEENTRY& e = DDContext().palette[dwPalNum];
  return 0xFF000000u | (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
}

}  // namespace vex
