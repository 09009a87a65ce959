#include "stage/stage_world.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/project.h"
#include "data/stage_loader.h"
#include "flow/cond_eval.h"
#include "input/key_state.h"
#include "support/access_fault_sink.h"
#include "support/project_files.h"
#include "support/stage_builder.h"
#include "support/temp_dir.h"
#include "support/world_map_files.h"

namespace vex {
namespace {

// A game folder on disk, loaded the way a replay check loads it: no window,
// no clock, no sound device.
struct cLoadedGame {
  test::cTempDir dir;
  cProject project{dir.path};

  cLoadedGame() {
    test::WriteProject(dir.Path());
    test::WriteWorldMap(dir.Path());
    test::WriteStage(dir.Path() / "data/stg4/one.stg4_000", test::StageFromMap({"..H..", "#####"}));
    const cProjectLoad load = LoadProjectData(project);
    EXPECT_TRUE(load.Ok()) << load.failed << ": " << load.result.Describe();
    const cStageLoadEnv env{project.root, project.commonPalette, project.databases};
    EXPECT_TRUE(LoadStage(env, "data\\stg4\\one.stg4_000", false, project.stage,
                          &project.pristineStage, &project.heroPlacement));
  }
};

std::vector<std::uint64_t> Play(cProject& project, std::uint32_t seed, int frames) {
  cStageWorld world(project);
  world.SetStage(seed);
  std::vector<std::uint64_t> hashes{world.StateHash()};
  const cKeyState keys;
  for (int f = 0; f < frames; ++f) {
    world.Frame(keys);
    hashes.push_back(world.StateHash());
  }
  EXPECT_EQ(world.FrameCount(), static_cast<std::uint64_t>(frames));
  return hashes;
}

TEST(StageWorld, StepsFromAGameFolderWithoutAHost) {
  cLoadedGame game;
  ASSERT_TRUE(game.project.stage.loaded);
  const auto first = Play(game.project, 7, 30);
  // The same seed gives the same world frame by frame; frames differ from each other.
  EXPECT_EQ(Play(game.project, 7, 30), first);
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
  // Another seed is another attempt from the first frame on.
  const auto other = Play(game.project, 8, 30);
  for (std::size_t f = 0; f < first.size(); ++f)
    EXPECT_NE(other[f], first[f]) << "frame " << f;
}

TEST(StageWorld, SetStageStartsTheAttemptAgain) {
  cLoadedGame game;
  cStageWorld world(game.project);
  world.SetStage(42);
  const std::uint64_t start = world.StateHash();
  const cKeyState keys;
  for (int f = 0; f < 5; ++f)
    world.Frame(keys);
  world.SetStage(42);
  EXPECT_EQ(world.FrameCount(), 0u);
  EXPECT_EQ(world.StateHash(), start);
}

// Flows read and change the world through its execution context.
TEST(StageWorld, FlowsActOnItsVariablesAndDrawFromItsGenerator) {
  cLoadedGame game;
  cStageWorld world(game.project);
  world.SetStage(99);
  const std::uint64_t start = world.StateHash();

  cCondList list;
  list.enabled = 1;
  cCondition stage;
  stage.kind = 2;  // stage variable 5 == 3
  stage.index = 5;
  stage.operand = 3;
  cCondition common = stage;
  common.kind = 1;  // common variable 5 == 3
  list.conditions = {stage, common};
  EXPECT_FALSE(EvaluateCondList(list, world));
  world.SetStageVariable(5, 3);
  world.SetCommonVariable(5, 3);
  EXPECT_TRUE(EvaluateCondList(list, world));
  EXPECT_EQ(game.project.progress.CommonVariable(5), 3);
  EXPECT_NE(world.StateHash(), start);

  // Stage variables start again with the stage; common ones belong to the run.
  world.SetStage(99);
  EXPECT_EQ(world.StageVariable(5), 0);
  EXPECT_EQ(world.CommonVariable(5), 3);

  // Draws follow the seed, and the world's fingerprint follows the draws.
  cRandom expected;
  expected.Seed(99);
  const std::uint64_t beforeDraw = world.StateHash();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(world.RandomRange(10, 1), expected.Range(1, 10));
  EXPECT_NE(world.StateHash(), beforeDraw);
}

TEST(StageWorld, AVariableOutsideItsTableIsReportedAndVariableZeroUsed) {
  cLoadedGame game;
  cStageWorld world(game.project);
  world.SetStage(1);
  test::cExpectAccessFaults faults;
  world.SetStageVariable(1000, 8);
  EXPECT_EQ(world.StageVariable(0), 8);
  EXPECT_EQ(world.CommonVariable(1001), 0);
  EXPECT_EQ(faults.Reports(),
            (std::vector<std::string>{"err V[1000] ( 1000 , 4 )", "err V[1001] ( 1001 , 4 )"}));
}

}  // namespace
}  // namespace vex
