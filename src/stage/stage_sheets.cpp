#include "stage/stage_sheets.h"

#include "graphics/system_surfaces.h"

namespace vex {

namespace {

constexpr int kBlockSurface = 2;
constexpr int kFirstCharaSurface = 4;  // then plain and mirrored, sheet after sheet
constexpr int kShotSurface = 20;
constexpr int kItemSurface = 40;
constexpr int kMarkSurface = 43;
constexpr int kStatusWindowSurface = 46;
constexpr int kAccessorySurface = 49;
constexpr int kWordSurface = 51;

// clang-format off
constexpr std::array<int, 23> kStageSurfaces = {
    kBlockSurface, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, kShotSurface, 21,
    kItemSurface, kMarkSurface, kStatusWindowSurface, kAccessorySurface};
// clang-format on

// An image that did not load is no sheet.
DDSURFACEDATA* Sheet(int index) {
  DDSURFACEDATA& sd = DDSystemSurface(index);
  return sd.Exists() ? &sd : nullptr;
}

}  // namespace

void LoadStageSheets() {
  // A sheet that cannot be read is traced and stays empty: the stage plays
  // without its pictures.
  for (const int index : kStageSurfaces) {
    const DDSYSTEMSURFACE& row = kSystemSurfaceTable[static_cast<std::size_t>(index)];
    DDCreateSurfaceFromFile(&DDSystemSurface(index), row.fileName, row.colourKey, 32,
                            row.systemMemory, row.memoryType, row.exactSize, row.keepPixels,
                            row.mirrorWidth, row.mirrorHeight, false);
  }
}

cStageSheets SystemStageSheets() {
  cStageSheets s;
  s.block = Sheet(kBlockSurface);
  for (int n = 0; n < kCharaSheetCount; ++n) {
    s.chara[static_cast<std::size_t>(n)][0] = Sheet(kFirstCharaSurface + 2 * n);
    s.chara[static_cast<std::size_t>(n)][1] = Sheet(kFirstCharaSurface + 2 * n + 1);
  }
  s.shot = {Sheet(kShotSurface), Sheet(kShotSurface + 1)};
  s.item = Sheet(kItemSurface);
  s.mark = Sheet(kMarkSurface);
  s.accessory = Sheet(kAccessorySurface);
  return s;
}

cStatusSheets SystemStatusSheets() {
  return {Sheet(kStatusWindowSurface), Sheet(kAccessorySurface), Sheet(kWordSurface)};
}

}  // namespace vex
