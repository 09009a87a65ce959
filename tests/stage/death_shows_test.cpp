// What play shows of hits and deaths: the damage numbers of attackers, the
// death effects of the killed, and the miss that waits for the hero's death.
#include <gtest/gtest.h>

#include <vector>

#include "data/project.h"
#include "flow/command_numbers.h"
#include "graphics/chara_effects.h"
#include "input/key_state.h"
#include "stage/screen_rect.h"
#include "stage/stage_world.h"
#include "support/flow_builder.h"
#include "support/project_files.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// Entry 1 of the character effects: `kind` for `tenths`, its value moving.
void AddCharaEffect(cDatabases& db, std::int32_t kind, std::int32_t tenths) {
  std::vector<cEffectDef>& list = db.charaEffects;
  list.resize(1);
  cEffectDef def;
  def.kind = kind;
  def.params = {tenths, 0, 10, 0, 0};
  list.push_back(def);
}

// Entry 1 of the effects: 8 x 12 digit cells, shown for a second.
void AddNumberEffect(cDatabases& db) {
  std::vector<cEffectEntry>& list = db.effects;
  list.resize(1);
  cEffectEntry e;
  e.effectValue1 = 8;
  e.effectValue2 = 12;
  e.file = "digits.bmp";
  cEffectFrame frame;
  frame.duration = 10;
  e.frames = {frame};
  list.push_back(e);
}

struct cWorldRig {
  test::cStageGame game;
  cStageWorld world{game.project};
  cWorldRig(const cStageData& stage, const cDatabases& db)
      : game(stage, test::MakeSystemData(), db) {}
  FrameEnd Frame() { return world.Frame(cKeyState{}); }
};

TEST(DeathShows, TheMissWaitsForTheHerosDeathEffectAndOneSecondMore) {
  struct cCase {
    std::int32_t tenths;  // 0: no death effect
    std::int32_t mode;
    std::int32_t frameRate;
    int framesToMiss;  // after the frame of the death
  } cases[] = {
      {0, kEffectNormal, 60, 59},
      {0, kEffectNormal, 30, 29},
      // The effect's 30 frames, then the second.
      {5, kEffectNormal, 60, 89},
      {5, kEffectNormal, 40, 69},
      // There, a frame at the turn, and back.
      {5, kEffectBackAndForth, 60, 120},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.tenths << " tenths, mode " << c.mode << ", rate " << c.frameRate);
    cStageData stage = test::StageFromMap({"..H..", "#####"});
    stage.frameRate = c.frameRate;
    cDatabases db = test::MakeDatabases();
    AddCharaEffect(db, kCharaBlink, c.tenths);
    cWorldRig rig(stage, db);
    ASSERT_TRUE(rig.world.SetStage(1));
    cChara& hero = *rig.world.FindChara(rig.world.Hero().id);
    hero.type.charaEffectB = c.tenths > 0 ? 1 : 0;
    hero.type.charaEffectBOpt = static_cast<std::int8_t>(c.mode);
    rig.world.SetStageEndRequest(2);
    ASSERT_EQ(rig.Frame(), FrameEnd::Played);
    ASSERT_TRUE(rig.world.HeroDead());
    EXPECT_EQ(rig.world.Shows().DeathShowing(hero.id), c.tenths > 0);
    int frames = 1;
    while (rig.Frame() != FrameEnd::Miss && frames < 400)
      ++frames;
    EXPECT_EQ(frames, c.framesToMiss);
    EXPECT_FALSE(rig.world.Shows().DeathShowing(hero.id));
  }
}

TEST(DeathShows, AKilledCharacterLeavesItsDeathWhereItDied) {
  test::cStageLegend legend;
  cCharaData enemy = test::EnemyType();
  enemy.charaEffectB = 1;
  enemy.pictureNo = 2;
  enemy.layer = 5;
  enemy.initialDirection = 0;
  legend.charas['E'] = enemy;
  legend.charas['e'] = test::EnemyType();  // no death effect: gone at once
  cDatabases db = test::MakeDatabases();
  AddCharaEffect(db, kCharaBlink, 2);
  cWorldRig rig(test::StageFromMap({"..H..E.e.", "#########"}, legend), db);
  ASSERT_TRUE(rig.world.SetStage(1));
  const cCharaList& charas = rig.world.Charas();
  cChara& first = *rig.world.FindChara(charas.At(charas.First()).id);
  cChara& second = *rig.world.FindChara(charas.At(charas.Next(charas.First())).id);
  const std::int32_t id = first.id;
  const cScreenRect rect = ScreenRectOf(first, rig.world);
  first.hp = second.hp = 0;
  rig.world.EnableHpCheck();
  ASSERT_EQ(rig.Frame(), FrameEnd::Played);
  EXPECT_EQ(rig.world.LiveCharaCount(), 0);
  const std::vector<cDeathShow>& deaths = rig.world.Shows().Records().deaths;
  ASSERT_EQ(deaths.size(), 1u);
  const cDeathShow& d = deaths[0];
  EXPECT_EQ(d.chara, id);
  EXPECT_EQ(d.layer, 5);
  EXPECT_EQ(d.pictureNo, 2);
  EXPECT_EQ(d.direction, 0);
  EXPECT_EQ(d.x - static_cast<std::int32_t>(rig.world.ScrollX()), rect.left);
  EXPECT_EQ(d.y - static_cast<std::int32_t>(rig.world.ScrollY()), rect.top);
  EXPECT_EQ(d.width, 32);
  // 12 frames of blinking from the frame of the death, then it is over.
  const std::uint64_t hashWithDeath = rig.world.StateHash();
  for (int frame = 2; frame <= 12; ++frame) {
    rig.Frame();
    EXPECT_EQ(rig.world.Shows().Records().deaths.size(), 1u) << "frame " << frame;
  }
  rig.Frame();
  EXPECT_TRUE(rig.world.Shows().Records().deaths.empty());
  EXPECT_NE(rig.world.StateHash(), hashWithDeath);
}

// The hero and the placed characters start the effects their records name
// for their creation, once or over and over.
TEST(DeathShows, CharactersStartTheirCreationEffects) {
  struct cCase {
    std::int16_t entry;
    std::int8_t repeat;
    bool runningAfterItsTime;
  } cases[] = {{1, 0, false}, {1, 1, true}, {0, 1, false}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entry << " repeat " << int{c.repeat});
    test::cStageLegend legend;
    cCharaData enemy = test::EnemyType();
    enemy.flyMode = 2;
    legend.charas['H'] = test::FlyingHeroType();
    legend.charas['E'] = enemy;
    for (char k : {'H', 'E'}) {
      legend.charas[k].charaEffectA = c.entry;
      legend.charas[k].charaEffectAOpt1 = kEffectNormal;
      legend.charas[k].charaEffectAOpt2 = c.repeat;
    }
    cDatabases db = test::MakeDatabases();
    AddCharaEffect(db, kCharaBlink, 2);
    cWorldRig rig(test::StageFromMap({"H.E", "..."}, legend), db);
    ASSERT_TRUE(rig.world.SetStage(1));
    const std::int32_t ids[] = {rig.world.Hero().id,
                                rig.world.Charas().At(rig.world.Charas().First()).id};
    for (const std::int32_t id : ids) {
      const cEffectProgress* e = rig.world.Shows().CharaEffect(id);
      ASSERT_EQ(e != nullptr, c.entry > 0) << "chara " << id;
      if (e) {
        EXPECT_EQ(e->Entry(), c.entry);
      }
    }
    for (int f = 0; f < 20; ++f)
      rig.Frame();
    for (const std::int32_t id : ids)
      EXPECT_EQ(rig.world.Shows().CharaEffect(id) != nullptr, c.runningAfterItsTime)
          << "chara " << id;
  }
}

// Fires one shot of `power` to the right at once.
cCharaData Shooter(std::int32_t power, std::int16_t damageShow) {
  cEdShot shot;
  shot.ownerForce = 1;
  shot.speed = 40;
  shot.power = power;
  shot.effectNo = damageShow;
  cFlow flow = test::FlowOf(0).Then(kCmdShot).Then(kCmdWait, {}, 9999);
  *flow.commands[0].shot = shot;
  cCharaData c = test::CharaType({.force = 1, .flows = {flow}});
  c.initialDirection = 1;
  return c;
}

TEST(DeathShows, AnAttackerWithADamageNumberShowsWhatTheVictimLost) {
  struct cCase {
    std::int32_t power, defence;
    std::int8_t invincible;
    std::int16_t damageShow;
    std::int32_t shown;  // -1: no number
    std::int32_t width;
  } cases[] = {
      {25, 3, 0, 1, 22, 16},   {5, 0, 0, 1, 5, 8},
      {150, 0, 0, 1, 150, 24},  // the last hit: the number still shows
      {2, 5, 0, 1, 0, 8},       // the defence takes it all
      {25, 0, 1, 1, -1, 0},     // invincible: nothing taken, nothing shown
      {25, 0, 0, 0, -1, 0},     // the attacker shows no numbers
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "power " << c.power << " defence " << c.defence);
    test::cStageLegend legend;
    legend.charas['a'] = Shooter(c.power, c.damageShow);
    cCharaData target = test::CharaType({.force = 2, .maxHP = 100});
    target.defence = c.defence;
    target.invincible = c.invincible;
    legend.charas['b'] = target;
    cDatabases db = test::MakeDatabases();
    AddNumberEffect(db);
    cStageData stage = test::StageFromMap({"H.a...b....", "###########"}, legend);
    // The target meets shots with its whole cell.
    stage.charaBoxAW = 34;
    stage.charaBoxAH = 32;
    stage.NormalizeSettings();
    cWorldRig rig(stage, db);
    ASSERT_TRUE(rig.world.SetStage(1));
    const cCharaList& charas = rig.world.Charas();
    const cScreenRect victim = ScreenRectOf(charas.At(charas.Next(charas.First())), rig.world);
    std::vector<cShowEffect> shown;
    for (int frame = 0; frame < 40 && shown.empty(); ++frame) {
      rig.Frame();
      shown = rig.world.Shows().Records().effects;
    }
    if (c.shown < 0) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(charas.At(charas.Next(charas.First())).hp, c.invincible ? 100 : 75);
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].number, c.shown);
    EXPECT_EQ(shown[0].width, c.width);
    EXPECT_EQ(shown[0].height, 12);
    // Centred on the victim's picture where it was hit.
    const std::int32_t sx = static_cast<std::int32_t>(rig.world.ScrollX());
    EXPECT_EQ(shown[0].x - sx + c.width / 2, victim.CentreX());
  }
}

}  // namespace
}  // namespace vex
