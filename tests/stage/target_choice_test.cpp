// "ターゲットの設定": which character the command chooses, and what play
// stores of it.
#include "stage/target_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/project.h"
#include "flow/command_numbers.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/access_fault_sink.h"
#include "support/flow_builder.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// The command's 16 parameters by name.
struct cTargetParams {
  // Counts from 0, so slot 2 is what the cases call target 3.
  std::int32_t slot = 0;
  // 0 is the hero, 1 self, 2 the nearest, 3 the first in list order, 4 the parent, 5 the newest
  // child, 6 the newest child that passes the filters, and 7 to 10 copy target slots 0 to 3. Other
  // numbers choose nobody.
  std::int32_t choice = 2;
  std::int32_t force = 1;
  std::int32_t everyForce = 0;
  // 0 prefers characters on screen and falls back to those off it, 1 ignores the screen, and 2
  // accepts only those on it. This default lets the off-screen c win.
  std::int32_t range = 1;
  std::int32_t notSelf = 1;
  std::int32_t noBlockKind1 = 0;
  std::int32_t noBlockKind2 = 0;
  std::int32_t noSecondFlag = 0;
  std::int32_t filterId = 0;
  std::int32_t charaId = 0;
  std::int32_t filterVariable = 0;
  std::int32_t variable = 0;
  std::int32_t variableValue = 0;
  // 0 asks for an equal value, 1 for a different one and 4 for a greater one.
  std::int32_t variableCompare = 0;
  // When nobody is found, 0 clears the slot and 1 leaves its old target.
  std::int32_t whenNone = 0;

  // The command reads its parameters by position, so this order is the contract: whenNone has to
  // stay at index 15.
  std::vector<std::int32_t> Array() const {
    return {slot,         choice,        force,           everyForce, range,   notSelf,
            noBlockKind1, noBlockKind2,  noSecondFlag,    filterId,   charaId, filterVariable,
            variable,     variableValue, variableCompare, whenNone};
  }
};

// Self a and the characters b, c, d of force 1 and e of force 2, with the
// hero. Centre distances from a: b 100 (on screen), c 50 (off screen), d 100
// (on screen), e 10 (on screen), the hero 300 (on screen). Character IDs:
// b 2, c 3, d 4, e 5.
struct cTargetWorld {
  // The stage must be set before anything is placed, since SetStage makes the characters. The loop
  // then gives b to e the IDs 2 to 5, which the filter compares; they are separate from the `id`
  // that links and slots hold.
  cTargetWorld() : game(test::StageFromMap({"H.abcde", "#######"}, Legend())) {
    EXPECT_TRUE(world.SetStage(3));
    Put(a(), 100, 100, true);
    Put(b(), 0, 100, true);
    Put(c(), 150, 100, false);
    Put(d(), 200, 100, true);
    Put(e(), 110, 100, true);
    Put(hero(), 400, 100, true);
    for (int i = 1; i <= 4; ++i)
      Nth(i).type.charaId = static_cast<std::int8_t>(i + 1);
  }
  static test::cStageLegend Legend() {
    test::cStageLegend legend;
    cCharaData other = test::EnemyType();
    other.force = 2;
    legend.charas = {{'H', test::HeroType()},  {'a', test::EnemyType()}, {'b', test::EnemyType()},
                     {'c', test::EnemyType()}, {'d', test::EnemyType()}, {'e', other}};
    return legend;
  }
  // Counts along the list, which follows the map from left to right and leaves the hero out, so 0
  // is a. Marking a character dead does not shift the count, because no frame runs in between.
  // There is no check for the list's end: n must stay below 5.
  cChara& Nth(int n) {
    std::int32_t node = world.Charas().First();
    for (int i = 0; i < n; ++i)
      node = world.Charas().Next(node);
    return *world.FindChara(world.Charas().At(node).id);
  }
  cChara& a() { return Nth(0); }
  cChara& b() { return Nth(1); }
  cChara& c() { return Nth(2); }
  cChara& d() { return Nth(3); }
  cChara& e() { return Nth(4); }
  cChara& hero() { return *world.FindChara(world.Hero().id); }

  // The picture at (x, y) on the screen.
  void Put(cChara& ch, int x, int y, bool onScreen) {
    // Scroll turns the screen position into a map position, and the box offset for the facing
    // direction moves from the picture's corner to the box's. UpdateRect has to follow both
    // assignments, as it works from the new place.
    ch.left = world.ScrollX() + x + ch.boxOffsetX[ch.direction == 1 ? 1 : 0];
    ch.top = world.ScrollY() + y + ch.boxOffsetY[ch.direction == 1 ? 1 : 0];
    ch.UpdateRect();
    // Set by hand and not derived from x, which is how c can be off screen at x 150 while d at 200
    // is on it.
    ch.onScreen = onScreen ? 1 : 0;
  }
  // `child` was summoned by `parent` after the children it already has.
  static void Adopt(cChara& parent, cChara& child) {
    // Both ends of the link are written. The back link goes at the end, so the last one with the
    // parent role is the newest child.
    child.parent = parent.id;
    parent.backLinks.push_back({child.id, kParentRole});
  }

  std::int32_t Choose(const cTargetParams& p) {
    const std::vector<std::int32_t> params = p.Array();
    return ChooseTargetFor(params, a(), world);
  }

  // Must be declared before the world, which is built from its project.
  test::cStageGame game;
  cStageWorld world{game.project};
};

struct cChoiceCase {
  std::string name;
  std::function<void(cTargetWorld&)> setUp;
  cTargetParams params;
  // Which character is chosen: 'H', 'a'..'e', or '-' for none.
  char chosen;
};

// Looks the id up in the same world the choice was made in, after its set-up ran. Letters map to
// list places, so 'c' is 'c' - 'a' = 2.
std::int32_t IdOf(cTargetWorld& w, char which) {
  switch (which) {
    case 'H':
      return w.hero().id;
    case '-':
      return kNoId;
    default:
      return w.Nth(which - 'a').id;
  }
}

// Each case gets a new world, so deaths, links and variables set for one cannot reach the next.
void Check(const std::vector<cChoiceCase>& cases) {
  for (const cChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    cTargetWorld w;
    c.setUp(w);
    EXPECT_EQ(w.Choose(c.params), IdOf(w, c.chosen));
  }
}

const auto kAsIs = [](cTargetWorld&) {};

// Empty parameters mean the nearest other character of force 1 anywhere: c at 50 beats b and d at
// 100. With range 2, c drops out and b wins the tie. With every force, e at 10 wins, and once e is
// dead c still beats the hero at 300.
TEST(TargetChoice, TheNearestCharacter) {
  Check({
      {"anywhere", kAsIs, {}, 'c'},
      {"self is nearest unless excluded", kAsIs, {.notSelf = 0}, 'a'},
      // b and d tie: the first of the force wins.
      {"on screen first", kAsIs, {.range = 0}, 'b'},
      {"on screen only", kAsIs, {.range = 2}, 'b'},
      {"the other of the tie", [](cTargetWorld& w) { w.b().dead = 1; }, {.range = 2}, 'd'},
      {"off screen when none is on it", kAsIs, {.range = 0, .filterId = 1, .charaId = 3}, 'c'},
      {"none on screen", kAsIs, {.range = 2, .filterId = 1, .charaId = 3}, '-'},
      {"by character ID", kAsIs, {.filterId = 1, .charaId = 4}, 'd'},
      {"no such ID", kAsIs, {.filterId = 1, .charaId = 9}, '-'},
      {"another force", kAsIs, {.force = 2}, 'e'},
      {"a force out of range", kAsIs, {.force = 8}, '-'},
      {"every force", kAsIs, {.everyForce = 1}, 'e'},
      {"every force but e's", [](cTargetWorld& w) { w.e().dead = 1; }, {.everyForce = 1}, 'c'},
      {"the hero's force", kAsIs, {.force = 0}, 'H'},
      {"not yet appeared",
       [](cTargetWorld& w) {
         // One condition makes the `appeared` flag count; at 0 c is passed over although it is
         // nearest, and b is chosen.
         w.c().type.conditions.resize(1);
         w.c().appeared = 0;
       },
       {},
       'b'},
      {"appeared by its conditions",
       [](cTargetWorld& w) {
         w.c().type.conditions.resize(1);
         w.c().appeared = 1;
       },
       {},
       'c'},
  });
}

// With every force searched, each force gives its nearest by the range
// rule and the nearest of those wins: an off-screen e of force 2 beats the
// on-screen d of force 1.
TEST(TargetChoice, EveryForceTakesTheNearestOfEachForce) {
  // The screen preference works inside a force, not across forces. With range 0, force 1 offers b
  // at 100 because c is off screen, and force 2 offers e at 10 for want of anyone on screen, so e
  // wins. With range 2, force 2 offers nobody and b beats the hero.
  Check({
      {"e off screen",
       [](cTargetWorld& w) { w.e().onScreen = 0; },
       {.everyForce = 1, .range = 0},
       'e'},
      {"on screen only",
       [](cTargetWorld& w) { w.e().onScreen = 0; },
       {.everyForce = 1, .range = 2},
       'b'},
  });
}

// The exclusions are aimed at c, the nearest: if one applies the answer moves on to b, and if it
// does not c stays.
TEST(TargetChoice, ExclusionsAndFilters) {
  // The kind is captured by value because the returned function runs after this one has ended.
  const auto blockKind = [](std::int8_t kind) {
    return [kind](cTargetWorld& w) { w.c().type.isBlockChara = kind; };
  };
  const auto secondFlag = [](cTargetWorld& w) { w.c().type.charaAttr2 = 1; };
  // Only c differs from 7. Equal therefore gives b, first of the tie with d, different gives c,
  // and above 7 gives nobody, as 7 itself does not pass.
  const auto variables = [](cTargetWorld& w) {
    w.b().charVars[3] = 7;
    w.c().charVars[3] = 6;
    w.d().charVars[3] = 7;
  };
  Check({
      {"a dead character", [](cTargetWorld& w) { w.c().dead = 1; }, {}, 'b'},
      {"block kind 1 excluded", blockKind(1), {.noBlockKind1 = 1}, 'b'},
      {"block kind 1 kept", blockKind(1), {.noBlockKind2 = 1}, 'c'},
      {"block kind 2 excluded", blockKind(2), {.noBlockKind2 = 1}, 'b'},
      {"block kind 2 kept", blockKind(2), {.noBlockKind1 = 1}, 'c'},
      {"second flag excluded", secondFlag, {.noSecondFlag = 1}, 'b'},
      {"second flag kept", secondFlag, {}, 'c'},
      {"variable 3 is 7", variables, {.filterVariable = 1, .variable = 3, .variableValue = 7}, 'b'},
      {"variable 3 is not 7",
       variables,
       {.filterVariable = 1, .variable = 3, .variableValue = 7, .variableCompare = 1},
       'c'},
      {"variable 3 above 7",
       variables,
       {.filterVariable = 1, .variable = 3, .variableValue = 7, .variableCompare = 4},
       '-'},
  });
}

TEST(TargetChoice, FirstByListOrder) {
  // Distance and screen play no part here: b comes before the nearer c. With every force the
  // search starts at force 0, the hero's, and a filter lets it run on through force 1 to e in
  // force 2.
  Check({
      {"the first of force 1", kAsIs, {.choice = 3}, 'b'},
      {"self first unless excluded", kAsIs, {.choice = 3, .notSelf = 0}, 'a'},
      {"by ID", kAsIs, {.choice = 3, .filterId = 1, .charaId = 4}, 'd'},
      {"every force starts with the hero's", kAsIs, {.choice = 3, .everyForce = 1}, 'H'},
      {"every force, by ID",
       kAsIs,
       {.choice = 3, .everyForce = 1, .filterId = 1, .charaId = 5},
       'e'},
      {"appearance does not matter",
       [](cTargetWorld& w) { w.b().type.conditions.resize(1); },
       {.choice = 3},
       'b'},
      {"the dead are skipped", [](cTargetWorld& w) { w.b().dead = 1; }, {.choice = 3}, 'c'},
  });
}

// a summoned b, then d, then e; a target link of the hero's sits among them.
void Family(cTargetWorld& w) {
  // The order of these calls is the order of age. The hero's link is added last with role 0, a
  // target slot, so taking simply the last back link would give the hero instead of e.
  cTargetWorld::Adopt(w.a(), w.b());
  cTargetWorld::Adopt(w.a(), w.d());
  cTargetWorld::Adopt(w.a(), w.e());
  w.a().backLinks.push_back({w.hero().id, 0});
  // Only a's side of this link is set, which is enough for choice 4.
  w.a().parent = w.hero().id;
}

TEST(TargetChoice, ParentAndChildren) {
  const auto familyThen = [](std::function<void(cTargetWorld&)> more) {
    return [more](cTargetWorld& w) {
      Family(w);
      more(w);
    };
  };
  // Choice 5 ignores the force and gives e of force 2, though the default force is 1. Choice 6
  // applies it and goes back from e to d, then to b when d is dead or the ID asks for 2.
  Check({
      {"the parent", Family, {.choice = 4}, 'H'},
      {"no parent", kAsIs, {.choice = 4}, '-'},
      {"the newest child", Family, {.choice = 5}, 'e'},
      {"no children", kAsIs, {.choice = 5}, '-'},
      {"the newest child of force 1", Family, {.choice = 6}, 'd'},
      {"the newest child of any force", Family, {.choice = 6, .everyForce = 1}, 'e'},
      {"the newest child passing the filter",
       Family,
       {.choice = 6, .filterId = 1, .charaId = 2},
       'b'},
      {"a dead child is passed over",
       familyThen([](cTargetWorld& w) { w.d().dead = 1; }),
       {.choice = 6},
       'b'},
      {"no child of force 2 but e",
       familyThen([](cTargetWorld& w) { w.e().dead = 1; }),
       {.choice = 6, .force = 2},
       '-'},
  });
}

TEST(TargetChoice, FixedChoices) {
  const auto slots = [](cTargetWorld& w) {
    w.a().targetSlots[2] = w.d().id;
    w.a().targetSlots[0] = w.b().id;
  };
  // The copied slot is the choice minus 7: 9 reads slot 2 and finds d, while 10 reads slot 3,
  // which was never filled.
  Check({
      {"the hero", kAsIs, {.choice = 0}, 'H'},
      {"self", kAsIs, {.choice = 1}, 'a'},
      {"a copy of target 3", slots, {.choice = 9}, 'd'},
      {"a copy of target 1", slots, {.choice = 7}, 'b'},
      {"a copy of an empty target 4", slots, {.choice = 10}, '-'},
      {"an unknown choice", kAsIs, {.choice = 11}, '-'},
  });
  cTargetWorld w;
  // One parameter short. Read as they stand, the zeros would mean choice 0, the hero, so getting
  // nobody shows that the list is refused for its length.
  const std::vector<std::int32_t> shortParams(15, 0);
  EXPECT_EQ(ChooseTargetFor(shortParams, w.a(), w.world), kNoId);
}

// The command in play: its choice lands in the slot, and when nothing is
// found parameter 15 decides whether the slot is cleared.
TEST(TargetChoice, TheCommandStoresItsChoice) {
  for (const std::int32_t whenNone : {0, 1}) {
    SCOPED_TRACE(whenNone);
    const cTargetParams hero{.slot = 1, .choice = 0};
    // No character has ID 99, so this command finds nobody.
    const cTargetParams nobody{
        .slot = 2, .choice = 3, .filterId = 1, .charaId = 99, .whenNone = whenNone};
    const cFlow flow = test::FlowOf(0)
                           .Then(kCmdSetTarget, hero.Array())
                           .Then(kCmdSetTarget, nobody.Array())
                           .Then(kCmdWait, {}, 100);
    test::cStageLegend legend;
    legend.charas = {{'H', test::HeroType()}, {'c', test::CharaType({.flows = {flow}})}};
    test::cStageGame game(test::StageFromMap({"H.c", "###"}, legend));
    cStageWorld world(game.project);
    ASSERT_TRUE(world.SetStage(1));
    cChara& self = *world.FindChara(world.Charas().At(world.Charas().First()).id);
    // Filled beforehand so that clearing and keeping the slot give different results.
    self.targetSlots[2] = world.Hero().id;
    const cKeyState keys;
    for (int f = 0; f < 3; ++f)
      world.Frame(keys);
    EXPECT_EQ(self.targetSlots[1], world.Hero().id);
    const auto& links = world.Hero().backLinks;
    // The chosen character holds a back link whose role is the slot number, here 1, and it must be
    // there exactly once.
    EXPECT_EQ(std::count(links.begin(), links.end(), cCharaLink{self.id, 1}), 1);
    EXPECT_EQ(self.targetSlots[2], whenNone == 1 ? world.Hero().id : kNoId);
  }
}

// A slot beyond the four is a bad access: reported, and nothing is stored.
TEST(TargetChoice, ASlotOutsideTheFourIsReported) {
  // The hero can be found at any time, so the slot number is the only thing wrong with this
  // command.
  const cTargetParams beyond{.slot = 4, .choice = 0};
  const cFlow flow = test::FlowOf(0).Then(kCmdSetTarget, beyond.Array()).Then(kCmdWait, {}, 100);
  test::cStageLegend legend;
  legend.charas = {{'H', test::HeroType()}, {'c', test::CharaType({.flows = {flow}})}};
  test::cStageGame game(test::StageFromMap({"H.c", "###"}, legend));
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(1));
  // Has to exist before the frame that runs the command, so that it collects the report.
  test::cExpectAccessFaults faults;
  world.Frame(cKeyState{});
  ASSERT_EQ(faults.Reports().size(), 1u);
  EXPECT_NE(faults.Reports()[0].find("V[4]"), std::string::npos) << faults.Reports()[0];
  const cChara& self = world.Charas().At(world.Charas().First());
  // Slot 0 is checked too: unlike the variable tables, a bad slot number does not fall back to the
  // first entry.
  for (const std::int32_t slot : self.targetSlots)
    EXPECT_EQ(slot, kNoId);
}

}  // namespace
}  // namespace vex
