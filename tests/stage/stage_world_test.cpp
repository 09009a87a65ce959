#include "stage/stage_world.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/project.h"
#include "flow/cond_eval.h"
#include "input/key_state.h"
#include "support/access_fault_sink.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

cStageData SmallStage() {
  cStageData stage = test::StageFromMap({"..H..", "#####"});
  // Weightless: the hero stays where it was placed, so that only what a test
  // changes can kill it.
  stage.gravity = 0;
  return stage;
}

struct cLoadedGame : test::cStageGame {
  explicit cLoadedGame(const cStageData& stage = SmallStage()) : cStageGame(stage) {}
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

cStageData TimedStage(std::int32_t judgeLevel, std::int32_t timeLimitOn, std::int32_t seconds) {
  cStageData stage = SmallStage();
  stage.judgeLevel = judgeLevel;
  stage.timeLimitOn = timeLimitOn;
  stage.timeLimit = seconds;
  return stage;
}

TEST(StageWorld, SetStageDerivesThePlaySettings) {
  cStageData stage = SmallStage();
  stage.judgeLevel = 14;
  stage.gravity = 3.2;
  stage.frameRate = 30;
  stage.processFrequency = 2;
  cLoadedGame game(stage);
  cStageWorld world(game.project);
  world.SetStage(1);
  EXPECT_EQ(world.Judge().subSteps, 4);
  EXPECT_DOUBLE_EQ(world.Judge().maxSpeedPerStep, 15);
  EXPECT_DOUBLE_EQ(world.Judge().gravityPerStep, 0.2);
  EXPECT_EQ(world.PaceRate(), 30);
  EXPECT_EQ(world.ProcessSchedule(), (std::vector<std::uint8_t>{1, 0, 1, 0}));

  // Each frame runs N sub-steps, numbered from 1.
  const cKeyState keys;
  for (int f = 0; f < 3; ++f)
    world.Frame(keys);
  EXPECT_EQ(world.SubStep(), 4);
  EXPECT_EQ(world.SubStepCount(), 12u);

  // A restart takes the stage as it is now.
  game.project.stage.judgeLevel = 2;
  game.project.stage.frameRate = 0;
  world.SetStage(1);
  EXPECT_EQ(world.SubStep(), 0);
  EXPECT_EQ(world.SubStepCount(), 0u);
  EXPECT_EQ(world.Judge().subSteps, 2);
  EXPECT_EQ(world.PaceRate(), 60);
  EXPECT_EQ(world.ProcessSchedule(), (std::vector<std::uint8_t>{1, 1}));
}

// The limit counts play frames, 60 to the second, whatever N is; the hero dies
// on the frame the last second runs out and that frame runs no sub-step.
TEST(StageWorld, TheTimeLimitKillsTheHeroWhenItRunsOut) {
  for (const std::int32_t level : {1, 10}) {
    SCOPED_TRACE(level);
    cLoadedGame game(TimedStage(level, 1, 2));
    cStageWorld world(game.project);
    world.SetStage(3);
    const std::uint64_t n = static_cast<std::uint64_t>(level);
    EXPECT_FALSE(world.NoTimeLimit());
    EXPECT_EQ(world.TimeLeft(), 2);
    const cKeyState keys;
    for (int frame = 1; frame <= 130; ++frame) {
      const std::uint64_t stepsBefore = world.SubStepCount();
      EXPECT_EQ(world.Frame(keys), FrameEnd::Played);
      const std::int32_t expectedLeft = frame < 60 ? 2 : frame < 120 ? 1 : 0;
      ASSERT_EQ(world.TimeLeft(), expectedLeft) << "frame " << frame;
      ASSERT_EQ(world.HeroDead(), frame >= 120) << "frame " << frame;
      // The killing frame ends at once; the world keeps moving afterwards.
      ASSERT_EQ(world.SubStepCount() - stepsBefore, frame == 120 ? 0 : n) << "frame " << frame;
    }

    // Another attempt has its full time again and a living hero.
    world.SetStage(3);
    EXPECT_EQ(world.TimeLeft(), 2);
    EXPECT_FALSE(world.HeroDead());
    for (int frame = 1; frame < 60; ++frame)
      world.Frame(keys);
    EXPECT_EQ(world.TimeLeft(), 2);
  }
}

TEST(StageWorld, TimeBeyondTheCounterAndNoLimit) {
  const cKeyState keys;
  {
    cLoadedGame game(TimedStage(1, 1, 1500));
    cStageWorld world(game.project);
    world.SetStage(3);
    EXPECT_EQ(world.TimeLeft(), 1500);
    for (int frame = 0; frame < 60; ++frame)
      world.Frame(keys);
    EXPECT_EQ(world.TimeLeft(), 999);
  }
  {
    // Without a limit the seconds stored with the stage mean nothing.
    cLoadedGame game(TimedStage(1, 0, 2));
    cStageWorld world(game.project);
    world.SetStage(3);
    for (int frame = 0; frame < 300; ++frame)
      world.Frame(keys);
    EXPECT_TRUE(world.NoTimeLimit());
    EXPECT_EQ(world.TimeLeft(), 999);
    EXPECT_FALSE(world.HeroDead());
  }
}

TEST(StageWorld, PlayTimeCountsHundredthsUpToItsCap) {
  cLoadedGame game;
  cStageWorld world(game.project);
  world.SetStage(5);
  const cKeyState keys;
  std::vector<std::int32_t> times;
  for (int frame = 1; frame <= 61; ++frame) {
    world.Frame(keys);
    if (frame <= 3 || frame >= 59) times.push_back(world.PlayTime());
  }
  EXPECT_EQ(times, (std::vector<std::int32_t>{1, 3, 5, 98, 100, 101}));
  EXPECT_EQ(world.PlayTicks(), 61u);
  // 599999 hundredths are reached on frame 360000.
  while (world.PlayTicks() < 359999)
    world.Frame(keys);
  EXPECT_EQ(world.PlayTime(), 599998);
  world.Frame(keys);
  world.Frame(keys);
  EXPECT_EQ(world.PlayTime(), 599999);
  EXPECT_EQ(world.PlayTicks(), 360001u);
}

// Every set-up value is part of the fingerprint: two stages that play
// differently never look alike at the start.
TEST(StageWorld, TheFingerprintCoversTheSetUpValues) {
  cStageData stage = SmallStage();
  stage.judgeLevel = 3;
  cLoadedGame game(stage);
  cStageWorld world(game.project);
  const cStageData base = game.project.stage;
  world.SetStage(1);
  const std::uint64_t baseHash = world.StateHash();
  const std::vector<std::pair<const char*, void (*)(cStageData&)>> changes = {
      {"judgeLevel", [](cStageData& s) { s.judgeLevel = 2; }},
      {"gravity", [](cStageData& s) { s.gravity += 0.5; }},
      {"frameRate", [](cStageData& s) { s.frameRate = 30; }},
      {"processFrequency", [](cStageData& s) { s.processFrequency = 1; }},
      {"timeLimitOn", [](cStageData& s) { s.timeLimitOn = 1, s.timeLimit = 999; }},
      {"timeLimit", [](cStageData& s) { s.timeLimitOn = 1, s.timeLimit = 5; }},
  };
  std::vector<std::uint64_t> seen{baseHash};
  for (const auto& [name, change] : changes) {
    game.project.stage = base;
    change(game.project.stage);
    world.SetStage(1);
    const std::uint64_t hash = world.StateHash();
    for (std::uint64_t other : seen)
      EXPECT_NE(hash, other) << name;
    seen.push_back(hash);
  }
  // The fingerprint follows the time limit and the hero's death too.
  game.project.stage = base;
  game.project.stage.timeLimitOn = 1;
  game.project.stage.timeLimit = 1;
  world.SetStage(1);
  const cKeyState keys;
  for (int frame = 1; frame < 60; ++frame)
    world.Frame(keys);
  cStageWorld twin(game.project);
  twin.SetStage(1);
  for (int frame = 1; frame < 60; ++frame)
    twin.Frame(keys);
  EXPECT_EQ(world.StateHash(), twin.StateHash());
  world.Frame(keys);
  EXPECT_TRUE(world.HeroDead());
  EXPECT_NE(world.StateHash(), twin.StateHash());
  twin.Frame(keys);
  EXPECT_EQ(world.StateHash(), twin.StateHash());
}

}  // namespace
}  // namespace vex
