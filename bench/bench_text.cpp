// Text of a full message window per frame: a framed box with four lines of
// mixed kana, kanji and ASCII in the 16-pixel font (IPA P Gothic through
// FreeType), drawn onto the back buffer with the glyph caches on and off.
#include <benchmark/benchmark.h>

#include <string>

#include "core/cp932.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/font_faces.h"
#include "graphics/freetype_glyphs.h"

namespace {

using namespace vex;

const std::string& MessageText() {
  static const std::string text =
      Utf8ToCp932(
          "勇者よ、よくぞここまで辿り着いた。この先は魔王の城だ。\n"
          "扉を開けるには３つの「鍵」が必要になる（Ａボタンで調べる）。\n"
          "HP 120/120  MP 45/60  Gold 3,250G  Time 12:34\n"
          "準備ができたら話しかけてくれ……武運を祈る！")
          .value();
  return text;
}

void BM_MessageWindow(benchmark::State& state) {
  const bool caches = state.range(0) != 0;
  DDRelease();
  cDDContext& dd = DDContext();
  dd.palette[241] = {255, 255, 255, 255};
  dd.palette[240] = {160, 160, 176, 255};
  dd.palette[16] = {16, 24, 64, 255};
  DDSURFACEDATA skin;
  DDCreateSurface(&skin, 640, 480, true, false, DTMEMORYTYPE_VIDEO_RT);
  DDClear(&skin, 16);
  cFontParams p;
  p.faceName = kDefaultFaceName;
  p.charHeight = 16;
  p.cellWidth = 16;
  p.lineHeight = 16;
  p.skin = &skin;
  p.glyphCaches = caches;
  Font font;
  font.Create(p, cFreeTypeGlyphs::Open(FindFontFile(p.faceName), 16, 0));
  DDSURFACEDATA& back = DDBackBuffer();
  // The first frame renders the new characters once; frames after it are the steady state.
  font.PutTextBox(&back, 16, 380, 608, 80, MessageText(), 8);
  for (auto _ : state) {
    font.PutTextBox(&back, 16, 380, 608, 80, MessageText(), 8);
    benchmark::DoNotOptimize(back.image.Row(400)[100]);
  }
  state.SetLabel(caches ? "cache on" : "cache off");
  font.Release();
  DDReleaseSurface(&skin);
  DDRelease();
}
BENCHMARK(BM_MessageWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The text alone, without the window box.
void BM_MessageText(benchmark::State& state) {
  const bool caches = state.range(0) != 0;
  DDRelease();
  DDContext().palette[241] = {255, 255, 255, 255};
  cFontParams p;
  p.faceName = kDefaultFaceName;
  p.charHeight = 16;
  p.cellWidth = 16;
  p.lineHeight = 16;
  p.glyphCaches = caches;
  Font font;
  font.Create(p, cFreeTypeGlyphs::Open(FindFontFile(p.faceName), 16, 0));
  DDSURFACEDATA& back = DDBackBuffer();
  font.PutText(&back, 24, 380, MessageText());
  for (auto _ : state) {
    font.PutText(&back, 24, 380, MessageText());
    benchmark::DoNotOptimize(back.image.Row(400)[100]);
  }
  state.SetLabel(caches ? "cache on" : "cache off");
  font.Release();
  DDRelease();
}
BENCHMARK(BM_MessageText)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
