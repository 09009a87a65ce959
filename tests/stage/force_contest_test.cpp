// The contest between forces in the world: shots against shots, shots and
// swords against characters, bodies against bodies, and what makes an
// attack miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/project.h"
#include "flow/formations.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/flow_builder.h"
#include "support/project_files.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

constexpr int kHitByShotTrigger = 7;
constexpr int kAttackHitTrigger = 20;

// A flow of `trigger` that starts and then waits: whether it ran shows in its state.
cFlow Marker(int trigger) {
  return test::FlowOf(trigger).Then(kCmdWait, {}, 9999);
}

// Fires each shot in turn, `gap` tenths of a second apart.
cFlow Fires(std::vector<cEdShot> shots, int command = kCmdShot, std::int16_t gap = 1) {
  test::cFlowBuilder builder = test::FlowOf(0);
  for (std::size_t i = 0; i < shots.size(); ++i)
    builder.Then(command).Then(kCmdWait, {}, i + 1 < shots.size() ? gap : std::int16_t{9999});
  cFlow flow = builder;
  for (std::size_t i = 0; i < shots.size(); ++i)
    *flow.commands[2 * i].shot = shots[i];
  return flow;
}

cEdShot Forward(int speed, int power = 0) {
  cEdShot shot;
  shot.ownerForce = 1;
  shot.speed = static_cast<std::int16_t>(speed);
  shot.power = power;
  return shot;
}

cCharaData Shooter(std::vector<cFlow> flows, std::int8_t force = 1, bool right = true) {
  cCharaData c = test::CharaType({.force = force, .flows = std::move(flows)});
  c.initialDirection = right ? 1 : 0;
  return c;
}

cCharaData Target(std::int32_t hp, std::vector<cFlow> flows = {}) {
  return test::CharaType({.force = 2, .maxHP = hp, .flows = std::move(flows)});
}

// Everyone meets others with its whole cell (a little more for bodies).
cStageData Arena(std::vector<std::string> rows, const test::cStageLegend& legend, int level = 1) {
  rows.push_back(std::string(rows[0].size(), '#'));
  cStageData stage = test::StageFromMap(rows, legend);
  stage.charaBoxAW = stage.heroBoxAW = 34;
  stage.charaBoxAH = stage.heroBoxAH = 32;
  stage.heroBoxCW = stage.heroBoxCH = 32;
  stage.judgeLevel = level;
  stage.NormalizeSettings();
  return stage;
}

struct cArena {
  test::cStageGame game;
  cStageWorld world{game.project};

  explicit cArena(const cStageData& stage, const cSystemData& system = test::MakeSystemData())
      : game(stage, system) {}
  void Start() { ASSERT_TRUE(world.SetStage(1)); }
  void Play(int frames) {
    const cKeyState keys;
    for (int f = 0; f < frames; ++f)
      world.Frame(keys);
  }
  std::vector<const cShot*> Live(std::int32_t force) const {
    std::vector<const cShot*> live;
    const cShotList& shots = world.Shots();
    for (const std::int32_t node : shots.ForceList(force))
      if (!shots.Removed(node)) live.push_back(&shots.At(node));
    return live;
  }
  // The placed character at `index` in placement order (the hero excluded).
  const cChara* Chara(int index) const {
    std::int32_t node = world.Charas().First();
    for (int i = 0; i < index && node != cCharaList::kEnd; ++i)
      node = world.Charas().Next(node);
    if (node == cCharaList::kEnd) return nullptr;
    return world.FindChara(world.Charas().At(node).id);
  }
  bool Heard(int sound) const {
    const std::span<const int> s = world.SoundRequests();
    return std::find(s.begin(), s.end(), sound) != s.end();
  }
};

TEST(ForceContest, CancellableShotsBreakByStrength) {
  struct cCase {
    int aCancel, aStrength, bCancel, bStrength;
    bool aSurvives, bSurvives;
  };
  const cCase cases[] = {
      {1, 3, 1, 3, false, false},                             // equals break together
      {1, 3, 1, 5, false, true},                              // the weaker breaks
      {1, 5, 1, 3, true, false},  {1, 9, 0, 0, false, true},  // only the cancellable one breaks
      {0, 0, 0, 0, true, true},  // neither: they fly through each other
  };
  for (const cCase& c : cases) {
    cEdShot a = Forward(60);
    a.cancellable = static_cast<std::int8_t>(c.aCancel);
    a.vanishValue = static_cast<std::int8_t>(c.aStrength);
    cEdShot b = a;
    b.cancellable = static_cast<std::int8_t>(c.bCancel);
    b.vanishValue = static_cast<std::int8_t>(c.bStrength);
    test::cStageLegend legend;
    legend.charas = {{'H', test::HeroType()},
                     {'a', Shooter({Fires({a})}, 1, true)},
                     {'b', Shooter({Fires({b})}, 2, false)}};
    // The meeting comes in the 25th frame; with the default stage ranges no
    // character can be hit.
    cArena w(test::StageFromMap({"H.a..........b......", "####################"}, legend));
    w.Start();
    w.Play(24);
    ASSERT_EQ(w.Live(1).size(), 1u);
    ASSERT_EQ(w.Live(2).size(), 1u);
    w.Play(6);
    EXPECT_EQ(w.Live(1).size(), c.aSurvives ? 1u : 0u) << c.aStrength << " " << c.bStrength;
    EXPECT_EQ(w.Live(2).size(), c.bSurvives ? 1u : 0u) << c.aStrength << " " << c.bStrength;
  }
}

TEST(ForceContest, ASwordHitsOncePerSwingAndStays) {
  cSwordType type;
  cSwordFrame frame;
  frame.hitW = frame.hitH = 32;
  frame.duration = 5;  // thirty frames
  type.frames = {frame};
  cEdShot sword = Forward(0, 1);
  test::cStageLegend legend;
  // The second swing comes six frames after the first is over.
  legend.charas = {{'H', test::HeroType()},
                   {'a', Shooter({Fires({sword, sword}, kCmdSword, 6)})},
                   {'b', Target(5)}};
  cArena w(Arena({"H.ab."}, legend));
  w.game.project.databases.swordTypes[0] = type;
  w.Start();
  w.Play(5);
  ASSERT_EQ(w.Live(1).size(), 1u);
  EXPECT_EQ(w.Chara(1)->hp, 4);
  EXPECT_TRUE(w.Heard(kSoundHit));
  w.Play(20);
  EXPECT_EQ(w.Chara(1)->hp, 4);
  ASSERT_EQ(w.Live(1).size(), 1u);
  EXPECT_EQ(w.Live(1)[0]->kind, kSwordKind);
  w.Play(15);
  EXPECT_EQ(w.Chara(1)->hp, 3);
}

TEST(ForceContest, HarmlessShotsOnlyTriggerWhenTheProjectSaysSo) {
  for (const bool onlyTrigger : {false, true}) {
    cEdShot shot = Forward(40);
    shot.creditOwner = 1;
    shot.attackNumber = 3;
    cFlow credit = Marker(kAttackHitTrigger);
    credit.flowId = 3;
    test::cStageLegend legend;
    legend.charas = {{'H', test::HeroType()},
                     {'a', Shooter({Fires({shot}), credit})},
                     {'b', Target(5, {Marker(kHitByShotTrigger)})}};
    cSystemData system = test::MakeSystemData();
    system.sysFlag763b = onlyTrigger ? 1 : 0;
    cArena w(Arena({"H.a...b......"}, legend), system);
    w.Start();
    w.Play(40);  // the shot met the target in frame 21
    EXPECT_TRUE(w.Chara(1)->flowRunner.States()[0].running) << onlyTrigger;
    EXPECT_TRUE(w.Chara(0)->flowRunner.States()[1].running) << onlyTrigger;
    EXPECT_EQ(w.Chara(1)->hp, 5);
    EXPECT_EQ(w.Chara(1)->damageTimer, 0);
    // Without the switch it stops there like any shot and is heard.
    EXPECT_EQ(w.Live(1).size(), onlyTrigger ? 1u : 0u);
    EXPECT_EQ(w.Heard(kSoundHit), !onlyTrigger);
  }
}

TEST(ForceContest, InvincibilityAndPiercingLetShotsThrough) {
  struct cCase {
    int invincibleFrames;
    bool pierce;
    int hp;         // the target's, after both shots
    size_t flying;  // shots still in flight past it
  };
  const cCase cases[] = {
      {0, false, 3, 0},   // each shot hits and stops
      {60, false, 4, 1},  // the second one meets an invincible target and flies on
      {0, true, 3, 2},    // both hit and fly on
  };
  for (const cCase& c : cases) {
    cEdShot shot = Forward(40, 1);
    shot.pierceChara = c.pierce ? 1 : 0;
    test::cStageLegend legend;
    legend.charas = {
        {'H', test::HeroType()}, {'a', Shooter({Fires({shot, shot})})}, {'b', Target(5)}};
    cStageData stage = Arena({"H.a...b........"}, legend);
    stage.contestParam[3] = c.invincibleFrames;
    cArena w(stage);
    w.Start();
    w.Play(50);
    EXPECT_EQ(w.Chara(1)->hp, c.hp) << c.invincibleFrames << c.pierce;
    EXPECT_EQ(w.Live(1).size(), c.flying) << c.invincibleFrames << c.pierce;
  }
}

TEST(ForceContest, TheSameBodyHurtsAgainOnlyWhenItsImmunityHasRunOut) {
  for (const int level : {1, 10}) {
    test::cStageLegend legend;
    legend.charas = {{'H', test::HeroType()},
                     {'e', test::CharaType({.force = 1, .maxHP = 9, .bodyPower = 1})}};
    cStageData stage = Arena({"He..."}, legend, level);
    stage.contestParam[0] = 30;  // the hero's immunity to one attacker, frames
    cArena w(stage);
    w.Start();
    w.Play(1);
    EXPECT_EQ(w.world.HeroHP(), 2) << level;
    EXPECT_TRUE(w.Heard(kSoundHit));
    w.Play(29);
    EXPECT_EQ(w.world.HeroHP(), 2) << level;
    w.Play(1);
    EXPECT_EQ(w.world.HeroHP(), 1) << level;
    // The hero has no body power: the other side only felt the touch.
    EXPECT_EQ(w.Chara(0)->hp, 9);
  }
}

TEST(ForceContest, TheOnScreenSettingLeavesOffScreenCharactersOutOfTheContest) {
  for (const bool onScreenOnly : {false, true}) {
    test::cStageLegend legend;
    legend.charas = {
        {'H', test::HeroType()}, {'a', Shooter({Fires({Forward(60, 1)})})}, {'b', Target(5)}};
    // The screen ends at 960; the target stands at 1120.
    cStageData stage = Arena({"H.a......................b...."}, legend);
    stage.contestOnScreenOnly = onScreenOnly ? 1 : 0;
    cArena w(stage);
    w.Start();
    w.Play(130);
    EXPECT_EQ(w.Chara(1)->hp, onScreenOnly ? 5 : 4);
    EXPECT_EQ(w.Live(1).size(), onScreenOnly ? 1u : 0u);
  }
}

TEST(ForceContest, AKillingShotRunsTheDeathRule) {
  cEdShot shot = Forward(40, 5);
  test::cStageLegend legend;
  cCharaData target = Target(1);
  target.score = 10;
  legend.charas = {{'H', test::HeroType()}, {'a', Shooter({Fires({shot})})}, {'b', target}};
  cArena w(Arena({"H.a...b...."}, legend));
  w.Start();
  w.Play(30);
  EXPECT_EQ(w.world.LiveCharaCount(), 1);
  EXPECT_EQ(w.world.StageScore(), 10);
  EXPECT_TRUE(w.Heard(kSoundCharaDeath));
  EXPECT_TRUE(w.Live(1).empty());
}

TEST(ForceContest, AShotThatKillsTheHeroEndsTheSubSteps) {
  cEdShot shot = Forward(40, 10);
  test::cStageLegend legend;
  legend.charas = {{'H', test::HeroType()}, {'a', Shooter({Fires({shot})}, 1, false)}};
  cArena w(Arena({"H....a"}, legend));
  w.Start();
  w.Play(30);
  EXPECT_TRUE(w.world.HeroDead());
  EXPECT_TRUE(w.Heard(kSoundHeroDeath));
}

// Two runs from one seed stay the same frame by frame, shots, spreads,
// homing, hits and deaths included.
TEST(ForceContest, ShotsReplayExactlyFromTheSameSeed) {
  for (const int level : {1, 10}) {
    cEdShot spray = Forward(50, 1);
    spray.formation = kFormationFan;
    spray.count = 3;
    spray.formationArgs[0] = 20;
    spray.spreadAngle = 15;
    spray.clonesPerShot = 1;
    spray.lifeLimited = 1;
    spray.lifeTime = 20;
    spray.impact = 2;
    cEdShot homing = Forward(40, 1);
    homing.movementKind = kHomeNearest;
    homing.moveArgs = {0, 999, 2};
    homing.accelerating = 1;
    homing.accel = 3;
    homing.cancellable = 1;
    cEdShot wave = Forward(30, 0);
    wave.movementKind = kWave;
    wave.moveArgs = {3, 6, 0};
    wave.ownerForce = 0;
    wave.force = 2;
    cFlow looping =
        test::FlowOf(0).Then(kCmdShot).Then(kCmdWait, {}, 3).Then(kCmdShot).Then(kCmdWait, {}, 2);
    *looping.commands[0].shot = spray;
    *looping.commands[2].shot = homing;
    cCharaData hero = test::HeroType();
    hero.maxHP = 999999;
    test::cStageLegend legend;
    legend.charas = {{'H', hero},
                     {'a', Shooter({looping}, 1, false)},
                     {'b', Shooter({Fires({wave, wave, wave})}, 2, true)},
                     {'t', Target(40)}};
    const std::vector<std::string> rows = {"...........t........", "H..b.....t.....a....",
                                           ".......t............"};
    cStageData stage = Arena(rows, legend, level);
    stage.contestParam = {2, 3, 2, 3};
    std::vector<std::uint64_t> hashes[2];
    int mostShots = 0;
    for (int run = 0; run < 2; ++run) {
      cArena w(stage);
      w.Start();
      const cKeyState keys;
      for (int f = 0; f < 300; ++f) {
        w.world.Frame(keys);
        hashes[run].push_back(w.world.StateHash());
        mostShots = std::max(mostShots, w.world.Shots().LiveCount());
      }
    }
    EXPECT_GT(mostShots, 6) << level;
    ASSERT_EQ(hashes[0].size(), hashes[1].size());
    for (std::size_t f = 0; f < hashes[0].size(); ++f)
      ASSERT_EQ(hashes[0][f], hashes[1][f]) << "level " << level << " frame " << f;
  }
}

}  // namespace
}  // namespace vex
