// Replay verification: the whole replay corpus of tests/replays played with
// --verify-replay's code in the demo game folder, one replay after another on
// this thread. x_real_time is the corpus's play time (its frames at their
// stages' rates) over the time its verification took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "demo_stage.h"
#include "platform/headless/headless_platform.h"
#include "shell/verify_replay.h"

namespace {

using namespace vex;

// Takes the first whitespace-separated word of each corpus.txt line as a replay name and ignores
// the rest of the line; blank lines and names starting with # are skipped. A list that cannot be
// opened yields an empty vector, which the benchmark reports as an error.
std::vector<cReplayToVerify> CorpusReplays() {
  std::vector<cReplayToVerify> replays;
  std::ifstream list(std::string(VEX_SOURCE_DIR) + "/tests/replays/corpus.txt");
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string name;
    if (!(fields >> name) || name[0] == '#') continue;
    const std::string path = std::string(VEX_SOURCE_DIR) + "/tests/replays/" + name + ".rpl4_876";
    replays.push_back({name, path});
  }
  return replays;
}

void BM_VerifyReplayCorpus(benchmark::State& state) {
  std::error_code ec;
  // Changes the working directory of the whole process, which the root "." given to each run below
  // depends on.
  std::filesystem::current_path(bench::DemoGameFolder(), ec);
  const std::vector<cReplayToVerify> replays = CorpusReplays();
  if (ec || replays.empty()) {
    state.SkipWithError("the demo game folder or the replay corpus is missing");
    return;
  }
  const cApp::PlatformMaker makePlatform = [](const cCommandLine&) {
    return std::make_unique<cHeadlessPlatformSet>(MessageBoxResult::No, cScriptedInput{});
  };
  double playSeconds = 0;
  std::chrono::duration<double> took{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Reset on each pass, so after the loop it holds the play time of one pass, while took adds up
    // all of them.
    playSeconds = 0;
    for (const cReplayToVerify& replay : replays) {
      cCommandLine options;
      options.root = ".";
      options.headless = true;
      options.mute = true;
      options.replay = replay.path;
      options.untilReplayEnd = true;
      cApp app(options, makePlatform);
      const cAppOutcome outcome = app.Run();
      // An outcome without replayEnd has no frame count to add, so the whole benchmark is
      // abandoned rather than timed on a partial corpus.
      if (!outcome.replayEnd) {
        state.SkipWithError(("the replay " + replay.shown + " did not play to its end").c_str());
        return;
      }
      // Frames over rate gives seconds: 3000 frames at 50 per second add 60. The floor of 1 keeps
      // a zero rate from dividing by zero.
      playSeconds +=
          static_cast<double>(outcome.replayEnd->frames) / std::max(outcome.replayEnd->rate, 1);
    }
    took += std::chrono::steady_clock::now() - start;
  }
  state.counters["play_s"] = playSeconds;
  // One pass's play time is scaled by the number of passes to match took: 60 s played over 4
  // passes that took 8 s in total gives 30.
  state.counters["x_real_time"] =
      playSeconds * static_cast<double>(state.iterations()) / took.count();
}
BENCHMARK(BM_VerifyReplayCorpus)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
