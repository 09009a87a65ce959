// The characters in the world's play: set-up, the order of a sub-step, falls,
// deaths, removals and the fingerprint of it all.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/report_log.h"
#include "data/project.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/project_files.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

std::string ReadLog(const test::cStageGame& game) {
  std::ifstream in(game.dir / "Report_Game.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t Count(const std::string& text, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
    ++count;
  return count;
}

cCharaData Scoring(cCharaData type, std::int32_t score) {
  type.score = score;
  return type;
}

cCharaData Flyer(std::int32_t score) {
  cCharaData type = Scoring(test::EnemyType(), score);
  type.flyMode = 1;
  type.stopEase = 0;
  type.activityMode = 3;  // in range wherever it flies
  return type;
}

cCharaData BlockChara() {
  cCharaData type = test::EnemyType();
  type.isBlockChara = 1;
  return type;
}

cStageData WithLevel(cStageData stage, std::int32_t level) {
  stage.judgeLevel = level;
  stage.NormalizeSettings();
  return stage;
}

// Plays until `done` holds or `limit` frames have passed; the frames played.
template <class Done>
int PlayUntil(cStageWorld& world, Done done, int limit = 600) {
  const cKeyState keys;
  int frames = 0;
  while (!done() && frames < limit) {
    world.Frame(keys);
    ++frames;
  }
  return frames;
}

// Nothing holds the hero up: it falls below the stage area and dies there,
// and the miss follows once its death has played.
TEST(StageWorldCharas, AHeroWithNoFloorFallsToItsDeath) {
  for (const std::int32_t level : {1, 10}) {
    SCOPED_TRACE(level);
    test::cStageGame game(WithLevel(test::StageFromMap({"..H..", ".....", "....."}), level));
    ASSERT_TRUE(CreateReportLog(game.dir / "Report_Game.txt"));
    cStageWorld world(game.project);
    world.SetStage(1);
    const cKeyState keys;
    int death = 0;
    for (int frame = 1; frame <= 200; ++frame) {
      const FrameEnd end = world.Frame(keys);
      if (world.HeroDead() && death == 0) death = frame;
      const bool missFrame = death != 0 && frame == death + 59;
      ASSERT_EQ(end, missFrame ? FrameEnd::Miss : FrameEnd::Played) << "frame " << frame;
    }
    ASSERT_NE(death, 0);
    EXPECT_GE(world.Hero().bottom, world.Bounds().Y().stageEnd);
    EXPECT_EQ(Count(ReadLog(game), "Dead 2\n"), 1u);
    EXPECT_EQ(Count(ReadLog(game), "Dead "), 1u);
    // The world goes on around the dead hero.
    EXPECT_EQ(world.FrameCount(), 200u);
  }
}

TEST(StageWorldCharas, ANpcFallingOutDiesAndScores) {
  test::cStageLegend legend;
  legend.charas = {{'H', test::FlyingHeroType()}, {'e', Scoring(test::EnemyType(), 150)}};
  for (const std::int32_t level : {1, 4}) {
    SCOPED_TRACE(level);
    test::cStageGame game(WithLevel(test::StageFromMap({"H.e.e", "....."}, legend), level));
    cStageWorld world(game.project);
    world.SetStage(1);
    EXPECT_EQ(world.LiveCharaCount(), 2);
    EXPECT_EQ(world.Charas().ForceList(1), (std::vector<std::int32_t>{1, 2}));
    std::vector<int> sounds;
    PlayUntil(world, [&] {
      sounds.insert(sounds.end(), world.SoundRequests().begin(), world.SoundRequests().end());
      world.ClearSoundRequests();
      return world.LiveCharaCount() == 0;
    });
    EXPECT_EQ(world.LiveCharaCount(), 0);
    EXPECT_EQ(world.StageScore(), 300);
    // Each death asks for the death sound.
    EXPECT_EQ(sounds, (std::vector<int>{kSoundCharaDeath, kSoundCharaDeath}));
    EXPECT_EQ(world.FindChara(1), nullptr);
    EXPECT_TRUE(world.Charas().ForceList(1).empty());
    EXPECT_FALSE(world.HeroDead());
  }
}

TEST(StageWorldCharas, AFlyingNpcLeavingTheMapVanishesWithoutScore) {
  test::cStageLegend legend;
  legend.charas = {{'H', test::FlyingHeroType()}, {'f', Flyer(100)}};
  test::cStageGame game(test::StageFromMap({"H.f.f", ".....", "....."}, legend));
  cStageWorld world(game.project);
  world.SetStage(1);
  world.FindChara(1)->inertiaY = -6;  // up and out over the top
  world.FindChara(2)->inertiaY = 6;   // down through the bottom of the stage, and the map's
  int frames = 0;
  PlayUntil(world, [&] {
    ++frames;
    // Below the stage area a flyer flies on: only the map's edge ends it.
    if (const cChara* down = world.FindChara(2); down && frames > 10) {
      EXPECT_TRUE(down->Alive());
    }
    return world.LiveCharaCount() == 0;
  });
  EXPECT_EQ(world.LiveCharaCount(), 0);
  EXPECT_EQ(world.StageScore(), 0);
  EXPECT_TRUE(world.SoundRequests().empty());  // vanishing is silent
  // Falling out of the stage at 6 dots a frame, the lower one had further to go.
  EXPECT_GT(frames, (13 * 32 - 10 * 32) / 6);
}

// Block characters move before the hero and the others after it: when the
// hero dies in a sub-step, the block character has moved in it and the other
// character has not, and nothing moves while the hero is dead.
TEST(StageWorldCharas, TheSubStepMovesBlockCharactersThenTheHeroThenTheOthers) {
  test::cStageLegend legend;
  legend.charas = {{'H', test::HeroType()}, {'B', BlockChara()}, {'e', test::EnemyType()}};
  for (const std::int32_t level : {1, 2, 5}) {
    SCOPED_TRACE(level);
    test::cStageGame game(WithLevel(test::StageFromMap({"B.e", "...", ".H."}, legend), level));
    cStageWorld world(game.project);
    world.SetStage(1);
    PlayUntil(world, [&] { return world.HeroDead(); });
    ASSERT_TRUE(world.HeroDead());
    const cChara& block = *world.FindChara(1);
    const cChara& other = *world.FindChara(2);
    ASSERT_TRUE(block.type.isBlockChara);
    const double g = world.Judge().gravityPerStep;
    EXPECT_DOUBLE_EQ(block.vy, other.vy + g);
    EXPECT_DOUBLE_EQ(block.top - other.top, block.vy);
    const double top = block.top;
    PlayUntil(
        world, [] { return false; }, 10);
    EXPECT_EQ(block.top, top);
  }
}

TEST(StageWorldCharas, SetStageRestoresThePristineStageAndTheLoadedHero) {
  cStageData stage = test::StageFromMap({"H....", "....."});
  stage.gravity = 0;
  stage.judgeLevel = 2;
  for (const bool keepPlacedHero : {false, true}) {
    SCOPED_TRACE(keepPlacedHero);
    cSystemData system = test::MakeSystemData();
    system.sysFlag827 = keepPlacedHero ? 1 : 0;
    test::cStageGame game(stage, system);
    cStageWorld world(game.project);
    world.SetStage(1);
    const double heroLeft = world.Hero().left;
    EXPECT_EQ(world.Judge().subSteps, 2);

    // Play changed the stage in the project: a restart without restoring keeps it.
    game.project.stage.judgeLevel = 5;
    game.project.stage.charas[0].x = 3;
    world.SetStage(1);
    EXPECT_EQ(world.Judge().subSteps, 5);
    EXPECT_EQ(world.Hero().left, heroLeft + 3 * 32);

    world.SetStage(1, true);
    EXPECT_EQ(world.Judge().subSteps, 2);
    EXPECT_EQ(game.project.stage.judgeLevel, 2);
    EXPECT_EQ(world.Hero().left, keepPlacedHero ? heroLeft + 3 * 32 : heroLeft);
  }
}

TEST(StageWorldCharas, PartsOfAPlacementStandInARowInsideTheMap) {
  cCharaData snake = Scoring(test::EnemyType(), 10);
  snake.charaAttr2 = 3;    // four parts
  snake.charaAttr3 = 120;  // 120 dots apart
  snake.charaAttr5 = 8;    // the first one 8 dots along
  cCharaData mirrored = snake;
  mirrored.initialDirection = 1;  // facing right, its row runs to the left
  mirrored.charaAttr7 = 1;
  test::cStageLegend legend;
  legend.charas = {{'H', test::FlyingHeroType()}, {'s', snake}, {'m', mirrored}};
  legend.items = {{'o', cItemData::EmptyEntry()}};
  cStageData stage = test::StageFromMap({"H.......o..", "s.........m", "..........s"}, legend);
  stage.charas[1].heldItem = 0;  // the first snake carries the item
  test::cStageGame game(stage);
  cStageWorld world(game.project);
  world.SetStage(1);

  std::vector<double> lefts;  // from the stage's first column
  std::vector<std::int32_t> clones;
  std::vector<std::int32_t> held;
  const cCharaList& charas = world.Charas();
  std::int32_t expectedId = 1;
  for (std::int32_t n = charas.First(); n != cCharaList::kEnd; n = charas.Next(n)) {
    const cNpc& part = charas.At(n);
    EXPECT_EQ(part.id, expectedId++);
    lefts.push_back(part.left - 10 * 32 - 8);
    clones.push_back(part.cloneValue);
    held.push_back(part.heldItem);
  }
  // The map is 31 blocks wide (992 dots): the last snake's fourth part would
  // end beyond it and is not made.
  EXPECT_EQ(lefts, (std::vector<double>{8, 128, 248, 368, 312, 192, 72, -48, 328, 448, 568}));
  EXPECT_EQ(clones, (std::vector<std::int32_t>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}));
  EXPECT_EQ(held, (std::vector<std::int32_t>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(world.Charas().IdCounter(), 12);
}

cCondition StageVariableIs(std::int16_t number, std::int32_t value) {
  cCondition c;
  c.kind = 2;
  c.index = number;
  c.operand = value;
  return c;
}

TEST(StageWorldCharas, AppearanceConditionsRangesAndGroupsDecideWhoActs) {
  cCharaData appearing = test::EnemyType();
  appearing.conditions = {StageVariableIs(5, 1)};
  appearing.appearOption = 1;  // once they held, it stays
  cCharaData member = test::EnemyType();
  member.inGroup = 1;
  member.groupNo = 7;
  test::cStageLegend legend;
  legend.charas = {
      {'H', test::FlyingHeroType()}, {'a', appearing}, {'g', member}, {'o', test::EnemyType()}};
  // Columns 30 and beyond are off screen: the lone 'o' there sleeps, the
  // group member is woken by the one on screen.
  std::vector<std::string> rows(4, std::string(40, '.'));
  rows[0][0] = 'H';
  rows[0][3] = 'a';
  rows[0][5] = 'g';
  rows[0][35] = 'g';
  rows[0][36] = 'o';
  test::cStageGame game(test::StageFromMap(rows, legend));
  cStageWorld world(game.project);
  world.SetStage(1);
  const auto top = [&world](std::int32_t id) { return world.FindChara(id)->top; };
  const double start = top(1);
  world.Frame(cKeyState{});
  EXPECT_FALSE(world.FindChara(1)->active);
  EXPECT_EQ(top(1), start);
  EXPECT_GT(top(2), start);
  EXPECT_FALSE(world.FindChara(3)->inRange);
  EXPECT_TRUE(world.FindChara(3)->processed);
  EXPECT_GT(top(3), start);
  EXPECT_FALSE(world.FindChara(4)->processed);
  EXPECT_EQ(top(4), start);
  EXPECT_TRUE(world.GroupMarks()[7]);
  EXPECT_FALSE(world.GroupMarks()[0]);

  world.SetStageVariable(5, 1);
  world.Frame(cKeyState{});
  EXPECT_TRUE(world.FindChara(1)->appeared);
  EXPECT_GT(top(1), start);
  world.SetStageVariable(5, 0);
  world.Frame(cKeyState{});
  EXPECT_TRUE(world.FindChara(1)->active);
}

TEST(StageWorldCharas, CharactersBeyondTheMarginsLeaveTheWorld) {
  test::cStageLegend legend;
  legend.charas = {
      {'H', test::FlyingHeroType()}, {'e', Scoring(test::EnemyType(), 10)}, {'B', BlockChara()}};
  std::vector<std::string> rows(2, std::string(40, '.'));
  rows[0][0] = 'H';
  rows[0][10] = 'e';  // on screen
  rows[0][21] = 'e';  // less than 2 blocks beyond the right edge: kept
  rows[0][23] = 'e';  // further: removed
  rows[0][30] = 'B';  // block characters have their own margins, off here
  cStageData stage = test::StageFromMap(rows, legend);
  stage.gravity = 0;
  stage.charaMargin.rightOn = 1;
  stage.charaMargin.rightMargin = 2;
  test::cStageGame game(stage);
  cStageWorld world(game.project);
  world.SetStage(1);
  EXPECT_EQ(world.ScrollX(), 320);  // centred on the hero, held at the stage's left edge
  world.Frame(cKeyState{});
  EXPECT_NE(world.FindChara(1), nullptr);
  EXPECT_NE(world.FindChara(2), nullptr);
  EXPECT_EQ(world.FindChara(3), nullptr);
  EXPECT_NE(world.FindChara(4), nullptr);
  // Removed, not killed.
  EXPECT_EQ(world.StageScore(), 0);
}

TEST(StageWorldCharas, StageEndRequestsAndTheHpCheck) {
  test::cStageLegend legend;
  legend.charas = {{'H', test::FlyingHeroType()},
                   {'e', Scoring(test::EnemyType(), 10)},
                   {'B', Scoring(BlockChara(), 20)}};
  std::vector<std::string> rows(2, std::string(40, '.'));
  rows[0][0] = 'H';
  rows[0][4] = 'B';   // id 1
  rows[0][30] = 'e';  // ids 2 and 3, off screen: they do not act
  rows[0][32] = 'e';
  cStageData stage = test::StageFromMap(rows, legend);
  stage.gravity = 0;
  test::cStageGame game(stage);
  cStageWorld world(game.project);
  world.SetStage(1);
  // What flows do to characters that do not act shows only once the check is on.
  world.FindChara(2)->hp = 0;
  world.FindChara(3)->vanishFlag = 1;
  EXPECT_EQ(world.Frame(cKeyState{}), FrameEnd::Played);
  EXPECT_EQ(world.LiveCharaCount(), 3);
  world.EnableHpCheck();
  EXPECT_EQ(world.Frame(cKeyState{}), FrameEnd::Played);
  EXPECT_EQ(world.FindChara(2), nullptr);
  EXPECT_EQ(world.FindChara(3), nullptr);
  EXPECT_EQ(world.StageScore(), 10);  // the vanished one scores nothing
  EXPECT_EQ(world.LiveCharaCount(), 1);

  // A clear ends the stage in the hero's part of the sub-step.
  world.SetStageEndRequest(1);
  EXPECT_EQ(world.Frame(cKeyState{}), FrameEnd::StageEnd);
  EXPECT_FALSE(world.HeroDead());

  // A block character dying while the clear is pending still scores, and the
  // stage ends at once.
  world.SetStage(1);
  world.FindChara(1)->hp = 0;
  world.SetStageEndRequest(1);
  EXPECT_EQ(world.Frame(cKeyState{}), FrameEnd::StageEnd);
  EXPECT_EQ(world.StageScore(), 20);

  // The request to kill the hero does so; the miss follows.
  world.SetStage(1);
  world.SetStageEndRequest(2);
  EXPECT_EQ(world.Frame(cKeyState{}), FrameEnd::Played);
  EXPECT_TRUE(world.HeroDead());
  int frames = 1;
  while (world.Frame(cKeyState{}) != FrameEnd::Miss && frames < 100)
    ++frames;
  EXPECT_EQ(frames, 59);
}

std::vector<cKeyState> KeyScript(int frames) {
  std::vector<cKeyState> keys(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    keys[static_cast<std::size_t>(f)].direction =
        static_cast<std::uint16_t>((f / 7) % 3 == 0 ? kKeyRight : 0);
    keys[static_cast<std::size_t>(f)].buttons = static_cast<std::uint16_t>(f % 11 < 4 ? 1 : 0);
  }
  return keys;
}

// A recorded attempt (its seed and keys) played again gives the same world
// frame by frame, and the fingerprint tells apart worlds whose characters differ.
TEST(StageWorldCharas, ARecordedRunReplaysToTheSameWorldEveryFrame) {
  cCharaData late = Scoring(test::EnemyType(), 40);
  late.conditions = {StageVariableIs(5, 1)};
  test::cStageLegend legend;
  legend.charas = {{'H', test::FlyingHeroType()},
                   {'e', Scoring(test::EnemyType(), 10)},
                   {'B', BlockChara()},
                   {'f', Flyer(5)},
                   {'l', late}};
  cStageData stage =
      test::StageFromMap({"H.e..B..fl....", "..............", ".............."}, legend);
  stage.judgeLevel = 3;
  stage.NormalizeSettings();
  test::cStageGame game(stage);
  const std::vector<cKeyState> keys = KeyScript(150);

  // On frame `nudge` the flyer is moved by a quarter dot (0: never).
  const auto run = [&](int nudge) {
    cStageWorld world(game.project);
    world.SetStage(77);
    world.FindChara(3)->inertiaX = -3;
    std::vector<std::uint64_t> hashes{world.StateHash()};
    for (int f = 1; f <= 150; ++f) {
      if (f == 40) world.SetStageVariable(5, 1);
      if (f == nudge) world.FindChara(3)->left += 0.25;
      world.Frame(keys[static_cast<std::size_t>(f - 1)]);
      hashes.push_back(world.StateHash());
    }
    EXPECT_EQ(world.LiveCharaCount(), 0);
    EXPECT_EQ(world.StageScore(), 50);
    return hashes;
  };
  const std::vector<std::uint64_t> recorded = run(0);
  const std::vector<std::uint64_t> replayed = run(0);
  ASSERT_EQ(replayed.size(), recorded.size());
  for (std::size_t f = 0; f < recorded.size(); ++f)
    ASSERT_EQ(replayed[f], recorded[f]) << "frame " << f;
  for (std::size_t f = 1; f < recorded.size(); ++f)
    EXPECT_NE(recorded[f], recorded[f - 1]) << "frame " << f;

  const std::vector<std::uint64_t> nudged = run(5);
  for (std::size_t f = 0; f < 5; ++f)
    EXPECT_EQ(nudged[f], recorded[f]) << "frame " << f;
  // Until the flyer has left the map: then nothing of it is left to differ.
  for (std::size_t f = 5; f < 20; ++f)
    EXPECT_NE(nudged[f], recorded[f]) << "frame " << f;
  EXPECT_EQ(nudged.back(), recorded.back());
}

}  // namespace
}  // namespace vex
