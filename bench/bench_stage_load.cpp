// Loading a large stage as the game does (file read, load-time steps,
// inheritance and reference checks, hero check): 1000 x 100 blocks all placed,
// 2,000 characters of 10 flows x 10 commands each, half of them inheriting
// their flows from the stage palette. The timed loop is a stage replacing the
// previous one once the process has loaded two; first_load_ms and
// second_load_ms are those two, whose pages are all new (on virtual machines
// first-touch page faults dominate them). Reports the peak resident memory
// after the first load and at the end, and the heap the loaded stage holds.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/stage_loader.h"
#include "record/record_io.h"

namespace {

using namespace vex;

constexpr int kWidth = 1000;
constexpr int kHeight = 100;
constexpr int kCharas = 2000;

cCharaData Walker(int i) {
  cCharaData c = cCharaData::EmptyEntry();
  c.name = "walker";
  c.pictureNo = 1;
  for (int f = 0; f < 10; ++f) {
    cFlow flow;
    flow.flowId = static_cast<std::int8_t>(f);
    for (int k = 0; k < 10; ++k) {
      cFlowCommand cmd;
      cmd.command = static_cast<std::int8_t>(1 + (f + k + i) % 20);
      cmd.time = 10;
      cmd.params.assign(8, k);
      flow.commands.push_back(std::move(cmd));
    }
    c.flows.push_back(std::move(flow));
  }
  return c;
}

cStageData LargeStage() {
  cStageData s;
  s.width = kWidth;
  s.height = kHeight;
  s.judgeLevel = 3;
  s.gravity = 0.4;
  s.rankingCategories.assign(kRankingCategoryCount, 0);
  s.blockPalette = {cBlockData::EmptyEntry(), cBlockData::EmptyEntry()};
  s.blockPalette[1].pictureNo = 1;
  s.blockPalette[1].collision = 1;
  s.charaPalette = {cCharaData::EmptyEntry(), Walker(0)};
  s.itemPalette = {cItemData::EmptyEntry(), cItemData::EmptyEntry()};
  s.blocks.reserve(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      cBlockData b = s.blockPalette[1];
      b.x = static_cast<std::int16_t>(x);
      b.y = static_cast<std::int16_t>(y);
      s.blocks.push_back(std::move(b));
    }
  for (int i = 0; i < kCharas; ++i) {
    cCharaData c = Walker(i);
    c.isNpc = i == 0 ? 0 : 1;
    c.x = static_cast<std::int16_t>(i % kWidth);
    c.y = static_cast<std::int16_t>(i / kWidth);
    c.heldItem = -1;
    if (i % 2 == 1) {
      c.originKind = 2;
      c.originIndex = 1;
      c.inheritFlags[36] = 1;
    }
    s.charas.push_back(std::move(c));
  }
  s.varNames.resize(kStageVariableCount);
  return s;
}

void BM_LoadLargeStage(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vex-bench-stage-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The file is built by a child process, so this one's heap is as untouched
  // as vexplay's when it loads its first stage.
  const std::filesystem::path file = dir / "big.stg4_000";
  const pid_t child = fork();
  if (child == 0) {
    const std::vector<std::uint8_t> bytes = WriteRecordFile(LargeStage());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    _exit(out.good() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || status != 0) {
    state.SkipWithError("the stage file could not be built");
    return;
  }
  const auto fileBytes = std::filesystem::file_size(file);
  cGameRoot root(dir.string());
  cCommonPalette common;
  cDatabases databases;
  const cStageLoadEnv env{root, common, databases};
  cStageData stage;
  // The first two loads of a process touch new pages (the second is read while
  // the first stage still lives); from the third on the heap has room for both.
  const auto timedLoad = [&] {
    const auto start = std::chrono::steady_clock::now();
    if (!LoadStage(env, "big.stg4_000", false, stage))
      state.SkipWithError("the stage did not load");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
  };
  const std::size_t heapBefore = mallinfo2().uordblks;
  const auto first = timedLoad();
  const std::size_t heapAfter = mallinfo2().uordblks;
  rusage afterFirst{};
  getrusage(RUSAGE_SELF, &afterFirst);
  const auto second = timedLoad();
  for (auto _ : state) {
    const bool ok = LoadStage(env, "big.stg4_000", false, stage);
    if (!ok) state.SkipWithError("the stage did not load");
    benchmark::DoNotOptimize(stage.blocks.data());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["first_load_ms"] = first.count();
  state.counters["second_load_ms"] = second.count();
  state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
  state.counters["first_peak_RSS_MB"] = static_cast<double>(afterFirst.ru_maxrss) / 1024.0;
  // The heap the loaded stage holds.
  state.counters["stage_MB"] = static_cast<double>(heapAfter - heapBefore) / 1e6;
  state.counters["peak_RSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadLargeStage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
