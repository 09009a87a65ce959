#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "graphics/pixel_image.h"

namespace vex {

// Memory types of the record's texture part; kept for the callers that pass them.
inline constexpr int DTMEMORYTYPE_VIDEO_RT = 0;
inline constexpr int DTMEMORYTYPE_SYSTEM = 1;
inline constexpr int DTMEMORYTYPE_VIDEO_NORT = 2;

// Status codes of DDCreateSurfaceFromFile.
inline constexpr int DD_OK = 0;
inline constexpr int CREATESURFACE_ERR = 4;
inline constexpr int LOADIMAGE_ERR = 8;
inline constexpr int SETCOLORKEY_ERR = 9;

// What the pixels of a surface may hold, from the most to the least regular.
// Opaque: every alpha is 255. Binary: alphas are 0 or 255 and alpha-0 pixels are
// 0. Mixed: anything. Blits take fast paths while the source is regular.
enum class SurfaceAlpha : std::uint8_t { Opaque, Binary, Mixed };

// One image: 32-bit ARGB pixels in memory (straight alpha, as a texture holds
// them; the back buffer's alpha byte is ignored). Owners keep the records in
// tables and pass pointers; a released record is empty and reusable.
struct DDSURFACEDATA {
  cPixelImage image;
  std::string kind;      // "OffScreen", "OffScreenFromFile", "BackBuffer", ...
  std::string fileName;  // "E" for surfaces made empty
  int width = 0;
  int height = 0;
  int allocWidth = 0;
  int allocHeight = 0;
  bool colourKey = false;
  bool systemMemory = false;
  int memoryType = DTMEMORYTYPE_VIDEO_RT;
  bool exactSize = false;
  bool keepPixels = false;
  int mirrorWidth = 0;
  int mirrorHeight = 0;
  // When set, every draw from or to this record uses the alternate instead.
  DDSURFACEDATA* alternate = nullptr;
  // Set when the content was lost and the owner must redraw it.
  bool bLost = false;
  SurfaceAlpha alpha = SurfaceAlpha::Binary;

  bool Exists() const { return image.Valid(); }
  // True for the screen surfaces whose alpha byte is not kept (drawn opaque).
  bool Opaque() const;
};

struct DDPALETTEENTRY {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
};
using DDPALETTE = std::array<DDPALETTEENTRY, 256>;

// Creation and release.
bool DDCreateSurface(DDSURFACEDATA* lpSD, int width, int height, bool colourKey, bool systemMemory,
                     int memoryType);
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, std::string_view fileName, bool colourKey,
                            int bitDepth, bool systemMemory, int memoryType, bool exactSize,
                            bool keepPixels, int mirrorWidth, int mirrorHeight, bool reload);
void DDReleaseSurface(DDSURFACEDATA* lpSD);
void DDReleaseSurfaces(std::span<DDSURFACEDATA> records);
// Traces the name of a DDCreateSurfaceFromFile status.
void DDCheckResult(int status);

// Palette and transparent colour.
bool DDLoadPaletteFromFile(DDPALETTE& palette, std::string_view fileName);
bool DDSetTransmit(std::string_view fileName);
bool DDSetTransmit(std::uint8_t cbRed, std::uint8_t cbGreen, std::uint8_t cbBlue);
// 0xAARRGGBB of a palette number; 0 is the transparent clear colour.
std::uint32_t PalNumToRGB(std::uint32_t dwPalNum);

// Stores each cell of `mirrorWidth` x `mirrorHeight` pixels mirrored in place.
void MirrorCells(cPixelImage& image, int mirrorWidth, int mirrorHeight);

}  // namespace vex
