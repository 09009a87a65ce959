// Summons in the world: characters, items and blocks made where a summon
// command's formation places them, with their links, forces and life times.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/project.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/flow_builder.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

constexpr double kCell = 32;

// Where block `block` of the stage area begins on the map, in dots.
double CellOf(int block) {
  return (block + 10) * kCell;
}

// The summoner faces left: its objects start in front of it, overlapping its
// cell by one dot, then move by the command's offset.
double PlacedLeft(int offsetBlocks) {
  return CellOf(3) - kCell + 1 + offsetBlocks * kCell;
}

// The summoner 's' stands at column 3 of row 1 (`row` is that row) over
// `floor`; its first flow runs once.
std::vector<std::string> Rows(const std::string& row = "H..s......",
                              const std::string& floor = "##########") {
  return {"..........", row, floor, ".........."};
}

cFlow Once(int command, const cEdShot& shot) {
  cFlow flow = test::FlowOf(0).Then(command).Then(kCmdWait, {}, 9999);
  *flow.commands[0].shot = shot;
  return flow;
}

// One object moved `blocks` blocks right, from entry `entry` of the
// stage palette.
cEdShot SummonRight(int blocks, std::int16_t entry) {
  cEdShot shot;
  shot.summonPalette = 1;
  shot.summonIndex = entry;
  shot.offsetX = static_cast<std::int16_t>(blocks * kCell);
  return shot;
}

struct cSummonWorld {
  test::cStageGame game;
  cStageWorld world{game.project};

  explicit cSummonWorld(const cStageData& stage) : game(stage) { EXPECT_TRUE(world.SetStage(1)); }
  void Play(int frames) {
    const cKeyState keys;
    for (int f = 0; f < frames; ++f)
      world.Frame(keys);
  }
  // The live characters other than the hero, in list order.
  std::vector<const cNpc*> Npcs() const {
    std::vector<const cNpc*> live;
    const cCharaList& charas = world.Charas();
    for (std::int32_t n = charas.First(); n != cCharaList::kEnd; n = charas.Next(n))
      if (!charas.Removed(n)) live.push_back(&charas.At(n));
    return live;
  }
};

// The palettes hold the empty entry, then 'H' and 's' (characters), '#' (blocks).
constexpr std::int16_t kNextChara = 3;
constexpr std::int16_t kSolid = 1;
constexpr std::int16_t kNextItem = 1;

cStageData Field(const cCharaData& summoner, const std::string& row = "H..s......",
                 const std::string& floor = "##########") {
  test::cStageLegend legend;
  legend.charas['H'] = test::HeroType();
  legend.charas['s'] = summoner;
  return test::StageFromMap(Rows(row, floor), legend);
}

// A flyer of force 2 that stays where it is made.
cCharaData Minion() {
  cCharaData type = test::CharaType({.force = 2, .flyMode = 1});
  type.stopEase = 0;
  type.activityMode = 3;
  return type;
}

TEST(StageWorldSummons, ASummonedCharacterTakesItsForceParentPlaceAndLifeTime) {
  struct Case {
    std::int8_t forceMode;
    std::int32_t force;
  };
  // The type's force, the summoner's, the command's.
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 5}}) {
    SCOPED_TRACE(c.forceMode);
    cEdShot shot = SummonRight(2, kNextChara);
    shot.summonForceMode = c.forceMode;
    shot.force = 5;
    shot.rangeLimited = 1;
    shot.range = 2;  // two tenths of a second: 12 frames
    cStageData stage = Field(test::CharaType({.force = 1, .flows = {Once(kCmdSummonChara, shot)}}));
    stage.charaPalette.push_back(Minion());
    cSummonWorld w(stage);
    w.Play(1);
    const std::vector<const cNpc*> npcs = w.Npcs();
    ASSERT_EQ(npcs.size(), 2u);
    const cNpc& summoner = *npcs[0];
    const cNpc& minion = *npcs[1];
    EXPECT_EQ(minion.force, c.force);
    EXPECT_EQ(minion.parent, summoner.id);
    EXPECT_EQ(minion.left - minion.boxOffsetX[0], PlacedLeft(2));
    EXPECT_EQ(minion.top - minion.boxOffsetY[0], CellOf(1));
    const std::vector<std::int32_t>& list = w.world.Charas().ForceList(c.force);
    EXPECT_NE(std::find(list.begin(), list.end(), minion.id), list.end());
    w.Play(10);
    EXPECT_EQ(w.Npcs().size(), 2u);
    w.Play(3);
    EXPECT_EQ(w.Npcs().size(), 1u);
  }
}

// The summoner falls through a hole to its death; its minion flies on, an orphan.
TEST(StageWorldSummons, TheParentsDeathCutsTheLink) {
  const cCharaData summoner =
      test::CharaType({.flows = {Once(kCmdSummonChara, SummonRight(0, kNextChara))}});
  cStageData stage = Field(summoner, "H..s......", "###.######");
  stage.charaPalette.push_back(Minion());
  cSummonWorld w(stage);
  w.Play(1);
  ASSERT_EQ(w.Npcs().size(), 2u);
  const std::int32_t minionId = w.Npcs()[1]->id;
  EXPECT_EQ(w.world.FindChara(minionId)->parent, w.Npcs()[0]->id);
  for (int f = 0; f < 300 && w.Npcs().size() == 2; ++f)
    w.Play(1);
  ASSERT_EQ(w.Npcs().size(), 1u);
  EXPECT_EQ(w.Npcs()[0]->id, minionId);
  EXPECT_EQ(w.world.FindChara(minionId)->parent, kNoId);
}

// A place inside a solid block is given up when the one-dot nudges do not free it.
TEST(StageWorldSummons, ACharacterIsNotMadeInsideAWall) {
  for (const bool wall : {false, true}) {
    SCOPED_TRACE(wall);
    const cCharaData summoner =
        test::CharaType({.flows = {Once(kCmdSummonChara, SummonRight(2, kNextChara))}});
    cStageData stage = Field(summoner, wall ? "H..s#....." : "H..s......");
    stage.charaPalette.push_back(Minion());
    cSummonWorld w(stage);
    w.Play(1);
    EXPECT_EQ(w.Npcs().size(), wall ? 1u : 2u);
  }
}

TEST(StageWorldSummons, AnItemIsMadeBesideTheSummonerForItsLifeTime) {
  cEdShot shot = SummonRight(1, kNextItem);
  shot.rangeLimited = 1;
  shot.range = 1;  // 6 frames
  cStageData stage = Field(test::CharaType({.flows = {Once(kCmdSummonItem, shot)}}));
  cItemData item = cItemData::EmptyEntry();
  item.name = "coin";
  stage.itemPalette.push_back(item);
  cSummonWorld w(stage);
  w.Play(1);
  ASSERT_EQ(w.world.Items().LiveCount(), 1);
  EXPECT_EQ(w.world.Items().Items()[0].left, PlacedLeft(1));
  EXPECT_EQ(w.world.Items().Items()[0].top, CellOf(1));
  w.Play(6);
  EXPECT_EQ(w.world.Items().LiveCount(), 1);
  w.Play(1);
  EXPECT_EQ(w.world.Items().LiveCount(), 0);
}

// Put and taken away, by a character and by the hero (whose blocks wait for
// the end of its flows).
TEST(StageWorldSummons, BlocksArePutAndTakenAway) {
  for (const bool byHero : {false, true}) {
    for (const std::int8_t mode : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "hero " << byHero << " mode " << int{mode});
      // The object's centre lies in column 5.
      cEdShot shot = SummonRight(3, kSolid);
      shot.blockSummonMode = mode;
      const cFlow flow = Once(kCmdSummonBlock, shot);
      cCharaData summoner = test::CharaType({});
      if (byHero) {
        summoner = test::HeroType();
        summoner.flows = {flow};
      } else {
        summoner.flows = {flow};
      }
      test::cStageLegend legend;
      legend.charas['s'] = summoner;
      if (!byHero) legend.charas['H'] = test::HeroType();
      const std::string row =
          std::string(byHero ? "...s" : "H..s") + (mode == 0 ? "......" : ".#....");
      cSummonWorld w(test::StageFromMap(Rows(row), legend));
      const cBlockMap& map = w.world.BlockMap();
      const std::int32_t cell = map.CellOf(15, 11);
      EXPECT_EQ(map.Content(cell) == kNoBlock, mode == 0);
      w.Play(1);
      EXPECT_EQ(map.Content(cell) == kNoBlock, mode == 1);
    }
  }
}

}  // namespace
}  // namespace vex
