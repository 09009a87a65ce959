// Any bytes as text: drawn, measured and boxed by a cached and an uncached
// font at positions taken from the input. No crash, no write outside the
// destination (the sanitizers watch), and both fonts leave the same picture.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/font_faces.h"
#include "graphics/freetype_glyphs.h"

namespace {

vex::cFontParams Params(bool caches) {
  vex::cFontParams p;
  p.faceName = vex::kDefaultFaceName;
  p.charHeight = 16;
  p.cellWidth = 16;
  p.lineHeight = 16;
  p.glyphCaches = caches;
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vex::cFontFile file = vex::FindFontFile(vex::kDefaultFaceName);
  static vex::Font cached, direct;
  static bool made = false;
  if (!made) {
    made = true;
    vex::DDContext().palette[241] = {255, 255, 255, 255};
    cached.Create(Params(true), vex::cFreeTypeGlyphs::Open(file, 16, 0));
    direct.Create(Params(false), vex::cFreeTypeGlyphs::Open(file, 16, 0));
  }
  if (size < 2) return 0;
  const int x = static_cast<std::int8_t>(data[0]);
  const int y = static_cast<std::int8_t>(data[1]);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  vex::DDSURFACEDATA a, b;
  vex::DDCreateSurface(&a, 96, 48, true, false, vex::DTMEMORYTYPE_VIDEO_RT);
  vex::DDCreateSurface(&b, 96, 48, true, false, vex::DTMEMORYTYPE_VIDEO_RT);
  cached.PutText(&a, x, y, text, (size & 1) != 0);
  direct.PutText(&b, x, y, text, (size & 1) != 0);
  for (int row = 0; row < 48; ++row)
    for (int col = 0; col < 96; ++col)
      if (a.image.Row(row)[col] != b.image.Row(row)[col]) std::abort();
  const vex::cTextSize measured = direct.MeasureText(text);
  if (measured.width < 0 || measured.height < 16) std::abort();
  direct.PutTextBox(&b, x, y, 0, 0, text, data[0] % 8);
  if (vex::CountCells(text) < 0 || vex::LineLength(text) > static_cast<int>(text.size()))
    std::abort();
  return 0;
}
