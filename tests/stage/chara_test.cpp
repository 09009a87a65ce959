#include "stage/chara.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "data/stage_data.h"
#include "flow/movement.h"
#include "stage/hero.h"
#include "stage/npc.h"

namespace vex {
namespace {

// A 100 x 100-block stage whose bounds never get in a test's way, at the
// hit-judgement level `level`.
cMoveEnv OpenMap(std::int32_t level = 1, double gravity = 0) {
  cStageData stage;
  stage.width = 100;
  stage.height = 100;
  stage.judgeLevel = level;
  stage.gravity = gravity;
  cMoveEnv env;
  env.judge = cJudgeValues::FromStage(stage);
  env.bounds = cMapBounds::FromStage(stage);
  return env;
}

constexpr std::array<cBodyBox, 2> kBoxes{cBodyBox{16, 24, true}, cBodyBox{16, 16, false}};

// A character in the middle of the open map: no blocks, no bounds near.
cNpc Npc(const cMoveEnv& env, const cCharaData& type = cCharaData::EmptyEntry()) {
  cNpc npc;
  npc.SetUp(type, kBoxes, 50 * 32, 50 * 32, env.judge);
  return npc;
}

// The knock-back speed that carries 16 x |c| dots at N sub-steps a frame.
double KnockFor(double c, int n) {
  const double v = (std::sqrt(1 + 128.0 * n * std::fabs(c)) - 1) / (2.0 * n);
  return c < 0 ? -v : v;
}

struct cImpactCase {
  std::int32_t strength;
  std::int8_t resist;
  double effective;  // 0: the impact is ignored
};

TEST(Chara, ImpactResistanceAbsorbsAndTheStrengthIsCapped) {
  const cMoveEnv env = OpenMap();
  const std::vector<cImpactCase> cases = {
      {3, 5, 0}, {-3, 5, 0}, {30, 0, 20}, {-30, 0, -20}, {10, 4, 6}, {-10, 4, -6}, {25, 3, 20},
  };
  for (const cImpactCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strength << " against " << int{c.resist});
    cCharaData type = cCharaData::EmptyEntry();
    type.impactResist = c.resist;
    cNpc npc = Npc(env, type);
    npc.ApplyImpact(c.strength, 1, 0, 0, 1);
    EXPECT_DOUBLE_EQ(npc.knockX, KnockFor(c.effective, 1));
    EXPECT_EQ(npc.knockY, 0);
    EXPECT_EQ(npc.knocked, c.effective != 0 ? 1 : 0);
  }
}

TEST(Chara, TheImpactIsSplitOverTheAxesAndStopsOpposingMovement) {
  const cMoveEnv env = OpenMap(2);
  cNpc npc = Npc(env);
  npc.inertiaX = -1.5;
  npc.inertiaY = 0.5;
  npc.vy = 2;
  // 7 half blocks pushed along (3, -4): 3 to the right, 4 upward.
  npc.ApplyImpact(7, 3, -4, 0, 2);
  EXPECT_DOUBLE_EQ(npc.knockX, KnockFor(3, 2));
  EXPECT_DOUBLE_EQ(npc.knockY, KnockFor(-4, 2));
  EXPECT_EQ(npc.inertiaX, 0);
  EXPECT_EQ(npc.inertiaY, 0);
  EXPECT_EQ(npc.vy, 0);
  // Movement along the push is kept.
  cNpc along = Npc(env);
  along.inertiaX = 1.5;
  along.ApplyImpact(7, 3, -4, 0, 2);
  EXPECT_EQ(along.inertiaX, 1.5);
}

// An attacker that stands still has no direction to split: it pushes the way
// it faces instead of dividing by zero.
TEST(Chara, AMotionlessAttackerPushesTheWayItFaces) {
  const cMoveEnv env = OpenMap();
  for (const std::int32_t facing : {0, 1}) {
    cNpc npc = Npc(env);
    npc.ApplyImpact(5, 0, 0, facing, 1);
    EXPECT_DOUBLE_EQ(npc.knockX, KnockFor(facing == 1 ? 5 : -5, 1)) << "facing " << facing;
    EXPECT_EQ(npc.knockY, 0);
    EXPECT_FALSE(std::isnan(npc.knockX));
  }
}

struct cKnockCase {
  std::int32_t level;
  std::int32_t strength;
};

// The speed limit of each level leaves room for these strengths.
TEST(Chara, KnockBackCarriesSixteenDotsPerHalfBlockWhateverTheLevel) {
  const std::vector<cKnockCase> cases = {{1, 1}, {2, 1},  {3, 1},  {5, 1},  {10, 1},
                                         {4, 3}, {10, 8}, {11, 5}, {15, 5}, {19, 5}};
  for (const cKnockCase& c : cases) {
    const cMoveEnv env = OpenMap(c.level);
    const std::int32_t n = env.judge.subSteps;
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", strength " << c.strength);
    for (const double dir : {1.0, -1.0}) {
      cNpc npc = Npc(env);
      const double start = npc.left;
      npc.ApplyImpact(c.strength, dir, 0, 0, n);
      int steps = 0;
      while (npc.knockX != 0 && steps < 1000) {
        npc.vx = 0;
        npc.MoveX(env);
        npc.DecayKnockBack(n);
        ++steps;
      }
      EXPECT_NEAR((npc.left - start) * dir, 16.0 * c.strength, 0.5);
    }
  }
}

TEST(Chara, DamageIsReducedByDefenceAndClamped) {
  EXPECT_EQ(DamageAfterDefence(5, 2), 3);
  EXPECT_EQ(DamageAfterDefence(2, 5), 0);
  EXPECT_EQ(DamageAfterDefence(3, -4), 7);
  // No overflow on either side.
  EXPECT_EQ(DamageAfterDefence(std::numeric_limits<std::int32_t>::max(), -100), 999999);
  EXPECT_EQ(DamageAfterDefence(5, std::numeric_limits<std::int32_t>::max()), 0);
  EXPECT_EQ(DamageAfterDefence(std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min()),
            999999);
  // Healing passes untouched.
  EXPECT_EQ(DamageAfterDefence(-3, 10), -3);
}

TEST(Chara, HpChangesStayWithinTheGaugeAndInvincibilityBlocksDamage) {
  const cMoveEnv env = OpenMap();
  cCharaData type = cCharaData::EmptyEntry();
  type.maxHP = 10;
  type.defence = 2;
  cNpc npc = Npc(env, type);
  EXPECT_EQ(npc.hp, 10);

  EXPECT_FALSE(npc.ChangeHP(-DamageAfterDefence(6, npc.type.defence), false, true));
  EXPECT_EQ(npc.hp, 6);
  EXPECT_EQ(npc.hpGaugeFrames, 120);
  EXPECT_EQ(npc.hpGaugeFrom, 10);
  // Healing stops at the maximum.
  EXPECT_FALSE(npc.ChangeHP(100, false, false));
  EXPECT_EQ(npc.hp, 10);

  npc.type.invincible = 2;
  EXPECT_FALSE(npc.ChangeHP(-8, false, true));
  EXPECT_EQ(npc.hp, 10);
  npc.type.invincible = 1;
  EXPECT_FALSE(npc.ChangeHP(-8, false, true));
  EXPECT_EQ(npc.hp, 10);
  // A forced hit lands on an invincible character, and healing works on it.
  EXPECT_FALSE(npc.ChangeHP(-8, true, false));
  EXPECT_EQ(npc.hp, 2);
  EXPECT_FALSE(npc.ChangeHP(3, false, false));
  EXPECT_EQ(npc.hp, 5);
  // Death leaves HP at 0 however deep the blow, without overflow.
  EXPECT_TRUE(npc.ChangeHP(std::numeric_limits<std::int32_t>::min(), true, true));
  EXPECT_EQ(npc.hp, 0);
}

TEST(Chara, JumpSpeedReachesItsHeightAndSurvivesBadValues) {
  const double g = 0.5;
  for (const double h : {16.0, 64.0, 160.0}) {
    const double v0 = JumpSpeedForHeight(h, g);
    // Gravity, then the move: the order a sub-step runs them.
    double y = 0;
    double v = v0;
    double highest = 0;
    for (v += g; v < 0; v += g) {
      y += v;
      highest = std::min(highest, y);
    }
    EXPECT_NEAR(-highest, h, 0.5) << "height " << h;
  }
  // A negative height gives a real speed; no gravity, no apex to reach.
  EXPECT_FALSE(std::isnan(JumpSpeedForHeight(-2000, g)));
  EXPECT_EQ(JumpSpeedForHeight(64, 0), 0);
  EXPECT_EQ(JumpSpeedForHeight(64, -1), 0);
  EXPECT_EQ(SubStepsToApex(-5, 0, 3), 1);
}

TEST(Chara, InertiaDecaysByStopEaseAndSpeedsAreLimited) {
  const cMoveEnv env = OpenMap(2);
  cCharaData type = cCharaData::EmptyEntry();
  type.stopEase = 40;  // 0.4 dots per frame squared: 0.1 per sub-step at N = 2
  cNpc npc = Npc(env, type);
  EXPECT_DOUBLE_EQ(npc.stopEase, 0.1);
  npc.inertiaX = 0.25;
  const double start = npc.left;
  npc.MoveX(env);
  EXPECT_DOUBLE_EQ(npc.inertiaX, 0.15);
  npc.vx = 0;
  npc.MoveX(env);
  npc.vx = 0;
  npc.MoveX(env);
  // It stops at 0 rather than turning back.
  EXPECT_EQ(npc.inertiaX, 0);
  EXPECT_NEAR(npc.left - start, 0.15 + 0.05, 1e-9);
  // 6 dots a frame at most: 6 a sub-step with N = 2 (12 a frame at level 2).
  npc.vx = 100;
  const double before = npc.left;
  npc.MoveX(env);
  EXPECT_NEAR(npc.left - before, env.judge.maxSpeedPerStep, 1e-9);
}

TEST(Chara, GravityAndKnockBackOnTheVerticalAxis) {
  const cMoveEnv env = OpenMap(1, 0.5);
  cNpc walker = Npc(env);
  walker.ApplyGravity(env);
  EXPECT_EQ(walker.vy, 0.5);
  // An upward knock-back suspends gravity; it replaces last sub-step's share of vy.
  walker.ApplyImpact(1, 0, -1, 0, 1);
  EXPECT_EQ(walker.vy, 0);  // the fall opposed the push
  const double k = walker.knockY;
  walker.ApplyGravity(env);
  EXPECT_EQ(walker.vy, 0);
  walker.MoveY(env);
  EXPECT_DOUBLE_EQ(walker.vy, k);
  walker.DecayKnockBack(1);
  walker.MoveY(env);
  EXPECT_DOUBLE_EQ(walker.vy, k + 1);

  // Flying characters know no gravity.
  cCharaData flyer = cCharaData::EmptyEntry();
  flyer.flyMode = 1;
  cNpc bird = Npc(env, flyer);
  bird.ApplyGravity(env);
  EXPECT_EQ(bird.vy, 0);
  EXPECT_EQ(bird.flyBlockMode, 0);
}

TEST(Chara, SizeFactorScalesTheBoxFromItsBase) {
  const cMoveEnv env = OpenMap();
  cNpc npc = Npc(env);
  EXPECT_EQ(npc.width, 16);
  EXPECT_EQ(npc.left, 50 * 32 + 8);
  EXPECT_EQ(npc.top, 50 * 32 + 8);  // the walking box sits at the bottom of the cell
  npc.SetSizeFactor(3);
  EXPECT_EQ(npc.width, 48);
  EXPECT_EQ(npc.height, 72);
  EXPECT_EQ(npc.boxOffsetX[0], 24);
  EXPECT_EQ(npc.left, 50 * 32 + 8 - 2 * 8);
  EXPECT_EQ(npc.right, npc.left + 47);
  npc.SetSizeFactor(1);
  EXPECT_EQ(npc.width, 16);
  EXPECT_EQ(npc.left, 50 * 32 + 8);
}

TEST(Chara, TheHerosFlyingModeSwapsItsBoxInTheSameCell) {
  cMoveEnv env = OpenMap(3);
  cHero hero;
  cCharaData type = cCharaData::EmptyEntry();
  type.isNpc = 0;
  hero.SetUp(type, kBoxes, 40 * 32, 40 * 32, env.judge);
  EXPECT_EQ(hero.top, 40 * 32 + 8);
  hero.vx = 2;
  hero.inertiaX = 1;

  hero.SetFlying(2, true, env);
  EXPECT_TRUE(hero.flying);
  EXPECT_EQ(hero.flyBlockMode, 1);
  EXPECT_EQ(hero.squeezeGrace, 2);
  EXPECT_TRUE(hero.savedRectValid);
  EXPECT_EQ(hero.savedRect[1], 40 * 32 + 8);
  // The flying box is centred in the cell.
  EXPECT_EQ(hero.height, 16);
  EXPECT_EQ(hero.top, 40 * 32 + 8);
  EXPECT_EQ(hero.bottom, 40 * 32 + 23);
  EXPECT_EQ(hero.airborne, 1);
  EXPECT_EQ(hero.airCounter, 24);
  EXPECT_EQ(hero.inertiaX, 1);

  hero.squeezeGrace = 0;
  hero.SetFlying(0, false, env);
  EXPECT_FALSE(hero.flying);
  EXPECT_EQ(hero.squeezeGrace, 2);
  EXPECT_EQ(hero.vx, 0);
  EXPECT_EQ(hero.inertiaX, 0);
  EXPECT_EQ(hero.bottom, 40 * 32 + 31);
  // The same mode again changes nothing.
  hero.squeezeGrace = 0;
  hero.SetFlying(0, false, env);
  EXPECT_EQ(hero.squeezeGrace, 0);
}

TEST(Chara, ActEndsInDeathOnNoHpOrAVanishMark) {
  const cMoveEnv env = OpenMap();
  cCharaData flyer = cCharaData::EmptyEntry();
  flyer.flyMode = 2;
  cNpc npc = Npc(env, flyer);
  npc.squeezeGrace = 2;
  npc.vx = 3;
  npc.vy = 3;
  npc.animation = 5;
  EXPECT_FALSE(npc.Act(env));
  // A flyer's own movement is gone; with no inertia it shows its flying animation.
  EXPECT_EQ(npc.vx, 0);
  EXPECT_EQ(npc.vy, 0);
  EXPECT_EQ(npc.animation, kAnimeFly);
  EXPECT_EQ(npc.squeezeGrace, 1);
  npc.inertiaX = 1;
  npc.animation = 5;
  EXPECT_FALSE(npc.Act(env));
  EXPECT_EQ(npc.animation, 5);

  npc.vanishFlag = 1;
  EXPECT_TRUE(npc.Act(env));
  npc.vanishFlag = 0;
  npc.hp = 0;
  EXPECT_TRUE(npc.Act(env));

  // The hero's jump key counts as released after an act without a jump tick.
  cHero hero;
  hero.SetUp(cCharaData::EmptyEntry(), kBoxes, 40 * 32, 40 * 32, env.judge);
  hero.jumpCounter = 4;
  hero.jumpReady = 0;
  hero.headHit = 1;
  EXPECT_FALSE(hero.Act(env));
  EXPECT_EQ(hero.jumpCounter, 0);
  EXPECT_EQ(hero.jumpReady, 1);
  EXPECT_EQ(hero.headHit, 0);
  // The hero ignores a vanish mark.
  hero.vanishFlag = 1;
  EXPECT_FALSE(hero.Act(env));
}

}  // namespace
}  // namespace vex
