// A stage-like frame through the drawing API: a tiled background, 336 keyed
// blocks, 150 sprites (20% mirrored, 10% doubled, 10% with an additive flash),
// 200 shots, then a full-screen present (the frame copied out as a presenter's
// texture upload would).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/random.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "graphics/screen_effects.h"

namespace {

using namespace vex;

struct Draw {
  int x, y, w, h, sx, sy, sw, sh;
  int style;  // 0 plain, else a flash kind
};

// Pixels: opaque colours, with a third of each keyed sheet transparent.
void Paint(DDSURFACEDATA& sd, cRandom& r, bool keyed) {
  for (int y = 0; y < sd.image.Height(); ++y)
    for (int x = 0; x < sd.image.Width(); ++x) {
      const bool hole = keyed && ((x * 7 + y * 3) % 32 < 10);
      sd.image.Row(y)[x] =
          hole ? 0u : 0xFF000000u | (static_cast<std::uint32_t>(r.Draw()) * 2654435761u >> 8);
    }
  sd.alpha = keyed ? SurfaceAlpha::Binary : SurfaceAlpha::Opaque;
}

class cStage {
 public:
  cStage() {
    cRandom r;
    r.Seed(42);
    DDCreateSurface(&tiles, 256, 256, false, false, 0);
    DDCreateSurface(&blocks, 256, 256, true, false, 0);
    DDCreateSurface(&charas, 256, 256, true, false, 0);
    DDCreateSurface(&shots, 128, 128, true, false, 0);
    Paint(tiles, r, false);
    Paint(blocks, r, true);
    Paint(charas, r, true);
    Paint(shots, r, true);
    for (int ty = 0; ty < 8; ++ty)
      for (int tx = 0; tx < 10; ++tx)
        background.push_back(
            {tx * 64 - 13, ty * 64 - 21, 64, 64, (tx % 4) * 64, (ty % 4) * 64, 64, 64, 0});
    for (int i = 0; i < 336; ++i)
      blockDraws.push_back({(i % 21) * 32 - 16, (i / 21) * 32 - 8, 32, 32, r.Range(0, 7) * 32,
                            r.Range(0, 7) * 32, 32, 32, 0});
    for (int i = 0; i < 150; ++i) {
      Draw d{r.Range(-20, 620),
             r.Range(-20, 460),
             32,
             32,
             r.Range(0, 7) * 32,
             r.Range(0, 7) * 32,
             32,
             32,
             0};
      const int kind = i % 10;
      if (kind < 2) {  // mirrored
        d.sx += 32;
        d.sw = -32;
      } else if (kind == 2) {  // doubled
        d.w = d.h = 64;
      } else if (kind == 3) {
        d.style = 1;  // additive flash
      }
      sprites.push_back(d);
    }
    for (int i = 0; i < 200; ++i)
      shotDraws.push_back({r.Range(-8, 632), r.Range(-8, 472), 16, 16, r.Range(0, 7) * 16,
                           r.Range(0, 7) * 16, 16, 16, 0});
    for (int i = 0; i < 5; ++i)
      DDUpdateFlashColors();
  }
  ~cStage() {
    DDReleaseSurface(&tiles);
    DDReleaseSurface(&blocks);
    DDReleaseSurface(&charas);
    DDReleaseSurface(&shots);
  }

  void DrawFrame() {
    DDSURFACEDATA* back = &DDBackBuffer();
    for (const Draw& d : background)
      DDBlt(back, d.x, d.y, d.w, d.h, &tiles, d.sx, d.sy, 0);
    for (const Draw& d : blockDraws)
      DDBlt(back, d.x, d.y, d.w, d.h, &blocks, d.sx, d.sy, 1);
    for (const Draw& d : sprites) {
      if (d.style)
        DDBltStyled(back, d.x, d.y, d.w, d.h, &charas, d.sx, d.sy, d.sw, d.sh, 1,
                    DDFlashStyle(d.style));
      else
        DDBltEx(back, d.x, d.y, d.w, d.h, &charas, d.sx, d.sy, d.sw, d.sh, 1);
    }
    for (const Draw& d : shotDraws)
      DDBlt(back, d.x, d.y, d.w, d.h, &shots, d.sx, d.sy, 1);
    DDUpdateFlashColors();
  }

  void Present() {
    const cFrameView view = DDPresentView();
    for (int y = 0; y < view.height; ++y)
      std::memcpy(upload.data() + static_cast<std::size_t>(y) * 640,
                  view.pixels + static_cast<std::ptrdiff_t>(y) * (view.stride / 4), 640 * 4);
    benchmark::DoNotOptimize(upload.data());
  }

 private:
  DDSURFACEDATA tiles, blocks, charas, shots;
  std::vector<Draw> background, blockDraws, sprites, shotDraws;
  std::vector<std::uint32_t> upload = std::vector<std::uint32_t>(640 * 480);
};

void BM_StageFrame(benchmark::State& state) {
  cStage stage;
  for (auto _ : state) {
    stage.DrawFrame();
    stage.Present();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

void BM_StageDrawOnly(benchmark::State& state) {
  cStage stage;
  for (auto _ : state)
    stage.DrawFrame();
}
BENCHMARK(BM_StageDrawOnly)->Unit(benchmark::kMicrosecond);

void BM_FullScreenPresent(benchmark::State& state) {
  cStage stage;
  for (auto _ : state)
    stage.Present();
}
BENCHMARK(BM_FullScreenPresent)->Unit(benchmark::kMicrosecond);

// Each screen effect on a full stage frame at its middle values: the copy
// of the finished screen and the redraw through the effect. Kind 0 is the
// blur of a whole screen (a box of 4 by 4).
void BM_ScreenEffect(benchmark::State& state) {
  cStage stage;
  stage.DrawFrame();
  cPixelImage& screen = DDBackBuffer().image;
  cPixelImage work(screen.Width(), screen.Height(), pixman_image_get_format(screen.Get()));
  cScreenEffectFrame fx;
  fx.kind = static_cast<std::int32_t>(state.range(0));
  fx.frames = 60;
  fx.elapsed = 30;
  fx.pointX = 300;
  fx.pointY = 260;
  // Middle values of typical entries: move by (40, 20), shake 8 dots 3
  // times, split by 8 in 8 strips, waves of 12 dots, turn by 30 degrees,
  // circle of radius 200, zoom to 960 wide, lens of radius 120 at distance
  // 60, mosaic of 8.
  switch (fx.kind) {
    case kScreenMove:
      fx.value = 40;
      fx.value2 = 20;
      break;
    case kScreenShakeX:
    case kScreenShakeY:
      fx.setting1 = 8;
      fx.setting2 = 3;
      break;
    case kScreenSplitRows:
    case kScreenSplitColumns:
      fx.value = 8;
      fx.setting1 = 8;
      break;
    case kScreenWaveRows:
    case kScreenWaveColumns:
      fx.value = 12;
      fx.setting1 = 2;
      fx.setting2 = 4;
      break;
    case kScreenBlink:
      fx.setting1 = 7;
      break;
    case kScreenRotate:
      fx.value = 30;
      break;
    case kScreenCircle:
      fx.value = 200;
      fx.setting1 = 1;
      break;
    case kScreenZoom:
      fx.value = 960;
      break;
    case kScreenLens:
      fx.value = 60;
      fx.setting1 = 120;
      break;
    case kScreenMosaic:
      fx.value = 8;
      break;
    default:
      break;
  }
  for (auto _ : state) {
    for (int y = 0; y < screen.Height(); ++y)
      std::memcpy(work.Row(y), screen.Row(y), static_cast<std::size_t>(screen.Width()) * 4);
    if (fx.kind == 0)
      FxBlur(work, screen, 4, 4);
    else
      DrawScreenEffect(fx, work, screen, 0xFF000000u);
    benchmark::DoNotOptimize(screen.Pixels());
  }
}
BENCHMARK(BM_ScreenEffect)->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);

}  // namespace
