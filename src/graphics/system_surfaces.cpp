/*
 * Holds the fixed table that says how each system image is made, and fills the matching surface
 * records from it. A row and its record share one index, so loading index 45 reads table row 45
 * and remakes record 45. Rows either load a bitmap or, when named "E", create an empty surface of
 * a given size. The records live in the shared DDContext, where the palette and transparent colour
 * taken from row 0's image are also set. Other code reaches the records through DDSystemSurface.
 */
#include "graphics/system_surfaces.h"

#include <filesystem>
#include <string_view>

#include "core/checked.h"
#include "core/messages.h"
#include "core/report_log.h"
#include "graphics/dd_context.h"
#include "graphics/image_path.h"

namespace vex {

namespace {

// Rows that load a file: name, colour key, system memory, exact size, optional,
// mirror width.
constexpr DDSYSTEMSURFACE File(const char* name, bool key, bool system, bool exact, bool optional,
                               int mirrorWidth) {
  // Width and height stay 0 because the loader is not given them for a file row. One file may
  // appear in several rows with different settings: Character1.bmp fills rows 4, 5, 22 and 23,
  // which differ in system memory, exact size and mirror width.
  return {name, key, system, 0, exact, false, optional, mirrorWidth, 0, 0, 0};
}
// Rows made empty.
constexpr DDSYSTEMSURFACE Empty(int width, int height, bool key, bool system, bool exact,
                                int memoryType) {
  // The name "E" is the marker that DDLoadSystemSurfaces tests to take its create branch. Of such
  // a row, only the size, colour key, system memory flag and memory type are passed on to
  // DDCreateSurface.
  return {"E", key, system, memoryType, exact, false, false, 0, 0, width, height};
}

}  // namespace

// clang-format off
const std::array<DDSYSTEMSURFACE, kSystemSurfaceCount> kSystemSurfaceTable = {{
  /*  0 */ File("bmp\\plt\\Palette.bmp",  false, true,  false, false, 0),
  /*  1 */ File("bmp\\Debug.bmp",         true,  false, false, false, 0),
  /*  2 */ File("bmp\\Block.bmp",         true,  false, false, false, 0),
  /*  3 */ File("bmp\\Block.bmp",         true,  true,  true,  false, 0),
  /*  4 */ File("bmp\\Character1.bmp",    true,  false, false, false, 0),
  /*  5 */ File("bmp\\Character1.bmp",    true,  false, true,  false, 32),
  /*  6 */ File("bmp\\Character2.bmp",    true,  false, false, true,  0),
  /*  7 */ File("bmp\\Character2.bmp",    true,  false, true,  true,  32),
  /*  8 */ File("bmp\\Character3.bmp",    true,  false, false, true,  0),
  /*  9 */ File("bmp\\Character3.bmp",    true,  false, true,  true,  32),
  /* 10 */ File("bmp\\Character4.bmp",    true,  false, false, true,  0),
  /* 11 */ File("bmp\\Character4.bmp",    true,  false, true,  true,  32),
  /* 12 */ File("bmp\\Character5.bmp",    true,  false, false, true,  0),
  /* 13 */ File("bmp\\Character5.bmp",    true,  false, true,  true,  32),
  /* 14 */ File("bmp\\Character6.bmp",    true,  false, false, true,  0),
  /* 15 */ File("bmp\\Character6.bmp",    true,  false, true,  true,  32),
  /* 16 */ File("bmp\\Character7.bmp",    true,  false, false, true,  0),
  /* 17 */ File("bmp\\Character7.bmp",    true,  false, true,  true,  32),
  /* 18 */ File("bmp\\Character8.bmp",    true,  false, false, true,  0),
  /* 19 */ File("bmp\\Character8.bmp",    true,  false, true,  true,  32),
  /* 20 */ File("bmp\\Shot.bmp",          true,  false, false, false, 0),
  /* 21 */ File("bmp\\Shot.bmp",          true,  false, true,  false, 16),
  /* 22 */ File("bmp\\Character1.bmp",    true,  true,  true,  false, 0),
  /* 23 */ File("bmp\\Character1.bmp",    true,  true,  true,  false, 32),
  /* 24 */ File("bmp\\Character2.bmp",    true,  true,  true,  true,  0),
  /* 25 */ File("bmp\\Character2.bmp",    true,  true,  true,  true,  32),
  /* 26 */ File("bmp\\Character3.bmp",    true,  true,  true,  true,  0),
  /* 27 */ File("bmp\\Character3.bmp",    true,  true,  true,  true,  32),
  /* 28 */ File("bmp\\Character4.bmp",    true,  true,  true,  true,  0),
  /* 29 */ File("bmp\\Character4.bmp",    true,  true,  true,  true,  32),
  /* 30 */ File("bmp\\Character5.bmp",    true,  true,  true,  true,  0),
  /* 31 */ File("bmp\\Character5.bmp",    true,  true,  true,  true,  32),
  /* 32 */ File("bmp\\Character6.bmp",    true,  true,  true,  true,  0),
  /* 33 */ File("bmp\\Character6.bmp",    true,  true,  true,  true,  32),
  /* 34 */ File("bmp\\Character7.bmp",    true,  true,  true,  true,  0),
  /* 35 */ File("bmp\\Character7.bmp",    true,  true,  true,  true,  32),
  /* 36 */ File("bmp\\Character8.bmp",    true,  true,  true,  true,  0),
  /* 37 */ File("bmp\\Character8.bmp",    true,  true,  true,  true,  32),
  /* 38 */ File("bmp\\Shot.bmp",          true,  true,  true,  false, 0),
  /* 39 */ File("bmp\\Shot.bmp",          true,  true,  true,  false, 16),
  /* 40 */ File("bmp\\Item.bmp",          true,  false, false, false, 0),
  /* 41 */ File("bmp\\Item.bmp",          true,  true,  true,  false, 0),
  /* 42 */ File("bmp\\Item_Mini.bmp",     true,  false, false, false, 0),
  /* 43 */ File("bmp\\Mark.bmp",          true,  false, false, false, 0),
  /* 44 */ File("bmp\\Mark.bmp",          true,  true,  true,  false, 0),
  /* 45 */ File("bmp\\Window.bmp",        true,  false, false, false, 0),
  /* 46 */ File("bmp\\StatusWindow.bmp",  true,  false, false, false, 0),
  /* 47 */ File("bmp\\Title.bmp",         false, false, false, false, 0),
  /* 48 */ File("bmp\\GameMode.bmp",      true,  false, false, true,  0),
  /* 49 */ File("bmp\\Accessory.bmp",     true,  false, false, false, 0),
  /* 50 */ File("bmp\\Symbol.bmp",        true,  false, false, false, 0),
  /* 51 */ File("bmp\\Word.bmp",          true,  false, false, false, 0),
  /* 52 */ File("bmp\\WorldMapChip.bmp",  true,  false, false, false, 0),
  /* 53 */ File("bmp\\WorldEvent.bmp",    true,  true,  false, false, 0),
  /* 54 */ File("bmp\\WorldBack.bmp",     false, true,  false, true,  0),
  /* 55 */ File("背景その1.bmp",          true,  false, false, true,  0),
  /* 56 */ File("背景その2.bmp",          true,  false, false, true,  0),
  /* 57 */ File("背景その3.bmp",          true,  false, false, true,  0),
  /* 58 */ File("背景その4.bmp",          true,  false, false, true,  0),
  /* 59 */ File("背景その5.bmp",          true,  false, false, true,  0),
  /* 60 */ File("背景その6.bmp",          true,  false, false, true,  0),
  /* 61 */ File("背景その7.bmp",          true,  false, false, true,  0),
  /* 62 */ File("背景その8.bmp",          true,  false, false, true,  0),
  /* 63 */ Empty(256, 960,   true,  true,  false, DTMEMORYTYPE_VIDEO_RT),
  /* 64 */ Empty(256, 960,   true,  true,  false, DTMEMORYTYPE_VIDEO_RT),
  /* 65 */ Empty(640, 480,   true,  true,  false, DTMEMORYTYPE_VIDEO_RT),
  /* 66 */ Empty(640, 480,   false, true,  false, DTMEMORYTYPE_VIDEO_RT),
  /* 67 */ Empty(640, 480,   true,  false, false, DTMEMORYTYPE_VIDEO_RT),
  /* 68 */ Empty(640, 480,   true,  true,  true,  DTMEMORYTYPE_VIDEO_RT),
  /* 69 */ Empty(1024, 1024, true,  false, false, DTMEMORYTYPE_VIDEO_NORT),
  /* 70 */ Empty(1024, 1024, true,  true,  false, DTMEMORYTYPE_SYSTEM),
}};
// clang-format on

bool DDLoadSystemSurfaces(std::span<DDSURFACEDATA> records, std::span<const DDSYSTEMSURFACE> table,
                          std::span<const int> indexList) {
  // Rows are made in list order and the first fatal failure ends the loop, so rows already made
  // stay loaded and later ones are untouched. An index listed twice is simply released and made
  // again.
  for (const int index : indexList) {
    // The two spans come from the caller and may differ in length, so the index must fit both.
    // With 71 table rows and 10 records, index 10 is refused before either is accessed. The
    // negative test comes first because the casts to size_t would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size() ||
        static_cast<std::size_t>(index) >= records.size()) {
      ReportAccessFault(
          detail::FormatAccessFault('V', index, records.size(), sizeof(DDSURFACEDATA)));
      return false;
    }
    const DDSYSTEMSURFACE& row = table[static_cast<std::size_t>(index)];
    DDSURFACEDATA* sd = &records[static_cast<std::size_t>(index)];
    // The release comes before the attempt, so the previous image is given up even when the new
    // one then fails to load, optional rows included.
    DDReleaseSurface(sd);
    // Going through string_view compares the text; comparing the bare pointers would compare
    // addresses. The whole name must match, so a file whose name merely starts with E still loads
    // as a file.
    if (std::string_view(row.fileName) == "E") {
      if (!DDCreateSurface(sd, row.width, row.height, row.colourKey, row.systemMemory,
                           row.memoryType)) {
        OutOfMemory();
        return false;
      }
      continue;
    }
    const int status = DDCreateSurfaceFromFile(
        sd, row.fileName, row.colourKey, 32, row.systemMemory, row.memoryType, row.exactSize,
        row.keepPixels, row.mirrorWidth, row.mirrorHeight, false);
    // An optional row forgives every failure status, not just a missing file, and the loop goes on
    // to the next index without a message.
    if (status == DD_OK || row.optional) continue;
    Report("%s の読み込みに失敗！", row.fileName);
    ErrorBoxf("%s の読み込みに失敗！", row.fileName);
    return false;
  }
  return true;
}

bool DDLoadSystemSurfaces(std::span<const int> indexList) {
  return DDLoadSystemSurfaces(DDContext().systemSurfaces, kSystemSurfaceTable, indexList);
}

// The error_code overload makes a failed lookup return false instead of throwing. Only row 0 is
// looked for, so a true result says nothing about the other images.
bool DDSystemImagesPresent() {
  std::error_code ec;
  return std::filesystem::is_regular_file(ResolveImagePath(kSystemSurfaceTable[0].fileName), ec);
}

// Row 0's file is used directly by name here; its surface record is neither read nor needed.
bool DDLoadSystemPalette(int imageColourMode, std::uint8_t red, std::uint8_t green,
                         std::uint8_t blue) {
  cDDContext& dd = DDContext();
  const char* file = kSystemSurfaceTable[0].fileName;
  // The palette is read into a local first, so a failed load leaves the one in the context as it
  // was. A failure further down, in DDSetTransmit, comes after the new palette has been stored.
  DDPALETTE palette{};
  if (!DDLoadPaletteFromFile(palette, file)) {
    ReportTrace("DDLoadPaletteFromFile失敗");
    return false;
  }
  dd.palette = palette;
  // Only mode 1 uses the three colour arguments; with every other value they are ignored and the
  // colour comes from the image file.
  const bool ok = imageColourMode == 1 ? DDSetTransmit(red, green, blue) : DDSetTransmit(file);
  if (!ok) {
    ReportTrace("DDSetTransmit失敗");
    return false;
  }
  return true;
}

// Loading remakes records in place, so a pointer taken from this reference, such as the skin
// pointer CreateScreenFonts fills in, still names the same record after a reload.
DDSURFACEDATA& DDSystemSurface(int index) {
  return CheckedAt(DDContext().systemSurfaces, index);
}

}  // namespace vex
