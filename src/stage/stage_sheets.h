#pragma once
// The picture sheets the stage drawing cuts its cells from.
#include <array>
#include <cstdint>

#include "stage/status_painter.h"

namespace vex {

struct DDSURFACEDATA;

inline constexpr int kCharaSheetCount = 8;

// Null where a sheet is missing: whatever would be cut from it is not drawn.
struct cStageSheets {
  DDSURFACEDATA* block = nullptr;
  // Per sheet "bmp\CharacterN.bmp": as stored, and with each cell mirrored.
  std::array<std::array<DDSURFACEDATA*, 2>, kCharaSheetCount> chara{};
  std::array<DDSURFACEDATA*, 2> shot{};  // as stored, mirrored
  DDSURFACEDATA* item = nullptr;
  DDSURFACEDATA* mark = nullptr;
  DDSURFACEDATA* accessory = nullptr;  // the characters' HP gauges
};

// Reads the system surfaces the stage drawing needs.
void LoadStageSheets();
// The loaded system surfaces as sheets.
cStageSheets SystemStageSheets();
cStatusSheets SystemStatusSheets();

}  // namespace vex
