// The status commands in play: statuses, variables and system values change,
// states switch, characters vanish, the hero's flows change, and programs read
// and write the world through its host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game_progress.h"
#include "data/project.h"
#include "flow/status_host.h"
#include "flow/status_math.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/access_fault_sink.h"
#include "support/flow_builder.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// The parameters of "ステータスの操作".
struct cChange {
  // Left at their defaults these fields set character variable 0 of the character running the flow
  // to the constant 0. With destKind 0, status 0 picks the character variable varNumber and
  // another status number picks that status. With destKind 1 the target is a common variable for
  // varKind 0 and a stage variable for varKind 1.
  std::int32_t destKind = 0, varKind = 0, varNumber = 0, object = 0, status = 0, op = kOpSet;
  // operandKind chooses the source: 0 the constant, 1 a random number between the two bounds in
  // either order, 2 a status of operandObject, 3 another variable. The fields of the sources not
  // chosen have no effect on the result.
  std::int32_t operandKind = 0, constant = 0, randomMin = 0, randomMax = 0;
  std::int32_t operandVarKind = 0, operandVarNumber = 0, operandObject = 0, operandStatus = 0;
  // percent 1 reads the constant as a percentage of the variable's own value. For HP, gaugeMode
  // does this instead: 1 takes the percentage of the maximum, 2 of the current HP.
  std::int32_t percent = 0, gaugeMode = 0, gauge = 0, unlessInvincible = 0;

  // Implicit on purpose, so a cChange can stand where the flow builder takes a parameter list.
  operator std::vector<std::int32_t>() const {
    // The position in this list is what the command reads, so the order must not change.
    // ArrangeChangesOnlyTheCharactersOwnFlows relies on randomMin and randomMax being parameters 8
    // and 9.
    return {destKind,      varKind,       varNumber, object,    status,         op,
            operandKind,   constant,      randomMin, randomMax, operandVarKind, operandVarNumber,
            operandObject, operandStatus, percent,   gaugeMode, gauge,          unlessInvincible};
  }
};

// Serves both as status and as operandStatus, since the two share one numbering.
constexpr std::int32_t kHp = 1;
// With this object the status number means a system value instead: 1 is the horizontal scroll
// speed, 3 the score and 4 the lives.
constexpr std::int32_t kSystem = 5;

// The flow ends in a long wait, so an always-flow runs its commands once.
cFlow Once(test::cFlowBuilder flow) {
  // The wait counts tenths of a second, 6 frames each, so 1000 lasts 6000 frames, far beyond the
  // longest run here. The builder comes in by value, so the caller's own chain does not grow.
  return flow.Then(kCmdWait, {}, 1000);
}

// A world of the hero running `heroFlow` and the characters of `row`.
struct cRig {
  // The world works on this game's project and writes back to it, so the game must outlive the
  // world. Members are destroyed in reverse order, which is why it is declared first.
  std::unique_ptr<test::cStageGame> game;
  std::unique_ptr<cStageWorld> world;

  // `sky`: empty rows above the characters' row.
  cRig(const cCharaData& hero, const std::string& row = "H....",
       std::map<char, cCharaData> others = {}, std::int32_t lives = 3, int sky = 0) {
    test::cStageLegend legend;
    legend.charas = std::move(others);
    // Set after the others are moved in, so the hero given wins over an 'H' among them.
    legend.charas['H'] = hero;
    std::vector<std::string> rows(static_cast<std::size_t>(sky), std::string(row.size(), '.'));
    rows.push_back(row);
    // A solid floor as wide as the row, so the characters have something to stand on.
    rows.push_back(std::string(row.size(), '#'));
    game = std::make_unique<test::cStageGame>(test::StageFromMap(rows, legend));
    world = std::make_unique<cStageWorld>(game->project);
    // A constructor cannot use the ASSERT macros, which return from the function; a failed set-up
    // is recorded and the rest still runs.
    EXPECT_TRUE(world->SetStage(1));
    world->SetLivesLeft(lives);
  }
  void Frames(int n) {
    const cKeyState keys;
    for (int f = 0; f < n; ++f)
      world->Frame(keys);
  }
  // Counts from 0 in list order, which for a fresh stage is the row from left to right without the
  // hero. Nothing checks for the end of the list, so k must be below the number of characters.
  // Once characters leave, the same k can mean another one; keep the id to follow one over frames.
  const cChara& Npc(int k) const {
    std::int32_t node = world->Charas().First();
    while (k-- > 0)
      node = world->Charas().Next(node);
    return world->Charas().At(node);
  }
};

// The hero starts with its HP at maxHP, so the expected HP values below count down from this
// number.
cCharaData HeroWith(const cFlow& flow, std::int32_t maxHP = 999) {
  cCharaData hero = test::HeroType();
  hero.maxHP = maxHP;
  hero.flows = {flow};
  return hero;
}

TEST(StageWorldStatus, HpTimesTwoStopsAtMaximumAndShowsTheGaugeOnlyWhenAsked) {
  for (const std::int32_t gauge : {0, 1}) {
    SCOPED_TRACE(gauge);
    cRig rig(HeroWith(
        Once(test::FlowOf(0)
                 .Then(kCmdChangeStatus, cChange{.status = kHp, .constant = 600})
                 .Then(kCmdChangeStatus,
                       cChange{.status = kHp, .op = kOpMultiply, .constant = 2, .gauge = gauge}))));
    rig.Frames(4);
    // 600 x 2 = 1200, held at the maximum of 999.
    EXPECT_EQ(rig.world->Hero().hp, 999);
    // The first command leaves gauge at 0 in both rounds, so a visible gauge can come only from
    // the multiplication.
    EXPECT_EQ(rig.world->Hero().hpGaugeFrames > 0, gauge == 1);
  }
}

TEST(StageWorldStatus, HpByPercentagesOfMaximumAndCurrent) {
  // The two modes give different results here: 50 % of the current 20 adds 10, while 50 % of the
  // maximum would add 100 and end at 120.
  cRig rig(HeroWith(
      Once(test::FlowOf(0)
               .Then(kCmdChangeStatus, cChange{.status = kHp, .constant = 10, .gaugeMode = 1})
               .Then(kCmdChangeStatus,
                     cChange{.status = kHp, .op = kOpAdd, .constant = 50, .gaugeMode = 2})),
      200));
  rig.Frames(4);
  // 10 % of 200, then half of that added.
  EXPECT_EQ(rig.world->Hero().hp, 30);
}

TEST(StageWorldStatus, AnInvincibleCharacterIsSparedOnlyWhenTheCommandSaysSo) {
  for (const std::int32_t spare : {0, 1}) {
    SCOPED_TRACE(spare);
    cCharaData hero = HeroWith(Once(test::FlowOf(0).Then(
        kCmdChangeStatus,
        cChange{.status = kHp, .op = kOpSubtract, .constant = 4, .unlessInvincible = spare})));
    // Being invincible does not by itself block the command; only unlessInvincible makes it look
    // at this. Without it the hero goes from 999 to 995.
    hero.invincible = 1;
    cRig rig(hero);
    rig.Frames(2);
    EXPECT_EQ(rig.world->Hero().hp, spare ? 999 : 995);
  }
}

TEST(StageWorldStatus, SystemValuesClampAndUnlimitedLivesStay) {
  const cFlow flow =
      Once(test::FlowOf(0)
               .Then(kCmdChangeStatus, cChange{.object = kSystem, .status = 3, .constant = 500})
               .Then(kCmdChangeStatus,
                     cChange{.object = kSystem, .status = 3, .op = kOpPercent, .constant = 51})
               .Then(kCmdChangeStatus,
                     cChange{.object = kSystem, .status = 4, .op = kOpAdd, .constant = 200})
               // stage variable 1 = the lives
               .Then(kCmdChangeStatus, cChange{.destKind = 1,
                                               .varKind = 1,
                                               .varNumber = 1,
                                               .operandKind = 2,
                                               .operandObject = kSystem,
                                               .operandStatus = 4}));
  cRig limited(HeroWith(flow));
  limited.Frames(6);
  // kOpPercent keeps that percentage of the value: 500 x 51 / 100 = 255.
  EXPECT_EQ(limited.world->StageScore(), 255);
  // 3 + 200 = 203, held at 99. The stage variable below reads the lives after the clamp, as its
  // command comes later in the flow.
  EXPECT_EQ(limited.world->LivesLeft(), 99);
  EXPECT_EQ(limited.game->project.progress.livesLeft, 99);
  EXPECT_EQ(limited.world->StageVariable(1), 99);

  // The same flow again: adding 200 to unlimited lives must neither turn them into a number nor
  // clamp them to 99.
  cRig unlimited(HeroWith(flow), "H....", {}, kInfiniteLives);
  unlimited.Frames(6);
  EXPECT_EQ(unlimited.world->LivesLeft(), kInfiniteLives);
  EXPECT_EQ(unlimited.world->StageVariable(1), 100);  // as unlimited lives read
}

TEST(StageWorldStatus, VariablesTakeConstantsRandomsStatusesAndOtherVariables) {
  const cFlow flow = Once(
      test::FlowOf(0)
          // stage 1 = 200, then + 50 % of itself
          .Then(kCmdChangeStatus,
                cChange{.destKind = 1, .varKind = 1, .varNumber = 1, .constant = 200})
          .Then(kCmdChangeStatus, cChange{.destKind = 1,
                                          .varKind = 1,
                                          .varNumber = 1,
                                          .op = kOpAdd,
                                          .constant = 50,
                                          .percent = 1})
          // stage 2 = a random number from 10 down to 5
          .Then(kCmdChangeStatus, cChange{.destKind = 1,
                                          .varKind = 1,
                                          .varNumber = 2,
                                          .operandKind = 1,
                                          .randomMin = 10,
                                          .randomMax = 5})
          // common 3 = stage 1
          .Then(kCmdChangeStatus, cChange{.destKind = 1,
                                          .varNumber = 3,
                                          .operandKind = 3,
                                          .operandVarKind = 1,
                                          .operandVarNumber = 1})
          // character variable 4 of self = its own maxHP
          .Then(kCmdChangeStatus, cChange{.varNumber = 4, .operandKind = 2, .operandStatus = 3})
          // stage 5 = 9, then = HP of the empty target slot 1: left alone
          .Then(kCmdChangeStatus,
                cChange{.destKind = 1, .varKind = 1, .varNumber = 5, .constant = 9})
          .Then(kCmdChangeStatus, cChange{.destKind = 1,
                                          .varKind = 1,
                                          .varNumber = 5,
                                          .operandKind = 2,
                                          .operandObject = 1,
                                          .operandStatus = kHp})
          // a variable of an unknown kind: nothing
          .Then(kCmdChangeStatus,
                cChange{.destKind = 1, .varKind = 2, .varNumber = 5, .constant = 1}));
  // A maximum of 321 matches no other number in the flow, so finding it in character variable 4
  // proves where it came from.
  cRig rig(HeroWith(flow, 321));
  rig.Frames(10);
  const cStageWorld& w = *rig.world;
  // 200 + 50 % of 200 = 300. Common variable 3 copies it afterwards and so has to show 300 too,
  // not 200.
  EXPECT_EQ(w.StageVariable(1), 300);
  EXPECT_GE(w.StageVariable(2), 5);
  EXPECT_LE(w.StageVariable(2), 10);
  EXPECT_EQ(w.CommonVariable(3), 300);
  EXPECT_EQ(w.Hero().charVars[4], 321);
  // An empty target slot gives no operand, so the command is dropped rather than storing 0. The
  // last command uses number 5 as well: if its unknown kind fell back to the stage table, this
  // would be 1.
  EXPECT_EQ(w.StageVariable(5), 9);
}

TEST(StageWorldStatus, VariableNumbersOutsideTheirTablesAreReported) {
  const cFlow flow = Once(
      test::FlowOf(0)
          .Then(kCmdChangeStatus, cChange{.varNumber = 12, .constant = 4})  // character variable
          .Then(kCmdChangeStatus,
                cChange{.destKind = 1, .varKind = 1, .varNumber = 1000, .constant = 6}));
  // Has to exist before the frames run, since it gathers the reports they raise.
  test::cExpectAccessFaults faults;
  cRig rig(HeroWith(flow));
  rig.Frames(3);
  // Even a plain set reads the old value first, so two variables with one read and one write each
  // make 4 reports.
  EXPECT_EQ(faults.Reports().size(), 4u);  // each variable is read, then written
  // Variable 0 stands in.
  EXPECT_EQ(rig.world->Hero().charVars[0], 4);
  EXPECT_EQ(rig.world->StageVariable(0), 6);
}

TEST(StageWorldStatus, CharacterStatusesClampAndKeepWhatDerivesFromThem) {
  const cFlow flow =
      Once(test::FlowOf(0)
               .Then(kCmdChangeStatus, cChange{.status = 13, .constant = 500})  // 止まりやすさ
               .Then(kCmdChangeStatus, cChange{.status = 10, .constant = -50})  // 体当たりの衝撃
               .Then(kCmdChangeStatus, cChange{.status = 3, .constant = 40})    // maxHP below HP
               .Then(kCmdChangeStatus, cChange{.status = 8, .constant = 12}));  // 視界範囲
  // The other character runs the same flow, so differences between the two come from being the
  // hero or not.
  cRig rig(HeroWith(flow), "H.c..", {{'c', test::CharaType({.flows = {flow}})}});
  rig.Frames(6);
  const cHero& hero = rig.world->Hero();
  EXPECT_EQ(hero.type.stopEase, 200);
  // The type holds the setting and the character a working value derived from it; changing the
  // first must also work out the second again.
  EXPECT_GT(hero.stopEase, 0.0);
  EXPECT_EQ(hero.type.bodyImpact, -20);
  EXPECT_EQ(hero.type.maxHP, 40);
  // HP starts at the hero's maximum of 999 and is pulled down with it, so HP never stays above
  // maxHP.
  EXPECT_EQ(hero.hp, 40);
  EXPECT_EQ(hero.type.sight, 12);
  // Only the hero has a sight.
  EXPECT_EQ(rig.Npc(0).type.sight, 0);
  EXPECT_EQ(rig.Npc(0).type.stopEase, 200);
}

TEST(StageWorldStatus, AnotherCharactersHpAtZeroKillsIt) {
  // The enemy targets the hero and takes all its HP.
  std::vector<std::int32_t> byId(16, 0);
  byId[1] = 0;  // the first character of force 0
  // The order matters: object 1 is the first target slot, which is empty until kCmdSetTarget fills
  // it. The second command then sets HP to the default constant 0.
  const cFlow enemy = Once(test::FlowOf(0)
                               .Then(kCmdSetTarget, byId)
                               .Then(kCmdChangeStatus, cChange{.object = 1, .status = kHp}));
  cRig rig(test::HeroType(), "H.c..", {{'c', test::CharaType({.flows = {enemy}})}});
  rig.Frames(10);
  EXPECT_TRUE(rig.world->HeroDead());
}

TEST(StageWorldStatus, StatesSwitchForTheRightObjects) {
  const cFlow flow = Once(test::FlowOf(0)
                              .Then(kCmdChangeStatus2, {0, 3, 2, 0, 0})    // 飛行
                              .Then(kCmdChangeStatus2, {0, 1, 1, 0, 0})    // 透明
                              .Then(kCmdChangeStatus2, {0, 4, 2, 0, 0})    // 無敵
                              .Then(kCmdChangeStatus2, {5, 0, 1, 0, 0})    // auto-scroll
                              .Then(kCmdChangeStatus2, {1, 4, 1, 0, 0})    // empty slot
                              .Then(kCmdChangeStatus2, {0, 5, 2, 0, 0}));  // 巨大化
  // Room above for the grown hero; the other character passes through blocks.
  cRig rig(HeroWith(flow), "H..c..", {{'c', test::CharaType({.flyMode = 1, .flows = {flow}})}}, 3,
           2);
  rig.Frames(10);
  // Stops the test here if the character is gone, because Npc(0) would otherwise step past the end
  // of the list.
  ASSERT_EQ(rig.world->LiveCharaCount(), 1);
  const cHero& hero = rig.world->Hero();
  EXPECT_EQ(hero.type.flyMode, 2);
  EXPECT_EQ(hero.flying, 1);
  EXPECT_EQ(hero.type.transparent, 1);
  // Still 2, so the command for the empty slot, which asks for 1, did not fall back to the
  // character itself.
  EXPECT_EQ(hero.type.invincible, 2);
  EXPECT_EQ(hero.type.sizeFactor, 2);
  // The size factor must reach the live width as well as the type.
  EXPECT_EQ(hero.width, 2 * hero.baseWidth);
  EXPECT_TRUE(rig.world->AutoScrollOn(0));
  EXPECT_FALSE(rig.world->AutoScrollOn(1));
  // A placed character does not fly by flows.
  EXPECT_EQ(rig.Npc(0).type.flyMode, 1);
  EXPECT_EQ(rig.Npc(0).type.sizeFactor, 2);
  EXPECT_EQ(rig.Npc(0).type.invincible, 2);
}

TEST(StageWorldStatus, AVanishedCharacterLeavesWithoutDying) {
  cCharaData vanisher =
      test::CharaType({.flows = {Once(test::FlowOf(0).Then(kCmdChangeStatus2, {0, 0, 1, 0, 0}))}});
  // A score of 100 lets the stage score tell a kill from a plain exit.
  vanisher.score = 100;
  cRig rig(test::HeroType(), "H.c..", {{'c', vanisher}});
  rig.Frames(3);
  EXPECT_EQ(rig.world->LiveCharaCount(), 0);
  EXPECT_EQ(rig.world->StageScore(), 0);
}

TEST(StageWorldStatus, VanishTakesTheCharactersOfOneForce) {
  cCharaData other = test::CharaType({.force = 2});
  const cFlow flow = Once(test::FlowOf(0).Then(kCmdVanish, {0, 1, 1}));
  // One character of force 1 and two of force 2: only a leaves, so 3 become 2.
  cRig rig(HeroWith(flow), "Hab.b", {{'a', test::CharaType({.force = 1})}, {'b', other}});
  ASSERT_EQ(rig.world->LiveCharaCount(), 3);
  rig.Frames(3);
  EXPECT_EQ(rig.world->LiveCharaCount(), 2);
  EXPECT_FALSE(rig.world->HeroDead());
  // The hero's own force takes the hero too.
  cRig self(HeroWith(Once(test::FlowOf(0).Then(kCmdVanish, {0, 0, 1}))));
  self.Frames(3);
  EXPECT_TRUE(self.world->HeroDead());
}

// A character that fires one shot standing still, then runs "消滅" `vanish`
// (if any) two tenths of a second later.
cCharaData Shooter(std::int8_t force, std::vector<std::int32_t> vanish = {}) {
  // The wait of 2 is about 12 frames. The tests below look after 3 frames, when the shots are out,
  // and again after 23, when the vanish has run.
  test::cFlowBuilder flow = test::FlowOf(0).Then(kCmdShot).Then(kCmdWait, {}, 2);
  if (!vanish.empty()) flow.Then(kCmdVanish, std::move(vanish));
  cFlow made = Once(flow);
  made.commands[0].shot->ownerForce = 1;
  return test::CharaType({.force = force, .flows = {made}});
}

// Removed shots can still be in the list, so they are skipped. The owners come in list order,
// which the comparisons below depend on.
std::vector<std::int32_t> ShotOwners(const cStageWorld& world) {
  std::vector<std::int32_t> owners;
  const cShotList& shots = world.Shots();
  for (std::int32_t n = shots.First(); n != cShotList::kEnd; n = shots.Next(n))
    if (!shots.Removed(n)) owners.push_back(shots.At(n).owner);
  return owners;
}

TEST(StageWorldStatus, VanishTakesTheShotsOfOneForce) {
  cRig rig(test::HeroType(), "Hab..", {{'a', Shooter(1, {kVanishShots, 1, 1})}, {'b', Shooter(2)}});
  // Taken before any frame runs, while the list order still matches the row.
  const std::int32_t b = rig.Npc(1).id;
  rig.Frames(3);
  ASSERT_EQ(ShotOwners(*rig.world).size(), 2u);
  rig.Frames(20);
  EXPECT_EQ(ShotOwners(*rig.world), std::vector<std::int32_t>{b});
}

TEST(StageWorldStatus, VanishTakesTheDescendantsAndTheShotsAsAsked) {
  struct cCase {
    std::int32_t what;
    bool ownShotsStay, childStays;
  };
  // For the parent's shot, the child's presence and the shots of its line, each command takes a
  // different mix, so no two of the four cases can be confused.
  for (const cCase& c :
       {cCase{kVanishOwnShots, false, true}, cCase{kVanishDescendants, true, false},
        cCase{kVanishDescendantsAndAllShots, false, false},
        cCase{kVanishDescendantsAndTheirShots, true, false}}) {
    SCOPED_TRACE(c.what);
    // a is the parent of b, whose child is d; c is no kin.
    cRig rig(test::HeroType(), "Hpcbd",
             {{'p', Shooter(1, {c.what, 0, 0})},
              {'c', Shooter(1)},
              {'b', Shooter(1)},
              {'d', Shooter(1)}});
    const std::int32_t parent = rig.Npc(0).id, other = rig.Npc(1).id;
    const std::int32_t child = rig.Npc(2).id, grandchild = rig.Npc(3).id;
    // Characters placed by the map have no kin, so the family is tied by hand before the first
    // frame.
    rig.world->FindChara(child)->parent = parent;
    rig.world->FindChara(grandchild)->parent = child;
    rig.Frames(3);
    ASSERT_EQ(ShotOwners(*rig.world).size(), 4u);
    rig.Frames(20);
    // The expected owners are built in the order of the row: p, c, b, d. The shot of c is in each
    // case, as it is neither the parent's own nor a descendant's.
    std::vector<std::int32_t> owners{other};
    if (c.ownShotsStay) owners.insert(owners.begin(), parent);
    if (c.what == kVanishOwnShots) {
      owners.push_back(child);
      owners.push_back(grandchild);
    }
    // Shots outlive the descendants that fired them, and forget them.
    if (c.what == kVanishDescendants) owners.insert(owners.end(), 2, kNoId);
    // For kVanishDescendants this is parent, other and twice kNoId: four shots remain, but two
    // have lost their owner.
    EXPECT_EQ(ShotOwners(*rig.world), owners);
    EXPECT_EQ(rig.world->FindChara(child) != nullptr, c.childStays);
    EXPECT_EQ(rig.world->FindChara(grandchild) != nullptr, c.childStays);
    EXPECT_NE(rig.world->FindChara(other), nullptr);
  }
}

// A "フローの変更" command of an item.
cFlowCommand FlowChange(std::int32_t op, std::int32_t id, std::vector<cFlow> flows) {
  cFlowCommand c;
  c.itemCatalog = kItemCatalog;
  c.command = kItemCmdChangeFlows;
  // op 0 adds the flows, 1 replaces those with this id and 2 deletes them. For 1 and 2 the id 0
  // means all flows; adding does not use it.
  c.params = {op, id};
  c.flows = std::move(flows);
  return c;
}

// The flow leaves a 1 in its own stage variable when it runs, so the variables show afterwards
// which flows ran.
cFlow Marked(std::int8_t id, std::int32_t variable) {
  cFlow f = Once(test::FlowOf(0).Then(
      kCmdChangeStatus,
      cChange{.destKind = 1, .varKind = 1, .varNumber = variable, .constant = 1}));
  f.flowId = id;
  return f;
}

std::vector<std::int32_t> Ids(const cStageWorld& world) {
  std::vector<std::int32_t> ids;
  for (const cFlow& f : world.Hero().type.flows)
    ids.push_back(f.flowId);
  return ids;
}

TEST(StageWorldStatus, ItemsAddReplaceAndDeleteTheHerosFlows) {
  cCharaData hero = test::HeroType();
  hero.flows = {Marked(5, 1), Marked(6, 2), Marked(5, 3)};
  cRig rig(hero);
  cStatusHost& host = *rig.world->StatusHost();

  // Both flows with id 5 go, and the new pair takes the place of the first one: 5, 6, 5 becomes 9,
  // 8, 6.
  host.ChangeHeroFlows(FlowChange(1, 5, {Marked(9, 4), Marked(8, 5)}));
  EXPECT_EQ(Ids(*rig.world), (std::vector<std::int32_t>{9, 8, 6}));
  // The runner keeps one state per flow, so its list has to change together with the flows.
  ASSERT_EQ(rig.world->Hero().flowRunner.States().size(), 3u);
  host.ChangeHeroFlows(FlowChange(0, 0, {Marked(7, 6)}));
  EXPECT_EQ(Ids(*rig.world), (std::vector<std::int32_t>{9, 8, 6, 7}));
  host.ChangeHeroFlows(FlowChange(2, 8, {}));
  EXPECT_EQ(Ids(*rig.world), (std::vector<std::int32_t>{9, 6, 7}));
  // Nothing to replace: the flows go at the end.
  host.ChangeHeroFlows(FlowChange(1, 42, {Marked(4, 7)}));
  EXPECT_EQ(Ids(*rig.world), (std::vector<std::int32_t>{9, 6, 7, 4}));

  // The first frame comes only after the changes. Variables 1 and 3 belong to the replaced flows
  // and 5 to the deleted flow 8, so they stay 0.
  rig.Frames(3);
  // The flows put in run; the replaced and deleted ones never did.
  for (const std::int32_t v : {2, 4, 6, 7})
    EXPECT_EQ(rig.world->StageVariable(v), 1) << v;
  for (const std::int32_t v : {1, 3, 5})
    EXPECT_EQ(rig.world->StageVariable(v), 0) << v;

  host.ChangeHeroFlows(FlowChange(1, 0, {Marked(3, 8)}));
  EXPECT_EQ(Ids(*rig.world), (std::vector<std::int32_t>{3}));
  host.ChangeHeroFlows(FlowChange(2, 0, {}));
  EXPECT_TRUE(rig.world->Hero().type.flows.empty());
  EXPECT_TRUE(rig.world->Hero().flowRunner.States().empty());
}

// Each character arranges its own copy of the flows: the change builds up
// from run to run of the flow and never reaches another character of the
// same type.
TEST(StageWorldStatus, ArrangeChangesOnlyTheCharactersOwnFlows) {
  // Both random bounds grow by character variable 0; variable 1 draws
  // between them.
  const cFlow flow = test::FlowOf(0)
                         .Then(kCmdArrange, {kCmdChangeStatus, 0, kOpAdd, 2, 0})
                         .With(kCmdArrange, {kCmdChangeStatus, 1, kOpAdd, 2, 0})
                         .Then(kCmdChangeStatus, cChange{.varNumber = 1, .operandKind = 1})
                         .Then(kCmdWait, {}, 1);
  // Two characters of one type, which would show the change in both if they shared their flows.
  cRig rig(test::HeroType(), "Haa..", {{'a', test::CharaType({.flows = {flow}})}});
  cChara& first = *rig.world->FindChara(rig.Npc(0).id);
  // Only the first gets a step of 3; the second adds its own 0 and keeps its bounds at 0.
  first.charVars[0] = 3;
  rig.Frames(30);
  const cChara& second = rig.Npc(1);
  const auto& params = first.type.flows[0].commands[2].params;
  // Parameters 8 and 9 of command 2 are the random bounds. Each run adds 3 to both, so after two
  // runs they are 6 and 6.
  EXPECT_GE(params[8], 6);  // at least two runs
  EXPECT_EQ(params[8] % 3, 0);
  EXPECT_EQ(params[9], params[8]);
  // With equal bounds the draw has a single possible result, so a random operand can be checked
  // exactly.
  EXPECT_EQ(first.charVars[1], params[8]);
  EXPECT_EQ(second.type.flows[0].commands[2].params[8], 0);
  EXPECT_EQ(second.charVars[1], 0);
  // The palette keeps the type as the author made it.
  for (const cCharaData& type : rig.game->project.stage.charaPalette)
    for (const cFlow& f : type.flows)
      EXPECT_EQ(f.commands[2].params[8], 0);
}

// The flow runs each program once, in order.
cFlow Code(const std::vector<std::string>& programs) {
  test::cFlowBuilder flow = test::FlowOf(0);
  for (std::size_t k = 0; k < programs.size(); ++k)
    flow.Then(kCmdRunCode);
  // The closing wait goes on the end, so program k is still command k when the texts are filled
  // in.
  cFlow made = Once(flow);
  for (std::size_t k = 0; k < programs.size(); ++k)
    made.commands[k].text = programs[k];
  return made;
}

TEST(StageWorldStatus, ProgramsReadAndWriteTheWorld) {
  const std::vector<std::string> programs = {"my.hp = my.hp - 3 + sys.life", "sys.score = 40",
                                             "my.stop = 300", "S7 = my.mhp"};
  // The first program depends on 10 HP and 1 life: 10 - 3 + 1 = 8.
  cRig rig(HeroWith(Code(programs), 10), "H....", {}, 1);
  cRig again(HeroWith(Code(programs), 10), "H....", {}, 1);
  // Writes a variable back to itself, so it runs code without changing the world and gives a hash
  // to differ from.
  cRig idle(HeroWith(Code({"S7 = S7"}), 10), "H....", {}, 1);
  for (cRig* r : {&rig, &again, &idle})
    r->Frames(5);
  const cHero& hero = rig.world->Hero();
  EXPECT_EQ(hero.hp, 8);
  EXPECT_EQ(rig.world->StageScore(), 40);
  EXPECT_EQ(hero.type.stopEase, 200);
  const double n = rig.world->Judge().subSteps;
  // my.stop = 300 is clamped to 200, and the working value is a hundredth of that divided by the
  // square of the sub-steps per frame. Writing from a program has to update it just as the command
  // does.
  EXPECT_DOUBLE_EQ(hero.stopEase, 2.0 / (n * n));
  EXPECT_EQ(rig.world->StageVariable(7), 10);
  EXPECT_EQ(rig.world->StateHash(), again.world->StateHash());
  EXPECT_NE(rig.world->StateHash(), idle.world->StateHash());
}

TEST(StageWorldStatus, WhatTheHostChangesIsInTheStateHash) {
  cRig rig(test::HeroType());
  cCodeHost& host = *rig.world->CodeHost();
  const std::int32_t hero = host.Hero();
  ASSERT_EQ(hero, rig.world->Hero().id);
  std::uint64_t hash = rig.world->StateHash();
  // Compares with the hash of the previous call and then keeps the new one, so each check covers
  // only the writes since the last check.
  const auto changed = [&] {
    const std::uint64_t now = rig.world->StateHash();
    const bool differs = now != hash;
    hash = now;
    return differs;
  };
  host.SetStatus(hero, CodeStatus::kHp, 1);
  EXPECT_EQ(host.Status(hero, CodeStatus::kHp), 1);
  EXPECT_TRUE(changed());
  host.SetStatus(hero, CodeStatus::kVar1, 77);
  EXPECT_EQ(rig.world->Hero().charVars[1], 77);
  EXPECT_TRUE(changed());
  host.SetSystem(CodeSystem::kLives, 7);
  EXPECT_EQ(host.System(CodeSystem::kLives), 7);
  EXPECT_TRUE(changed());
  // A speed kept while the axis does not scroll by itself.
  host.SetSystem(CodeSystem::kScrollX, 30);
  EXPECT_EQ(host.System(CodeSystem::kScrollX), 30);
  EXPECT_TRUE(changed());
  EXPECT_EQ(host.Target(hero, 0), kNoCodeChara);
  EXPECT_EQ(host.Status(12345, CodeStatus::kHp), 0);  // no such character
}

TEST(StageWorldStatus, ScrollSpeedMovesAnAxisThatScrollsByItself) {
  const cFlow flow =
      Once(test::FlowOf(0)
               .Then(kCmdChangeStatus2, {5, 0, 1, 0, 0})
               .Then(kCmdChangeStatus, cChange{.object = kSystem, .status = 1, .constant = 900}));
  // The row is 60 cells long so that the view has room to scroll during the measured frames.
  cRig rig(HeroWith(flow), std::string(60, '.').replace(0, 1, "H"));
  // Lets both commands take effect before the position is noted, so the ten frames measured all
  // run at full speed.
  rig.Frames(4);
  // 900 is clamped to 480. The speed counts tenths of a dot per frame, so ten frames cover 10 x 48
  // = 480 dots, the same figure by coincidence.
  EXPECT_EQ(rig.world->Project().stage.autoScrollXSpeed, 480);
  const double before = rig.world->ScrollX();
  rig.Frames(10);
  // 48 dots a frame.
  EXPECT_NEAR(rig.world->ScrollX() - before, 480, 1e-6);
}

}  // namespace
}  // namespace vex
