// Shots and swords in the world: how they fly, how long, what ends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/project.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/flow_builder.h"
#include "support/project_files.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// 'c' stands three blocks right of the hero, facing left; its first flow
// runs once.
const std::vector<std::string> kField = {
    "..............................",
    "H..c..........................",
    "##############################",
};
// The shooter's cell, map dots.
constexpr double kShooterLeft = (3 + 10) * 32;
constexpr double kShooterTop = (1 + 10) * 32;

cFlow Once(int command, const cEdShot& shot) {
  cFlow flow = test::FlowOf(0).Then(command).Then(kCmdWait, {}, 9999);
  *flow.commands[0].shot = shot;
  return flow;
}

cStageData Field(const cFlow& flow, int level = 1, std::vector<std::string> rows = kField) {
  test::cStageLegend legend;
  legend.charas = {{'H', test::HeroType()}, {'c', test::CharaType({.flows = {flow}})}};
  cStageData stage = test::StageFromMap(rows, legend);
  stage.judgeLevel = level;
  stage.NormalizeSettings();
  return stage;
}

// A shot of the shooter's force flying right (its back) at `speed` tenths.
cEdShot RightShot(int speed) {
  cEdShot shot;
  shot.ownerForce = 1;
  shot.directionChoice = 1;
  shot.speed = static_cast<std::int16_t>(speed);
  return shot;
}

struct cShotWorld {
  test::cStageGame game;
  cStageWorld world{game.project};

  explicit cShotWorld(const cStageData& stage) : game(stage) {}
  void Start() { ASSERT_TRUE(world.SetStage(1)); }
  void Play(int frames) {
    const cKeyState keys;
    for (int f = 0; f < frames; ++f)
      world.Frame(keys);
  }
  std::vector<const cShot*> Live() const {
    std::vector<const cShot*> live;
    const cShotList& shots = world.Shots();
    for (std::int32_t n = shots.First(); n != cShotList::kEnd; n = shots.Next(n))
      if (!shots.Removed(n)) live.push_back(&shots.At(n));
    return live;
  }
  const cShot* Only() const {
    const std::vector<const cShot*> live = Live();
    return live.size() == 1 ? live[0] : nullptr;
  }
  cChara& Shooter() { return *world.FindChara(world.Charas().At(world.Charas().First()).id); }
};

TEST(Shots, AShotFliesItsRangeInAsManyFramesAtEveryLevel) {
  // Level 1 holds everything to 6 dots a frame.
  for (const int level : {2, 10}) {
    cEdShot shot = RightShot(80);  // 8 dots a frame
    shot.rangeLimited = 1;
    shot.range = 4;  // 64 dots less its own 16
    cShotWorld w(Field(Once(kCmdShot, shot), level));
    w.Start();
    w.Play(1);
    const cShot* s = w.Only();
    ASSERT_NE(s, nullptr) << level;
    const double start = kShooterLeft + 32;  // beside the shooter's right edge
    EXPECT_NEAR(s->left, start + 8, 1e-9) << level;
    EXPECT_EQ(s->top, kShooterTop + 16 - 8);
    EXPECT_EQ(s->direction, 1);
    EXPECT_EQ(s->force, 1);
    w.Play(5);
    ASSERT_NE(w.Only(), nullptr) << level;
    EXPECT_NEAR(w.Only()->left, start + 48, 1e-9) << level;
    w.Play(1);
    EXPECT_TRUE(w.Live().empty()) << level;
  }
}

TEST(Shots, ALifeTimeEndsAShotStandingStill) {
  for (const int level : {1, 10}) {
    cEdShot shot = RightShot(0);
    shot.lifeLimited = 1;
    shot.lifeTime = 2;  // twelve frames
    cShotWorld w(Field(Once(kCmdShot, shot), level));
    w.Start();
    w.Play(12);
    ASSERT_NE(w.Only(), nullptr) << level;
    EXPECT_EQ(w.Only()->left, kShooterLeft + 32);
    w.Play(1);
    EXPECT_TRUE(w.Live().empty()) << level;
  }
}

TEST(Shots, BlocksStopShotsUnlessTheyPassThrough) {
  std::vector<std::string> rows = kField;
  rows[1][8] = '#';  // a wall whose left edge is at 576
  for (const bool pass : {false, true}) {
    cEdShot shot = RightShot(40);
    shot.passBlocks = pass ? 1 : 0;
    cShotWorld w(Field(Once(kCmdShot, shot), 1, rows));
    w.Start();
    w.Play(28);  // right edge at 575
    ASSERT_NE(w.Only(), nullptr) << pass;
    w.Play(1);
    EXPECT_EQ(w.Only() != nullptr, pass);
  }
}

TEST(Shots, MarginsAndTheMapsEdgeRemoveShotsOffScreen) {
  // The screen shows 320..960; the map ends at 1600.
  for (const bool margin : {true, false}) {
    cStageData stage = Field(Once(kCmdShot, RightShot(40)));
    stage.enemyShotMargin.rightOn = margin ? 1 : 0;
    cShotWorld w(stage);
    w.Start();
    w.Play(127);
    ASSERT_NE(w.Only(), nullptr);
    w.Play(1);  // left at 960: off the screen
    EXPECT_EQ(w.Only() == nullptr, margin);
    if (margin) continue;
    w.Play(155);  // left at 1580
    ASSERT_NE(w.Only(), nullptr);
    w.Play(1);  // its right edge touches the map's
    EXPECT_EQ(w.Only(), nullptr);
  }
}

TEST(Shots, OnlyAFallingShotFeelsGravity) {
  for (const bool falls : {false, true}) {
    cEdShot shot = RightShot(40);
    shot.movementKind = falls ? kFall : kMoveStraight;
    cShotWorld w(Field(Once(kCmdShot, shot)));
    w.Start();
    w.Play(4);
    ASSERT_NE(w.Only(), nullptr);
    // Gravity 0.5 a frame squared, from the first sub-step of its flight.
    EXPECT_EQ(w.Only()->top, kShooterTop + 8 + (falls ? 0.5 * (1 + 2 + 3 + 4) : 0)) << falls;
    EXPECT_EQ(w.Only()->left, kShooterLeft + 32 + 16);
  }
}

TEST(Shots, AnAimedShotTurnsTowardTheHero) {
  cEdShot shot = RightShot(40);
  shot.movementKind = kAimHero;
  cShotWorld w(Field(Once(kCmdShot, shot)));
  w.Start();
  w.Play(2);
  ASSERT_NE(w.Only(), nullptr);
  // The hero stands level with it, to the left.
  EXPECT_NEAR(w.Only()->left, kShooterLeft + 32 - 8, 1e-9);
  EXPECT_EQ(w.Only()->top, kShooterTop + 8);
  EXPECT_EQ(w.Only()->direction, 0);
}

TEST(Shots, ShotsTakeTheObjectIdsCharactersUse) {
  cEdShot shot = RightShot(40);
  shot.count = 2;  // a column of two beside the shooter
  cShotWorld w(Field(Once(kCmdShot, shot)));
  w.Start();
  const std::int32_t next = w.world.Charas().IdCounter();
  w.Play(1);
  const std::vector<const cShot*> live = w.Live();
  ASSERT_EQ(live.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(live[i]->id, next + static_cast<std::int32_t>(i));
    EXPECT_EQ(live[i]->owner, w.Shooter().id);
    EXPECT_EQ(live[i]->top, kShooterTop + 16 * static_cast<double>(i));
  }
  EXPECT_EQ(w.world.Charas().IdCounter(), next + 2);
  EXPECT_EQ(w.world.Shots().ForceList(1).size(), 2u);
}

TEST(Shots, TheCommandsSoundPlaysAtItsFirstTick) {
  cShotWorld w(Field(Once(kCmdShot, RightShot(40))));
  // Sound 3 of the database, placed after the sixteen system sounds.
  for (cCharaData& c : w.game.project.stage.charas)
    if (c.isNpc) c.flows[0].commands[0].sound = 3;
  w.Start();
  w.Play(1);
  ASSERT_EQ(w.world.SoundRequests().size(), 1u);
  EXPECT_EQ(w.world.SoundRequests()[0], 19);
  w.world.ClearSoundRequests();
  w.Play(5);
  EXPECT_TRUE(w.world.SoundRequests().empty());
}

cSwordType TwoFrameSword() {
  cSwordType type;
  cSwordFrame front;  // in front, 20 x 10, six frames
  front.hitW = 20;
  front.hitH = 10;
  front.duration = 1;
  cSwordFrame above = front;  // above, 8 x 6, pushed 3 dots on
  above.placement = 2;
  above.hitW = 8;
  above.hitH = 6;
  above.offsetX = 3;
  type.frames = {front, above};
  return type;
}

TEST(Shots, ASwordFollowsItsFramesBesideItsOwner) {
  for (const int level : {1, 10}) {
    cEdShot sword;
    sword.ownerForce = 1;
    cShotWorld w(Field(Once(kCmdSword, sword), level));
    w.game.project.databases.swordTypes[0] = TwoFrameSword();
    w.Start();
    w.Play(6);
    const cShot* s = w.Only();
    ASSERT_NE(s, nullptr) << level;
    EXPECT_EQ(s->kind, kSwordKind);
    // In front of the left-facing owner, centred on it.
    EXPECT_EQ(s->left, kShooterLeft - 20);
    EXPECT_EQ(s->top, kShooterTop + 16 - 5);
    EXPECT_EQ(s->width, 20);
    w.Play(1);
    ASSERT_NE(w.Only(), nullptr) << level;
    EXPECT_EQ(w.Only()->left, kShooterLeft + 16 - 4 + 3);
    EXPECT_EQ(w.Only()->top, kShooterTop - 6);
    EXPECT_EQ(w.Only()->height, 6);
    w.Play(5);
    EXPECT_NE(w.Only(), nullptr) << level;
    w.Play(1);
    EXPECT_TRUE(w.Live().empty()) << level;
  }
}

// The contest reads each shot's range from beside the node: it must follow
// every move and every change of a sword's frame.
TEST(Shots, TheRangeKeptBesideEachShotFollowsItsMoves) {
  cEdShot falling = RightShot(40);
  falling.movementKind = kFall;
  cEdShot sword;
  sword.ownerForce = 1;
  for (const bool isSword : {false, true}) {
    cShotWorld w(Field(Once(isSword ? kCmdSword : kCmdShot, isSword ? sword : falling), 3));
    w.game.project.databases.swordTypes[0] = TwoFrameSword();
    w.Start();
    int checked = 0;
    for (int f = 0; f < 12; ++f) {
      w.Play(1);
      const cShotList& shots = w.world.Shots();
      for (std::int32_t n = shots.First(); n != cShotList::kEnd; n = shots.Next(n)) {
        if (shots.Removed(n)) continue;
        const cHitRange kept = shots.RangeOf(n), now = shots.At(n).Range();
        EXPECT_EQ(kept.left, now.left) << isSword << " frame " << f;
        EXPECT_EQ(kept.top, now.top) << isSword << " frame " << f;
        EXPECT_EQ(kept.right, now.right) << isSword << " frame " << f;
        EXPECT_EQ(kept.bottom, now.bottom) << isSword << " frame " << f;
        ++checked;
      }
    }
    EXPECT_GE(checked, 4) << isSword;
  }
}

TEST(Shots, ASwordEndsWithItsOwnerAndNeedsFrames) {
  cEdShot sword;
  sword.ownerForce = 1;
  {
    cShotWorld w(Field(Once(kCmdSword, sword)));
    w.Start();
    w.Play(1);  // sword type 0 has no frames
    EXPECT_TRUE(w.Live().empty());
  }
  cShotWorld w(Field(Once(kCmdSword, sword)));
  w.game.project.databases.swordTypes[0] = TwoFrameSword();
  w.Start();
  w.Play(1);
  ASSERT_NE(w.Only(), nullptr);
  w.Shooter().lifeTime = 0;  // leaves the world in the next sub-step
  w.Play(1);
  EXPECT_TRUE(w.Live().empty());
}

TEST(Shots, AShotForgetsAnOwnerThatLeftTheWorld) {
  cShotWorld w(Field(Once(kCmdShot, RightShot(10))));
  w.Start();
  w.Play(1);
  ASSERT_NE(w.Only(), nullptr);
  w.Shooter().lifeTime = 0;
  w.Play(1);
  ASSERT_NE(w.Only(), nullptr);
  EXPECT_EQ(w.Only()->owner, kNoId);
}

}  // namespace
}  // namespace vex
