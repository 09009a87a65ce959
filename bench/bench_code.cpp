// "コードの実行" on the stage world: a typical program of ten assignments,
// run as flows run it (compiled on its first run, then from the cache).
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_count.h"
#include "data/project.h"
#include "flow/code_eval.h"
#include "flow/code_host.h"
#include "stage/stage_world.h"

namespace {

using namespace vex;

// The hero and one other character, whom the hero targets.
cStageData SmallStage() {
  cStageData s;
  s.width = 20;
  s.height = 15;
  s.rankingCategories.assign(kRankingCategoryCount, 0);
  s.blockPalette = {cBlockData::EmptyEntry()};
  s.itemPalette = {cItemData::EmptyEntry()};
  cCharaData hero = cCharaData::EmptyEntry();
  hero.isNpc = 0;
  hero.force = 0;
  hero.flyMode = 2;
  hero.maxHP = 50;
  hero.heldItem = -1;
  cCharaData other = cCharaData::EmptyEntry();
  other.flyMode = 2;
  other.x = 5;
  other.heldItem = -1;
  s.charaPalette = {cCharaData::EmptyEntry(), hero, other};
  s.charas = {hero, other};
  s.NormalizeSettings();
  return s;
}

// Ten assignments over variables, statuses, the system and a random draw.
const std::string kProgram =
    "(C1 = C1 + 1) + (C2 = C1 * 3 - 2) + (S5 = S5 + C2 / 2) + (my.v1 = my.v1 + 1) + "
    "(my.v2 = my.hp * 2) + (sys.score = sys.score + 10) + (my.hp = my.hp - 0) + "
    "(C3 = rand(1 , 6) * 10) + (my.v3 = (C3 + C2) % 7) + (C4 = my.v1 + my.v2 + my.v3)";

void BM_TenAssignments(benchmark::State& state) {
  cProject project(".");
  project.stage = SmallStage();
  project.stage.loaded = true;
  project.pristineStage.MakePristineCopyOf(project.stage);
  project.heroPlacement = project.stage.charas[0];
  cStageWorld world(project);
  world.SetStage(1);
  cCodeHost& host = *world.CodeHost();
  const std::int32_t self = world.Hero().id;
  if (!EvaluateCode(kProgram, self, host).Ok()) {
    state.SkipWithError("the program does not run");
    return;
  }
  std::uint64_t allocated = 0;
  std::uint64_t runs = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::allocations;
    benchmark::DoNotOptimize(EvaluateCode(kProgram, self, host).value);
    allocated += bench::allocations - before;
    ++runs;
  }
  state.counters["allocs_per_run"] = runs == 0 ? 0.0 : static_cast<double>(allocated) / runs;
}
BENCHMARK(BM_TenAssignments)->Unit(benchmark::kNanosecond);

}  // namespace
