// Items in play: placed inside the map, shown by their conditions, taken by
// the hero once, again after stepping off, or never; their effect, sound and
// commands; carried, summoned, timed and dropped beyond the screen.
#include "stage/stage_items.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/state_hash.h"
#include "data/common_palette.h"
#include "data/stage_data.h"
#include "flow/exec_context.h"
#include "flow/mover.h"
#include "stage/hero.h"
#include "support/flow_builder.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// "ターゲットの設定" with this first parameter kills the hero in the fixture.
constexpr std::int32_t kKill = 99;
constexpr double kCell = 32;

// A command the fixture sees run.
cFlowCommand Mark(std::int32_t value = 0) {
  return test::ItemCommand(kCmdSetTarget, {value});
}

cItemData Item(std::int8_t pickMode, std::vector<cFlowCommand> commands = {Mark()}) {
  cItemData d = cItemData::EmptyEntry();
  d.name = "item";
  d.pictureNo = 1;
  d.showOnTake = 0;
  d.pickMode = pickMode;
  d.commands = std::move(commands);
  return d;
}

// Where block `block` of the stage area begins on the map, in dots, on either axis.
double CellOf(int block) {
  return (block + 10) * kCell;
}

// The items of one stage with its hero, on a context that counts what item
// commands do. The hero stands where the map puts 'H'.
class cItemFixture final : public cExecContext {
 public:
  explicit cItemFixture(cStageData s, std::vector<cFlow> heroFlows = {}) : stage(std::move(s)) {
    stage.itemBoxW = stage.itemBoxH = 16;
    env.judge = cJudgeValues::FromStage(stage);
    env.bounds = cMapBounds::FromStage(stage);
    env.heroRanges = cRangeSizes::Hero(stage);
    const int h = stage.FindHeroPlacement();
    cCharaData type = h >= 0 ? stage.charas[static_cast<std::size_t>(h)] : test::HeroType();
    type.flows = std::move(heroFlows);
    const std::array<cBodyBox, 2> boxes = {
        cBodyBox{stage.heroBodyW, stage.heroBodyH, stage.heroBodyBottom != 0},
        cBodyBox{stage.heroFlyBodyW, stage.heroFlyBodyH, stage.heroFlyBodyBottom != 0}};
    hero.id = 0;
    hero.SetUp(type, boxes, CellOf(type.x), CellOf(type.y), env.judge);
    hero.InstallFlows(*this, {env.judge.subSteps, 0, frames, &rules, true}, {});
    items.Reset();
  }

  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int) const override { return 0; }
  void SetCommonVariable(int, std::int32_t) override {}
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
  bool EvaluateWorldCondition(const cCondition&) override {
    conditionActors.push_back(Acting().actor);
    return conditionHolds;
  }
  void ClearStage(const cStageClearOrder&) override { tally.stageEndRequest = 1; }
  void ChooseTarget(std::span<const std::int32_t> params) override {
    ++marks;
    if (!params.empty() && params[0] == kKill) hero.hp = 0;
  }
  cItemCommandHost* ItemHost() override { return &items; }

  // The hero's cell moves to block (bx, by) of the stage, plus `dx` dots.
  void MoveHero(int bx, int by, double dx = 0) {
    const double left = CellOf(bx) + dx - hero.CellLeft();
    const double top = CellOf(by) - hero.CellTop();
    hero.left += left;
    hero.top += top;
    hero.UpdateRect();
  }
  // One sub-step of the items' part.
  std::int32_t Step() {
    items.UpdateActivation();
    const std::int32_t result = items.PickUp();
    items.Sweep();
    return result;
  }

  cStageData stage;
  cCommonPalette common;
  cHero hero;
  cMoveEnv env;
  cStageTally tally;
  cMoveRules rules;
  std::vector<std::int32_t> frames;
  cStageItems items{stage, common, hero, env, tally, rules, frames, *this};
  std::int32_t marks = 0;
  bool conditionHolds = true;
  std::vector<std::int32_t> conditionActors;
};

cStageData OneItemStage(const cItemData& item, const std::string& row = "H.o") {
  test::cStageLegend legend;
  legend.items = {{'o', item}};
  return test::StageFromMap({row, "###"}, legend);
}

TEST(StageItems, PlacedItemsStandOnTheirBlockShiftedByTheirOffsetsInsideTheMap) {
  struct Case {
    const char* name;
    std::int16_t offsetX, offsetY;
    std::int8_t size;
    bool lastColumn;
    bool created;
    double left, top;  // from the block's cell
  };
  // The map reaches 10 blocks beyond the stage area on every side. The item's
  // block is column 1 (352 dots from the map's left edge) or the last one (320
  // from its right edge), in row 0 (320 from the top, 352 from the bottom).
  const std::vector<Case> cases = {
      {"on its block", 0, 0, 1, false, true, 0, 0},
      {"shifted", 5, -7, 1, false, true, 5, -7},
      {"twice as large, on the block's centre", 0, 0, 2, false, true, -16, -16},
      {"at the map's left edge", -352, 0, 1, false, true, -352, 0},
      {"a dot beyond the left edge", -353, 0, 1, false, false, 0, 0},
      {"a dot beyond the top edge", 0, -321, 1, false, false, 0, 0},
      {"at the map's right edge", 320, 0, 1, true, true, 320, 0},
      {"a dot beyond the right edge", 321, 0, 1, true, false, 0, 0},
      {"a dot beyond the bottom edge", 0, 353, 1, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    cItemData d = Item(0);
    d.itemAttr1 = c.offsetX;
    d.itemAttr2 = c.offsetY;
    d.itemAttr7 = c.size;
    cItemFixture f(OneItemStage(d, c.lastColumn ? "H...o" : "Ho..."));
    const int column = c.lastColumn ? 4 : 1;
    ASSERT_EQ(f.items.LiveCount(), c.created ? 1 : 0) << c.name;
    if (!c.created) continue;
    const cItem& item = f.items.Items()[0];
    EXPECT_EQ(item.left, CellOf(column) + c.left) << c.name;
    EXPECT_EQ(item.top, CellOf(0) + c.top) << c.name;
    EXPECT_EQ(item.width, 32 * c.size) << c.name;
    EXPECT_EQ(item.height, 32 * c.size) << c.name;
  }
}

TEST(StageItems, AnItemACharacterCarriesIsNotOnTheMapAndComesAtItsDeath) {
  test::cStageLegend legend;
  legend.charas = {{'H', test::HeroType()}, {'e', test::EnemyType()}};
  legend.items = {{'o', Item(0, {Mark(), Mark()})}, {'p', Item(0)}};
  cStageData stage = test::StageFromMap({"Hoep", "####"}, legend);
  stage.charas[1].heldItem = 0;  // the enemy carries the first item
  cItemFixture f(std::move(stage));
  ASSERT_EQ(f.items.LiveCount(), 1);
  EXPECT_EQ(f.items.Items()[0].ref.index, 1);
  EXPECT_EQ(f.items.Items()[0].id, 0);
  EXPECT_EQ(f.items.GiveCarried(0), kItemGoOn);
  EXPECT_EQ(f.marks, 2);
  // A carried index the stage does not have gives nothing.
  EXPECT_EQ(f.items.GiveCarried(5), kItemGoOn);
  EXPECT_EQ(f.marks, 2);
}

// The hero walks on, stays, steps off and comes back: how often is it taken?
TEST(StageItems, TakenOnceAgainAfterSteppingOffOrNever) {
  struct Case {
    std::int8_t mode;
    std::vector<int> marks;  // after each sub-step
    std::int32_t left;       // items on the map at the end
  };
  const std::vector<Case> cases = {
      {0, {1, 1, 1, 1}, 0},
      {1, {1, 1, 1, 2}, 1},
      {2, {0, 0, 0, 0}, 1},
  };
  const std::vector<double> heroAt = {0, 8, 40, -8};  // dots from the item's cell
  for (const Case& c : cases) {
    cFlow touched = test::FlowOf(static_cast<int>(TriggerKind::TouchItem)).Then(kCmdWait, {}, 100);
    cItemFixture f(OneItemStage(Item(c.mode)), {touched});
    std::vector<int> marks;
    for (const double dx : heroAt) {
      f.MoveHero(2, 0, dx);
      EXPECT_EQ(f.Step(), kItemGoOn);
      marks.push_back(f.marks);
    }
    EXPECT_EQ(marks, c.marks) << "mode " << int{c.mode};
    EXPECT_EQ(f.items.LiveCount(), c.left) << "mode " << int{c.mode};
    // Touching an item that can be taken is the hero's "アイテムに当たった時".
    EXPECT_EQ(f.hero.flowRunner.States()[0].running, c.mode != 2) << "mode " << int{c.mode};
  }
}

TEST(StageItems, OnlyItemsWhoseConditionsHoldForTheHeroAreTaken) {
  cItemData d = Item(1);
  cCondition charaVariable;
  charaVariable.kind = 3;
  d.conditions = {charaVariable};
  cItemFixture f(OneItemStage(d, "Ho."));
  f.MoveHero(1, 0);
  f.conditionHolds = false;
  f.Step();
  EXPECT_FALSE(f.items.Items()[0].active);
  EXPECT_EQ(f.marks, 0);
  f.conditionHolds = true;
  f.Step();
  EXPECT_EQ(f.marks, 1);
  ASSERT_FALSE(f.conditionActors.empty());
  for (const std::int32_t actor : f.conditionActors)
    EXPECT_EQ(actor, f.hero.id);
  EXPECT_EQ(f.Acting().actor, kNoActor);
}

TEST(StageItems, ATakingThatEndsTheStageLeavesTheNextItemsAlone) {
  test::cStageLegend legend;
  legend.items = {{'c', Item(0, {test::ItemCommand(kCmdStageClear, {0})})}, {'m', Item(0)}};
  cStageData stage = test::StageFromMap({"H..", "###"}, legend);
  // Both on the hero's block: the clear first.
  cItemData clear = stage.itemPalette[1];
  cItemData mark = stage.itemPalette[2];
  clear.x = mark.x = 0;
  stage.items = {clear, mark};
  cItemFixture f(std::move(stage));
  EXPECT_EQ(f.Step(), kItemStageEnd);
  EXPECT_EQ(f.tally.stageEndRequest, 1);
  EXPECT_EQ(f.marks, 0);
  // The clear was taken and is gone; the other is still there.
  ASSERT_EQ(f.items.LiveCount(), 1);
  EXPECT_EQ(f.items.Items()[0].ref.index, 1);
}

TEST(StageItems, ApplyingAnItemGivesItsResult) {
  struct Case {
    const char* name;
    std::int32_t kind, index;  // as blocks and shots give items
    std::int32_t result;
    int marks;
  };
  test::cStageLegend legend;
  legend.items = {{'a', Item(0, {test::ItemCommand(kCmdStageClear, {0}), Mark()})},
                  {'b', Item(0, {Mark(kKill), Mark()})},
                  {'c', Item(2, {test::ItemCommand(kCmdStageClear, {0})})},
                  {'d', Item(1, {Mark(), Mark()})}};
  const cStageData stage = test::StageFromMap({"H..", "###"}, legend);
  const std::vector<Case> cases = {
      {"a stage clear", 2, 1, kItemStageEnd, 0},
      {"an item that kills the hero", 2, 2, kItemHeroDies, 1},
      {"an item that cannot be taken", 2, 3, kItemGoOn, 0},
      {"a plain item", 2, 4, kItemGoOn, 2},
      {"the empty entry", 2, 0, kItemGoOn, 0},
      {"beyond the palette", 2, 5, kItemGoOn, 0},
      {"the common palette's second entry", 1, 1, kItemGoOn, 1},
      {"no palette", 3, 1, kItemGoOn, 0},
  };
  for (const Case& c : cases) {
    cItemFixture f(stage);
    f.common.items[1] = Item(0);
    EXPECT_EQ(f.items.GiveItem(f.hero, c.kind, c.index), c.result) << c.name;
    EXPECT_EQ(f.marks, c.marks) << c.name;
  }
}

TEST(StageItems, ATakenItemAsksForItsSoundAndItsPictureOnTheHero) {
  cItemData shown = Item(0);
  shown.sound = 3;
  shown.showOnTake = 1;
  shown.pictureKind = 2;
  shown.pictureNo = 7;
  cItemData silent = Item(0);
  test::cStageLegend legend;
  legend.items = {{'s', shown}, {'q', silent}};
  cItemFixture f(test::StageFromMap({"H..", "###"}, legend));
  // The palette is in legend order: the silent one first.
  EXPECT_EQ(f.items.GiveItem(f.hero, 2, 1), kItemGoOn);
  EXPECT_TRUE(f.tally.sounds.Pending().empty());
  EXPECT_TRUE(f.items.PopupRequests().empty());
  EXPECT_EQ(f.items.GiveItem(f.hero, 2, 2), kItemGoOn);
  // User sound n plays from place 16 + n of the sound table.
  ASSERT_EQ(f.tally.sounds.Pending().size(), 1u);
  EXPECT_EQ(f.tally.sounds.Pending()[0], 19);
  ASSERT_EQ(f.items.PopupRequests().size(), 1u);
  const cItemPopup& p = f.items.PopupRequests()[0];
  EXPECT_EQ(p.pictureKind, 2);
  EXPECT_EQ(p.pictureNo, 7);
  EXPECT_EQ(p.x, f.hero.left);
  EXPECT_EQ(p.y, f.hero.top);
}

TEST(StageItems, LoopsInAnItemsCommandsRepeatWhenItIsTaken) {
  const cFlowCommand loop = test::ItemCommand(kCmdLoop, {3, 1});
  test::cStageLegend legend;
  legend.items = {{'l', Item(0, {loop, Mark()})}};
  cStageData stage = test::StageFromMap({"H.l", "###"}, legend);
  stage.items[0].x = 0;  // on the hero
  cItemFixture f(std::move(stage));
  EXPECT_EQ(f.Step(), kItemGoOn);
  EXPECT_EQ(f.marks, 3);
  // The palette entry given by a block repeats too.
  EXPECT_EQ(f.items.GiveItem(f.hero, 2, 1), kItemGoOn);
  EXPECT_EQ(f.marks, 6);
}

TEST(StageItems, SummonedItemsLiveTheirTimeInsideTheMap) {
  cItemData d = Item(0);
  d.itemAttr1 = 4;
  cItemFixture f(OneItemStage(d, "H.."));
  ASSERT_EQ(f.items.LiveCount(), 0);

  const std::int32_t id = f.items.CreateItem({ItemSource::Stage, 1}, 500, 400, 2);
  ASSERT_NE(id, kNoItem);
  ASSERT_NE(f.items.Find(id), nullptr);
  EXPECT_EQ(f.items.Find(id)->left, 504);
  EXPECT_EQ(f.items.Find(id)->top, 400);
  for (int step = 0; step < 2; ++step) {
    f.items.CountDownLifeTimes();
    f.items.Sweep();
    EXPECT_NE(f.items.Find(id), nullptr) << step;
  }
  f.items.CountDownLifeTimes();
  f.items.Sweep();
  EXPECT_EQ(f.items.Find(id), nullptr);

  EXPECT_EQ(f.items.CreateItem({ItemSource::Stage, 1}, -5, 400), kNoItem);
  EXPECT_EQ(f.items.CreateItem({ItemSource::Stage, 9}, 500, 400), kNoItem);
  EXPECT_EQ(f.items.CreateItem({ItemSource::Placed, 0}, 500, 400), kNoItem);
  // Without a life time it stays.
  const std::int32_t lasting = f.items.CreateItem({ItemSource::Common, 1}, 500, 400);
  ASSERT_NE(lasting, kNoItem);
  for (int step = 0; step < 100; ++step)
    f.items.CountDownLifeTimes();
  EXPECT_NE(f.items.Find(lasting), nullptr);
}

TEST(StageItems, ItemsBeyondAnEnabledMarginLeave) {
  struct Case {
    const char* name;
    int side;        // 0 left, 1 right, 2 top, 3 bottom
    double outside;  // dots between the item and the screen's edge
    bool on;
    bool removed;
  };
  // Margins of 2 blocks: 64 dots.
  const std::vector<Case> cases = {
      {"left, within", 0, 64, true, false},  {"left, beyond", 0, 65, true, true},
      {"right, within", 1, 64, true, false}, {"right, beyond", 1, 65, true, true},
      {"top, beyond", 2, 65, true, true},    {"bottom, beyond", 3, 65, true, true},
      {"margin off", 0, 500, false, false},
  };
  // A map large enough for the screen at (800, 600) and a margin around it.
  std::vector<std::string> rows(30, std::string(41, '.'));
  rows[0][0] = 'H';
  rows.push_back("###");
  test::cStageLegend legend;
  legend.items = {{'o', Item(0)}};
  const cStageData stage = test::StageFromMap(rows, legend);
  for (const Case& c : cases) {
    cItemFixture f(stage);
    cMarginRecord& m = f.stage.itemMargin;
    m.leftMargin = m.rightMargin = m.topMargin = m.bottomMargin = 2;
    (c.side == 0   ? m.leftOn
     : c.side == 1 ? m.rightOn
     : c.side == 2 ? m.topOn
                   : m.bottomOn) = c.on ? 1 : 0;
    // The item's rectangle `outside` dots off one side of the screen.
    f.env.bounds.X().position = 800;
    f.env.bounds.Y().position = 600;
    double x = 900, y = 700;
    if (c.side == 0) x = 800 - c.outside - 31;
    if (c.side == 1) x = 800 + 640 + c.outside - 1;
    if (c.side == 2) y = 600 - c.outside - 31;
    if (c.side == 3) y = 600 + 480 + c.outside - 1;
    ASSERT_NE(f.items.CreateItem({ItemSource::Stage, 1}, x, y), kNoItem) << c.name;
    f.items.RemoveBeyondMargin();
    f.items.Sweep();
    EXPECT_EQ(f.items.LiveCount(), c.removed ? 0 : 1) << c.name;
  }
}

TEST(StageItems, TheStateHashFollowsWhatPlayChanges) {
  const auto hashOf = [](const cStageItems& items) {
    cStateHasher h;
    items.AddToHash(h);
    return h.Value();
  };
  cItemFixture a(OneItemStage(Item(1)));
  cItemFixture b(OneItemStage(Item(1)));
  a.Step();
  b.Step();
  EXPECT_EQ(hashOf(a.items), hashOf(b.items));
  // Taken again only after stepping off: the mark is play state.
  b.MoveHero(2, 0);
  b.Step();
  EXPECT_TRUE(b.items.Items()[0].touched);
  EXPECT_NE(hashOf(a.items), hashOf(b.items));
}

}  // namespace
}  // namespace vex
