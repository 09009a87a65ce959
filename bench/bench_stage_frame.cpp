// Simulation time of one play frame of the stage world, without drawing:
// (a) the demo game's busiest stage (the one placing the most characters),
// from the demo game folder beside the bench folder (or VEX_DEMO_GAME);
// (b) a synthetic stage of 2,000 characters at hit-judgement level 10, all
// of them acting every sub-step; (c) 100 block characters drifting with the
// auto-scroll, each carrying a rider; (d) 200 walkers on a floor of a stage
// 100 and 1,000 blocks wide: collision must not cost more on a larger map. A frame that ends the
// attempt restarts the stage outside the timing. allocs_per_frame counts heap allocations in the
// timed frames through a counting operator new: play must make none.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_count.h"
#include "data/project.h"
#include "demo_stage.h"
#include "flow/command_catalog.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "stress_stage.h"

namespace {

using namespace vex;

// One timed frame per iteration; an attempt that ends (the hero dead, the
// stage over) starts again untimed.
// `warmUp` frames are played untimed first, so the world is in its steady state.
void RunFrames(benchmark::State& state, cProject& project, int warmUp = 0) {
  cStageWorld world(project);
  constexpr std::uint32_t kSeed = 12345;
  // Set-up allocates, which shows the counter counts.
  const std::uint64_t beforeSetUp = bench::allocations;
  world.SetStage(kSeed);
  const std::uint64_t setUpAllocations = bench::allocations - beforeSetUp;
  const cKeyState keys;
  for (int f = 0; f < warmUp; ++f)
    world.Frame(keys);
  std::uint64_t frames = 0;
  std::uint64_t allocated = 0;
  std::uint64_t charas = 0;
  std::uint64_t shots = 0;
  std::uint64_t restarts = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::allocations;
    const FrameEnd end = world.Frame(keys);
    allocated += bench::allocations - before;
    ++frames;
    charas += static_cast<std::uint64_t>(world.LiveCharaCount());
    shots += static_cast<std::uint64_t>(world.Shots().LiveCount());
    if (end != FrameEnd::Played || world.HeroDead()) {
      state.PauseTiming();
      world.SetStage(kSeed, true);
      ++restarts;
      state.ResumeTiming();
    }
  }
  const double n = frames == 0 ? 1.0 : static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / n;
  state.counters["set_up_allocs"] = static_cast<double>(setUpAllocations);
  state.counters["live_charas"] = static_cast<double>(charas) / n;
  state.counters["live_shots"] = static_cast<double>(shots) / n;
  state.counters["sub_steps"] = world.Judge().subSteps;
  state.counters["restarts"] = static_cast<double>(restarts);
}

void BM_DemoBusiestStage(benchmark::State& state) {
  cProject project(bench::DemoGameFolder().string());
  std::string name;
  if (!bench::LoadBusiestDemoStage(project, name)) {
    state.SkipWithError("no demo game: build the demo-game target or set VEX_DEMO_GAME");
    return;
  }
  state.SetLabel(name);
  RunFrames(state, project);
}
BENCHMARK(BM_DemoBusiestStage)->Unit(benchmark::kMicrosecond);

void RunStage(benchmark::State& state, cStageData stage, int warmUp = 0) {
  cProject project(".");
  bench::UseStage(project, std::move(stage));
  RunFrames(state, project, warmUp);
}

void BM_TwoThousandCharasAtLevelTen(benchmark::State& state) {
  RunStage(state, bench::CrowdedStage());
}
BENCHMARK(BM_TwoThousandCharasAtLevelTen)->Unit(benchmark::kMicrosecond);

// The same crowd, each running an always-flow of ten commands under a
// condition: a target chosen, a flow resumed, waits of no time and one of a
// tenth of a second, so commands begin and end all the time.
void BM_TwoThousandCharasWithFlows(benchmark::State& state) {
  cCondition holds;
  holds.kind = 2;  // stage variable 0 == 0
  cFlow flow;
  flow.trigger = 0;
  flow.conditions = {holds};
  auto command = [](int number, std::vector<std::int32_t> params, std::int16_t time) {
    cFlowCommand c;
    c.command = static_cast<std::int16_t>(number);
    c.params = cSmallList<std::int32_t, kInlineParams>(params);
    c.params.resize(static_cast<std::size_t>(cCommandCatalog::Get().Kind(0, number).ParamCount()));
    c.time = time;
    return c;
  };
  flow.commands.push_back(command(kCmdSetTarget, {0, 0}, 0));
  flow.commands.push_back(command(kCmdFlowControl, {3, 1}, 0));
  for (int i = 0; i < 7; ++i)
    flow.commands.push_back(command(kCmdWait, {}, 0));
  flow.commands.push_back(command(kCmdWait, {}, 1));
  RunStage(state, bench::CrowdedStage({flow}), 60);
}
BENCHMARK(BM_TwoThousandCharasWithFlows)->Unit(benchmark::kMicrosecond);

// The stress stage (bench/stress_stage.h).
void BM_StressStage(benchmark::State& state) {
  // Two seconds: the first shots are timing out as new ones fly.
  RunStage(state, bench::StressStage(), 150);
}
BENCHMARK(BM_StressStage)->Unit(benchmark::kMicrosecond);

// The crowd again, each character running a program every sub-step.
void BM_TwoThousandCharasWithCode(benchmark::State& state) {
  cFlow flow;
  flow.trigger = 0;
  cFlowCommand code;
  code.command = kCmdRunCode;
  code.text = "(my.v1 = my.v1 + 1) + (S1 = S1 + my.v1 % 3)";
  flow.commands.push_back(std::move(code));
  RunStage(state, bench::CrowdedStage({flow}), 60);
}
BENCHMARK(BM_TwoThousandCharasWithCode)->Unit(benchmark::kMicrosecond);

// A stage of `width` x `height` blocks with a solid floor on its last row, the
// hero standing on it at the left.
cStageData FlooredStage(std::int32_t width, std::int32_t height) {
  cStageData s;
  s.width = width;
  s.height = height;
  s.judgeLevel = 4;
  s.gravity = 0.5;
  s.rankingCategories.assign(kRankingCategoryCount, 0);
  cBlockData solid = cBlockData::EmptyEntry();
  solid.pictureNo = 1;
  solid.collision = 1;
  s.blockPalette = {cBlockData::EmptyEntry(), solid};
  s.itemPalette = {cItemData::EmptyEntry()};
  for (std::int32_t x = 0; x < width; ++x) {
    cBlockData b = solid;
    b.x = static_cast<std::int16_t>(x);
    b.y = static_cast<std::int16_t>(height - 1);
    s.blocks.push_back(b);
  }
  cCharaData hero = cCharaData::EmptyEntry();
  hero.isNpc = 0;
  hero.y = static_cast<std::int16_t>(height - 2);
  hero.heldItem = -1;
  s.charaPalette = {cCharaData::EmptyEntry(), hero};
  s.charas.push_back(hero);
  s.viewExtendX = width * 32;
  s.viewExtendY = height * 32;
  return s;
}

void BM_HundredPlatformsWithRiders(benchmark::State& state) {
  cStageData s = FlooredStage(200, 40);
  s.autoScrollXOn = 1;
  s.autoScrollXSpeed = 10;
  cCharaData platform = cCharaData::EmptyEntry();
  platform.isBlockChara = 1;
  platform.flyMode = 1;
  platform.syncScroll = 1;
  platform.activityMode = 3;
  cCharaData rider = cCharaData::EmptyEntry();
  rider.activityMode = 3;
  rider.heldItem = platform.heldItem = -1;
  for (int i = 0; i < 100; ++i) {
    const auto x = static_cast<std::int16_t>(2 + (i % 25) * 7);
    const auto y = static_cast<std::int16_t>(4 + (i / 25) * 8);
    cCharaData p = platform;
    p.x = x;
    p.y = y;
    s.charas.push_back(p);
    cCharaData r = rider;
    r.x = x;
    r.y = static_cast<std::int16_t>(y - 1);
    s.charas.push_back(r);
  }
  s.NormalizeSettings();
  RunStage(state, std::move(s));
}
BENCHMARK(BM_HundredPlatformsWithRiders)->Unit(benchmark::kMicrosecond);

// The same 200 walkers on the floor, whatever the stage's width.
void BM_WalkersByStageWidth(benchmark::State& state) {
  const auto width = static_cast<std::int32_t>(state.range(0));
  cStageData s = FlooredStage(width, 100);
  cCharaData walker = cCharaData::EmptyEntry();
  walker.activityMode = 3;
  walker.heldItem = -1;
  for (int i = 0; i < 200; ++i) {
    cCharaData w = walker;
    w.x = static_cast<std::int16_t>(i % 90 + 5);
    w.y = static_cast<std::int16_t>(98 - (i / 90) * 3);
    s.charas.push_back(w);
  }
  s.NormalizeSettings();
  RunStage(state, std::move(s));
}
BENCHMARK(BM_WalkersByStageWidth)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
