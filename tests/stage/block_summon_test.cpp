// Blocks put, cleared and toggled by summon commands, and the grace of the
// characters a new block lands on.
#include <gtest/gtest.h>

#include "data/project.h"
#include "stage/block_collision.h"
#include "stage/block_summon.h"
#include "stage/chara_list.h"
#include "stage/stage_world.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

constexpr double kMargin = 320;

// An empty 8 x 4 stage; the hero and one other character stand in it.
struct cSummonFixture {
  test::cStageGame game{test::StageFromMap({"........", "........", "........", "H......."})};
  cStageWorld world{game.project};
  cBlockMap map;
  cMoveEnv env;
  cBlockCollision collision{map, env, world};
  cHero hero;
  cCharaList charas{hero};
  cBlockSummoner summoner{map, collision, charas, hero, world};
  std::int32_t solid = kNoBlock;

  cSummonFixture() {
    EXPECT_TRUE(map.Build(game.project.stage));
    env.judge = cJudgeValues::FromStage(game.project.stage);
    env.bounds = cMapBounds::FromStage(game.project.stage);
    map.SetExtents(env.bounds.X().mapExtent, env.bounds.Y().mapExtent);
    solid = map.RecordFor(0, 1, test::SolidBlock());
    charas.Reset(4);
    charas.AddHero();
    Place(hero, 0, 0);
    cNpc npc;
    npc.force = 1;
    npc.active = 1;
    Place(npc, 4, 0);
    charas.Add(std::move(npc));
  }
  // A 16 x 16 character in the middle of stage cell (column, row).
  static void Place(cChara& c, int column, int row) {
    c.width = c.height = 16;
    c.left = kMargin + column * 32 + 8;
    c.top = kMargin + row * 32 + 8;
    c.UpdateRect();
  }
  cNpc& Npc() { return charas.At(charas.First()); }
  // The object of a formation whose top-left is at stage cell (column, row).
  void At(const cBlockSummon& s, int column, int row) {
    summoner.Place(s, kMargin + column * 32, kMargin + row * 32);
  }
  bool Filled(int column, int row) const { return map.Block(map.CellOf(column + 10, row + 10)); }
};

TEST(BlockSummon, TheCellUnderTheObjectsCentre) {
  cSummonFixture f;
  struct cCase {
    double x, y;
    std::int32_t column, row;  // of the whole map; -1 none
  };
  for (const cCase& c : {cCase{kMargin + 15, kMargin, 10, 10},
                         {kMargin + 16, kMargin, 11, 10},
                         {kMargin - 17, kMargin + 47, 9, 11},
                         {-17, 40, 0, 1},    // -0.5 is cut to 0
                         {-20, 40, -1, -1},  // -3: floor division, not toward zero
                         {28 * 32 - 17, 40, 27, 1},
                         {28 * 32 - 16, 40, -1, -1}}) {  // past the map's real width
    const std::int32_t want = c.column < 0 ? kNoBlock : f.map.CellOf(c.column, c.row);
    EXPECT_EQ(f.summoner.CellFor(c.x, c.y), want) << c.x << "," << c.y;
  }
}

TEST(BlockSummon, PutClearAndToggleOncePerCommand) {
  cSummonFixture f;
  cBlockSummon put{cBlockSummon::kPut, f.solid};
  f.At(put, 2, 1);
  EXPECT_TRUE(f.Filled(2, 1));
  f.At({cBlockSummon::kClear, f.solid}, 2, 1);
  EXPECT_FALSE(f.Filled(2, 1));

  const cBlockSummon toggle{cBlockSummon::kToggle, f.solid};
  f.At(put, 3, 1);
  f.summoner.BeginCommand();
  for (int i = 0; i < 2; ++i) {  // the formation names both cells twice
    f.At(toggle, 2, 1);
    f.At(toggle, 3, 1);
  }
  EXPECT_TRUE(f.Filled(2, 1));
  EXPECT_FALSE(f.Filled(3, 1));
  f.summoner.BeginCommand();
  f.At(toggle, 2, 1);
  EXPECT_FALSE(f.Filled(2, 1)) << "the next command toggles it back";
}

TEST(BlockSummon, ABlockOnACharacterGivesGraceAndMayBeTakenBack) {
  struct cCase {
    bool notOverHero, notOverCharas, onHero, stays;
  };
  for (const cCase& c : {cCase{false, false, true, true},
                         {true, false, true, false},
                         {false, true, true, true},
                         {false, true, false, false},
                         {true, false, false, true}}) {
    cSummonFixture f;
    cBlockSummon put{cBlockSummon::kPut, f.solid, c.notOverHero, c.notOverCharas};
    const int column = c.onHero ? 0 : 4;
    f.At(put, column, 0);
    EXPECT_EQ(f.Filled(column, 0), c.stays) << c.notOverHero << c.notOverCharas << c.onHero;
    cChara& covered = c.onHero ? static_cast<cChara&>(f.hero) : f.Npc();
    EXPECT_EQ(covered.squeezeGrace, 2);
  }
  // A character flying through blocks is not covered unless the project says so.
  for (const bool grace : {false, true}) {
    cSummonFixture f;
    f.Npc().flying = 1;
    f.Npc().flyBlockMode = 0;
    f.summoner.SetGraceForPassThroughFlyers(grace);
    f.At({cBlockSummon::kPut, f.solid, false, true}, 4, 0);
    EXPECT_EQ(f.Npc().squeezeGrace, grace ? 2 : 0);
    EXPECT_EQ(f.Filled(4, 0), !grace);
  }
}

}  // namespace
}  // namespace vex
