// Items in the world's play: taken by the hero as it moves, and given by a
// carrier's death, with what their command lists decide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/project.h"
#include "flow/command_numbers.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/flow_builder.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

cItemData Item(std::vector<cFlowCommand> commands) {
  cItemData d = cItemData::EmptyEntry();
  d.name = "item";
  d.pictureNo = 1;
  d.showOnTake = 0;
  d.commands = std::move(commands);
  return d;
}

cItemData ClearingItem() {
  return Item({test::ItemCommand(kCmdStageClear, {0})});
}

// Frames until the stage ends, or -1 when it did not within `limit`.
int FramesToStageEnd(cStageWorld& world, int limit = 300) {
  const cKeyState keys;
  for (int frame = 1; frame <= limit; ++frame)
    if (world.Frame(keys) == FrameEnd::StageEnd) return frame;
  return -1;
}

// The hero falls onto the item below it; the item lies in its way or not.
TEST(StageWorldItems, TheHeroTakesAnItemInItsWayAndItsListEndsTheStage) {
  test::cStageLegend legend;
  legend.items = {{'o', ClearingItem()}};
  for (const bool inTheWay : {true, false}) {
    SCOPED_TRACE(inTheWay);
    cStageData stage =
        test::StageFromMap({inTheWay ? "H.." : "H.o", inTheWay ? "o.." : "...", "###"}, legend);
    stage.itemBoxW = stage.itemBoxH = 24;
    test::cStageGame game(stage);
    cStageWorld world(game.project);
    ASSERT_TRUE(world.SetStage(1));
    ASSERT_EQ(world.Items().LiveCount(), 1);
    const std::uint64_t before = world.StateHash();
    const int end = FramesToStageEnd(world);
    if (inTheWay) {
      EXPECT_GT(end, 0);
      EXPECT_EQ(world.Items().LiveCount(), 0);
      EXPECT_NE(world.StateHash(), before);
    } else {
      EXPECT_EQ(end, -1);
      EXPECT_EQ(world.Items().LiveCount(), 1);
    }
  }
}

// An item that shows itself when taken rises over the hero for half a
// second; one that does not shows nothing.
TEST(StageWorldItems, ATakenItemsPictureRisesOverTheTakerForHalfASecond) {
  for (const std::int8_t show : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(show));
    cItemData shown = Item({});
    shown.showOnTake = show;
    shown.pictureNo = 5;
    test::cStageLegend legend;
    legend.items = {{'o', shown}};
    cStageData stage = test::StageFromMap({"H..", "o..", "###"}, legend);
    stage.itemBoxW = stage.itemBoxH = 24;
    test::cStageGame game(stage);
    cStageWorld world(game.project);
    ASSERT_TRUE(world.SetStage(1));
    const std::vector<cShowPopup>& popups = world.Shows().Records().popups;
    int frame = 0;
    while (world.Items().LiveCount() > 0 && frame < 120) {
      world.Frame(cKeyState{});
      ++frame;
    }
    ASSERT_EQ(world.Items().LiveCount(), 0);
    if (show == 0) {
      EXPECT_TRUE(popups.empty());
      continue;
    }
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].pictureNo, 5);
    const std::int32_t top = popups[0].y;
    for (int f = 1; f < 30; ++f) {
      world.Frame(cKeyState{});
      ASSERT_EQ(popups.size(), 1u) << "frame " << f;
      EXPECT_EQ(popups[0].y, top - f);
    }
    world.Frame(cKeyState{});
    EXPECT_TRUE(popups.empty());
  }
}

// "ステータスの操作" in an item list: on the taker (object 0) or the system (5).
cFlowCommand Change(std::int32_t object, std::int32_t status, std::int32_t op, std::int32_t value) {
  std::vector<std::int32_t> p(18, 0);
  p[3] = object;
  p[4] = status;
  p[5] = op;
  p[7] = value;
  return test::ItemCommand(kCmdChangeStatus, p);
}

// The hero falls through a column of items; each list changes what it says.
TEST(StageWorldItems, ItemListsChangeTheTakersHpAndTheScore) {
  constexpr std::int32_t kHp = 1, kScore = 3, kSystem = 5, kAdd = 1, kSubtract = 2;
  test::cStageLegend legend;
  legend.items = {{'a', Item({Change(0, kHp, kSubtract, 2)})},
                  {'b', Item({Change(kSystem, kScore, kAdd, 250)})},
                  {'c', Item({Change(0, kHp, kAdd, 1)})}};
  cStageData stage = test::StageFromMap({"H..", "a..", "b..", "c..", "###"}, legend);
  stage.itemBoxW = stage.itemBoxH = 24;
  test::cStageGame game(stage);
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(1));
  ASSERT_EQ(world.HeroHP(), 3);
  const cKeyState keys;
  for (int f = 0; f < 120 && world.Items().LiveCount() > 0; ++f)
    world.Frame(keys);
  EXPECT_EQ(world.Items().LiveCount(), 0);
  EXPECT_EQ(world.HeroHP(), 2);
  EXPECT_EQ(world.StageScore(), 250);
}

// An enemy that carries the clearing item falls out of the map: its death
// gives the item, and the stage ends with its score counted.
TEST(StageWorldItems, ACarrierGivesItsItemAtItsDeath) {
  test::cStageLegend legend;
  legend.charas = {{'H', test::FlyingHeroType()}, {'e', test::EnemyType()}};
  legend.charas['e'].score = 40;
  legend.items = {{'o', ClearingItem()}};
  for (const bool carries : {true, false}) {
    SCOPED_TRACE(carries);
    cStageData stage = test::StageFromMap({"H.e.o", "....."}, legend);
    ASSERT_EQ(stage.charas.size(), 2u);
    ASSERT_EQ(stage.items.size(), 1u);
    if (carries) stage.charas[1].heldItem = 0;
    test::cStageGame game(stage);
    cStageWorld world(game.project);
    ASSERT_TRUE(world.SetStage(1));
    // A carried item is not on the map.
    EXPECT_EQ(world.Items().LiveCount(), carries ? 0 : 1);
    const int end = FramesToStageEnd(world);
    EXPECT_EQ(end > 0, carries);
    EXPECT_EQ(world.StageScore(), 40);
    // The stage ends inside the death rule, before the carrier leaves.
    EXPECT_EQ(world.LiveCharaCount(), carries ? 1 : 0);
  }
}

}  // namespace
}  // namespace vex
