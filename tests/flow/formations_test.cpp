#include "flow/formations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/detmath.h"
#include "flow/aim.h"
#include "flow/ed_shot.h"
#include "flow/exec_context.h"

namespace vex {
namespace {

struct cRecorder final : cFormationPlacer {
  std::vector<cFormationWork> placed;
  void Place(const cFormationWork& work) override { placed.push_back(work); }
};

// Random numbers come from a script and are counted.
struct cScriptedContext final : cExecContext {
  int draws = 0;
  int next = 0;
  int lo = 0, hi = 0;
  int RandomRange(int a, int b) override {
    ++draws;
    lo = a;
    hi = b;
    return next;
  }
  std::int32_t CommonVariable(int) const override { return 0; }
  void SetCommonVariable(int, std::int32_t) override {}
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
};

// A 32 x 32 character at (200, 200) on a screen scrolled to (1000, 500).
cFormationScene Scene(bool facesRight = false) {
  cFormationScene s;
  s.self = {true, 200, 200, 32, 32};
  s.facesRight = facesRight;
  s.scrollX = 1000;
  s.scrollY = 500;
  s.hero = {true, 400, 100, 32, 32};
  return s;
}

cEdShot Shot(int formation, int count, int speed = 40) {
  cEdShot shot;
  shot.formation = static_cast<std::int8_t>(formation);
  shot.count = static_cast<std::int8_t>(count);
  shot.speed = static_cast<std::int16_t>(speed);
  return shot;
}

std::vector<cFormationWork> Fire(const cEdShot& shot, const cFormationScene& scene) {
  cRecorder recorder;
  cScriptedContext context;
  FireShots(shot, scene, context, recorder);
  return recorder.placed;
}

// The angle an object flies at, in the angle convention of the codes.
double FlightAngle(const cFormationWork& w) {
  double a = Atan2Deg(-w.vy, -w.vx);
  return a < 0 ? a + 360 : a;
}

TEST(Formations, ClonesFireOneFormationEachWithTheirOwnValues) {
  cEdShot shot = Shot(kFormationLineA, 3);
  shot.clonesPerShot = 1;
  shot.angleOffsetPerClone = 10;
  shot.speedPerClone = 20;
  shot.range = 4;
  shot.rangePerClone = 2;
  shot.lifeTime = 30;
  shot.lifeTimePerClone = -5;
  shot.offsetYPerClone = 8;
  const std::vector<cFormationWork> placed = Fire(shot, Scene());
  ASSERT_EQ(placed.size(), 6u);
  // Clone 0: a column of three left of the character, centred on it, flying left.
  const double ys[] = {692, 708, 724};
  for (int i = 0; i < 3; ++i) {
    const cFormationWork& w = placed[static_cast<std::size_t>(i)];
    EXPECT_EQ(w.clone, 0);
    EXPECT_EQ(w.x, 1185);  // sx + L + 1 - w
    EXPECT_EQ(w.y, ys[i]);
    EXPECT_EQ(w.vx, -4);
    EXPECT_EQ(w.vy, 0);
    EXPECT_EQ(w.range, 4);
    EXPECT_EQ(w.life, 30);
  }
  // Clone 1: turned 10 degrees, faster, further, shorter-lived, 8 dots lower.
  for (int i = 3; i < 6; ++i) {
    const cFormationWork& w = placed[static_cast<std::size_t>(i)];
    EXPECT_EQ(w.clone, 1);
    EXPECT_EQ(w.y, ys[i - 3] + 8);
    EXPECT_NEAR(FlightAngle(w), 10, 1e-9);
    EXPECT_NEAR(std::hypot(w.vx, w.vy), 6, 1e-12);
    EXPECT_EQ(w.range, 6);
    EXPECT_EQ(w.life, 25);
  }
}

TEST(Formations, FansSpreadAroundTheBaseAngle) {
  struct cCase {
    int count, spread, angle;
    std::vector<double> angles;  // relative to the code's angle
  };
  const cCase cases[] = {
      {4, 20, 0, {-30, -10, 10, 30}},
      {3, 20, 0, {-20, 0, 20}},
      {2, 25, 5, {-7.5, 17.5}},
      {1, 20, 0, {0}},
  };
  for (const cCase& c : cases) {
    cEdShot shot = Shot(kFormationFan, c.count);
    shot.formationArgs[0] = static_cast<std::int16_t>(c.spread);
    shot.angleOffset = static_cast<std::int16_t>(c.angle);
    shot.directionChoice = kDirDown;  // 270 degrees
    const std::vector<cFormationWork> placed = Fire(shot, Scene());
    ASSERT_EQ(placed.size(), c.angles.size()) << c.count;
    for (std::size_t k = 0; k < placed.size(); ++k) {
      // All from one point under the character.
      EXPECT_EQ(placed[k].x, 1208);
      EXPECT_EQ(placed[k].y, 732);
      EXPECT_NEAR(FlightAngle(placed[k]), 270 + c.angles[k], 1e-9) << c.count << " " << k;
    }
  }
}

TEST(Formations, ABurstGoesRoundAFullTurnFromTheCentre) {
  cEdShot shot = Shot(kFormationBurst, 8);
  shot.directionChoice = kDirUp;
  const std::vector<cFormationWork> placed = Fire(shot, Scene());
  ASSERT_EQ(placed.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(placed[k].x, 1208);  // sx + L + W/2 - w/2
    EXPECT_EQ(placed[k].y, 708);
    double expected = 90 + 45.0 * static_cast<double>(k);
    if (expected >= 360) expected -= 360;
    EXPECT_NEAR(FlightAngle(placed[k]), expected, 1e-9) << k;
  }
}

TEST(Formations, ARingSurroundsItsReferenceAndFliesInward) {
  cEdShot shot = Shot(kFormationRing, 8);
  shot.formationReference = 1;  // the hero
  shot.formationArgs[0] = 6;
  const cFormationScene scene = Scene();
  const std::vector<cFormationWork> placed = Fire(shot, scene);
  ASSERT_EQ(placed.size(), 8u);
  const double heroX = scene.scrollX + 400 + 16, heroY = scene.scrollY + 100 + 16;
  for (const cFormationWork& w : placed) {
    const double dx = w.x + 8 - heroX, dy = w.y + 8 - heroY;
    EXPECT_NEAR(std::hypot(dx, dy), 96, 0.75);
    // The velocity points back at the centre.
    EXPECT_NEAR(w.vx * dy - w.vy * dx, 0, 1e-9);
    EXPECT_LT(w.vx * dx + w.vy * dy, 0);
  }
  // On the axes exactly 96 dots, on either side.
  EXPECT_EQ(placed[0].x + 8 - heroX, 96);
  EXPECT_EQ(placed[4].x + 8 - heroX, -96);
  EXPECT_EQ(placed[2].y + 8 - heroY, 96);
  EXPECT_EQ(placed[6].y + 8 - heroY, -96);
}

TEST(Formations, ReferencesAndCodesThatNameNothingPlaceNothing) {
  cEdShot ring = Shot(kFormationRing, 4);
  ring.formationReference = 0;  // the target slot, empty
  EXPECT_TRUE(Fire(ring, Scene()).empty());
  cEdShot rain = Shot(kFormationRain, 4);
  EXPECT_TRUE(Fire(rain, Scene()).empty());
  for (const int formation : {kFormationLineA, kFormationLineB, kFormationFan}) {
    cEdShot shot = Shot(formation, 3);
    shot.directionChoice = 13;
    EXPECT_TRUE(Fire(shot, Scene()).empty()) << formation;
  }
  EXPECT_TRUE(Fire(Shot(kFormationBurst, 0), Scene()).empty());
}

TEST(Formations, RainComesInFromTheScreenEdgeInRows) {
  cEdShot shot = Shot(kFormationRain, 2);
  shot.formationReference = 2;  // the character itself
  shot.directionChoice = kDirDown;
  shot.formationArgs = {1, 3, 2};  // gap 16, three rows 32 apart
  const std::vector<cFormationWork> placed = Fire(shot, Scene());
  ASSERT_EQ(placed.size(), 6u);
  // Each position of the line makes a row of three across the fall, the
  // middle one above the reference's centre.
  const double xs[] = {1176, 1208, 1240};
  for (std::size_t i = 0; i < 2; ++i)
    for (std::size_t r = 0; r < 3; ++r) {
      const cFormationWork& w = placed[i * 3 + r];
      EXPECT_EQ(w.x, xs[r]);
      EXPECT_EQ(w.y, 500 + 32.0 * static_cast<double>(i));  // from the top, G + h apart
      EXPECT_EQ(w.vy, 4);
    }
}

TEST(Formations, MirroredCommandsTurnWithARightFacingCharacter) {
  cEdShot shot = Shot(kFormationLineA, 1);
  shot.angleOffset = 30;
  shot.mirrorAngle = 1;
  shot.offsetX = 5;
  shot.mirrorOffsetX = 1;
  const std::vector<cFormationWork> left = Fire(shot, Scene(false));
  const std::vector<cFormationWork> right = Fire(shot, Scene(true));
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_NEAR(FlightAngle(left[0]), 30, 1e-9);
  EXPECT_EQ(left[0].x, 1185 + 5);
  // Forward is right: 180 + (360 - 30).
  EXPECT_NEAR(FlightAngle(right[0]), 150, 1e-9);
  EXPECT_EQ(right[0].x, 1000 + 231 + 1 - 5);
}

TEST(Formations, TheSpreadDrawsOnceForEachClone) {
  cEdShot shot = Shot(kFormationBurst, 4);
  shot.clonesPerShot = 2;
  shot.spreadAngle = 15;
  cRecorder recorder;
  cScriptedContext context;
  context.next = 7;
  FireShots(shot, Scene(), context, recorder);
  EXPECT_EQ(context.draws, 3);
  EXPECT_EQ(context.lo, -15);
  EXPECT_EQ(context.hi, 15);
  ASSERT_EQ(recorder.placed.size(), 12u);
  EXPECT_NEAR(FlightAngle(recorder.placed[0]), 7, 1e-9);
}

TEST(Formations, TheAimHeadsForTheTargetsCentre) {
  cFormationScene scene = Scene();
  cEdShot shot;
  double speed = 4;
  // No target: the way the character faces.
  EXPECT_EQ(FormationAimAngle(shot, scene, 0, 0, speed), 0);
  scene.facesRight = true;
  EXPECT_EQ(FormationAimAngle(shot, scene, 0, 0, speed), 180);
  scene.target = {true, 300, 200, 32, 32};                           // centre (1316, 716)
  EXPECT_EQ(FormationAimAngle(shot, scene, 1216, 716, speed), 180);  // to the right
  EXPECT_EQ(FormationAimAngle(shot, scene, 1316, 616, speed), 270);  // below
  EXPECT_EQ(FormationAimAngle(shot, scene, 1416, 716, speed), 360);  // to the left
  EXPECT_EQ(FormationAimAngle(shot, scene, 1216, 616, speed), 225);  // down-right
  EXPECT_EQ(speed, 4);
  // A target moving with the auto-scroll is led: the angle and the speed
  // come from the interception.
  scene.target.syncScroll = true;
  scene.scrollSpeedX = 1;
  scene.subSteps = 2;
  const std::int32_t led = FormationAimAngle(shot, scene, 1316, 616, speed);
  EXPECT_GT(led, 180);
  EXPECT_LT(led, 270);
  EXPECT_NE(speed, 4);
}

TEST(Formations, TurnedLinesStandAcrossTheirAngle) {
  cEdShot shot = Shot(kFormationLineA, 3);
  shot.rotateFormation = 1;
  shot.angleOffset = 90;  // code 2 (0 degrees) turned to 90: up
  const std::vector<cFormationWork> placed = Fire(shot, Scene());
  ASSERT_EQ(placed.size(), 3u);
  for (const cFormationWork& w : placed) {
    EXPECT_NEAR(w.vx, 0, 1e-12);
    EXPECT_NEAR(w.vy, -4, 1e-12);
    EXPECT_NEAR(w.y, placed[0].y, 1e-9);  // a row across the upward flight
  }
  EXPECT_NEAR(placed[1].x - placed[0].x, 16, 1e-9);
  // Centred over the character, just above it.
  EXPECT_NEAR(placed[1].x + 8, 1216, 1e-9);
  EXPECT_NEAR(placed[0].y + 16, 700, 1e-9);
}

TEST(Formations, SummonsPlaceAtTheirSizeWithCloneZerosOffsets) {
  cEdShot shot = Shot(kFormationLineB, 2);
  shot.offsetX = 3;
  shot.mirrorOffsetX = 1;
  shot.offsetXPerClone = 100;
  const cFormationScene scene = Scene(true);
  cFormationWork work = SummonWork(shot, scene, 32);
  EXPECT_EQ(work.code, kDirRight);
  EXPECT_EQ(work.speed, 1.0);
  EXPECT_EQ(work.offsetX, -3);
  cRecorder recorder;
  RunFormation(shot, scene, work, recorder);
  ASSERT_EQ(recorder.placed.size(), 2u);
  // A column on the character's bottom, in front, growing upward.
  EXPECT_EQ(recorder.placed[0].x, 1000 + 231 + 1 - 3);
  EXPECT_EQ(recorder.placed[0].y, 500 + 231 - 32 + 1);
  EXPECT_EQ(recorder.placed[1].y, recorder.placed[0].y - 32);
}

}  // namespace
}  // namespace vex
