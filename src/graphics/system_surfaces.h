#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "graphics/dd_surface.h"

namespace vex {

// One row of the system surface table: how its image is made.
struct DDSYSTEMSURFACE {
  const char* fileName;  // stored form; "E" = made empty with width x height
  bool colourKey;
  bool systemMemory;
  int memoryType;
  bool exactSize;
  bool keepPixels;
  bool optional;  // a missing file is not an error
  int mirrorWidth;
  int mirrorHeight;
  int width;
  int height;
};

inline constexpr int kSystemSurfaceCount = 71;
extern const std::array<DDSYSTEMSURFACE, kSystemSurfaceCount> kSystemSurfaceTable;

// For each listed row: release its record, then make it from its descriptor.
// A non-optional row that fails shows "%s の読み込みに失敗！" (or the
// out-of-memory box for an empty row) and returns false; optional rows fail silently.
bool DDLoadSystemSurfaces(std::span<DDSURFACEDATA> records, std::span<const DDSYSTEMSURFACE> table,
                          std::span<const int> indexList);
// The same on the process's table.
bool DDLoadSystemSurfaces(std::span<const int> indexList);

// True when the game folder holds the first system image (the palette image);
// a game without it starts without system images.
bool DDSystemImagesPresent();
// The system palette and transparent colour from the first system image:
// palette images take the colour of its top-left pixel, full-colour images
// (imageColourMode 1) the project's own transparent colour. False ends start-up.
bool DDLoadSystemPalette(int imageColourMode, std::uint8_t red, std::uint8_t green,
                         std::uint8_t blue);

// A record of the process's table; a bad index is a checked-access fault.
DDSURFACEDATA& DDSystemSurface(int index);

}  // namespace vex
