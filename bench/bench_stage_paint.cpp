// Drawing time of one whole play field with the status bar: (a) the demo
// game's busiest stage (the one placing the most characters) from the demo
// game folder beside the bench folder (or VEX_DEMO_GAME), played 120 frames
// into its attempt; (b) the stress stage of bench/stress_stage.h, its
// characters given the first character sheet, played two seconds, with the
// demo game's pictures. Each is then drawn again and again. allocs_per_frame
// counts heap allocations in the timed drawings through a counting operator
// new: drawing must make none.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_count.h"
#include "data/project.h"
#include "demo_stage.h"
#include "graphics/dd_context.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "graphics/screen_fonts.h"
#include "graphics/system_surfaces.h"
#include "input/key_state.h"
#include "stage/stage_painter.h"
#include "stage/stage_world.h"
#include "stage/status_painter.h"
#include "stress_stage.h"

namespace {

using namespace vex;

// Draws the project's stage `warmUp` frames into its attempt, again and again.
void PaintFrames(benchmark::State& state, cProject& project, int warmUp) {
  DDSetImageRoot(project.root);
  const cSystemData::cRgb key = project.systemData.TransparentColour();
  if (!DDLoadSystemPalette(project.systemData.imageColourMode, static_cast<std::uint8_t>(key.red),
                           static_cast<std::uint8_t>(key.green),
                           static_cast<std::uint8_t>(key.blue))) {
    state.SkipWithError("the demo game's pictures did not load");
    return;
  }
  LoadStageSheets();
  cScreenFontSettings fonts;
  fonts.fontFace = project.systemData.fontFace;
  if (!CreateScreenFonts(fonts)) {
    state.SkipWithError("no screen fonts");
    return;
  }
  cStageWorld world(project);
  world.SetStage(12345);
  const cKeyState keys;
  for (int i = 0; i < warmUp; ++i)
    world.Frame(keys);
  DDSURFACEDATA screen;
  screen.image = cPixelImage(640, 480, PIXMAN_x8r8g8b8);
  screen.width = 640;
  screen.height = 480;
  screen.alpha = SurfaceAlpha::Opaque;
  cStagePainter painter(SystemStageSheets());
  painter.LoadPictures(project.databases);
  const cStatusSheets statusSheets = SystemStatusSheets();
  Font& middle = ScreenFont(FONT_MIDDLE);
  Font& small = ScreenFont(FONT_SMALL);
  // Loads the backgrounds and fills the glyph caches.
  painter.Paint(world, &screen);
  PaintStatus(world, &screen, statusSheets, middle, small);
  std::uint64_t frames = 0;
  std::uint64_t allocated = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::allocations;
    painter.Paint(world, &screen);
    PaintStatus(world, &screen, statusSheets, middle, small);
    allocated += bench::allocations - before;
    ++frames;
    benchmark::DoNotOptimize(screen.image.Row(0)[0]);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocated) / static_cast<double>(frames == 0 ? 1 : frames);
  state.counters["live_charas"] = world.LiveCharaCount();
  state.counters["live_shots"] = static_cast<double>(world.Shots().LiveCount());
  ReleaseScreenFonts();
  DDRelease();
}

void BM_DemoStagePaint(benchmark::State& state) {
  cProject project(bench::DemoGameFolder().string());
  std::string name;
  if (!bench::LoadBusiestDemoStage(project, name)) {
    state.SkipWithError("no demo game: build the demo-game target or set VEX_DEMO_GAME");
    return;
  }
  state.SetLabel(name);
  PaintFrames(state, project, 120);
}
BENCHMARK(BM_DemoStagePaint)->Unit(benchmark::kMicrosecond);

void BM_StressStagePaint(benchmark::State& state) {
  cProject project(bench::DemoGameFolder().string());
  if (!LoadProjectData(project).Ok()) {
    state.SkipWithError("no demo game: build the demo-game target or set VEX_DEMO_GAME");
    return;
  }
  cStageData stage = bench::StressStage();
  for (cCharaData& c : stage.charas)
    c.pictureNo = 1;
  bench::UseStage(project, std::move(stage));
  PaintFrames(state, project, 150);
}
BENCHMARK(BM_StressStagePaint)->Unit(benchmark::kMicrosecond);

}  // namespace
