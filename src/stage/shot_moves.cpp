// The movement kinds that steer a shot after it was fired: turns toward a
// character, homing, the wave and the fall.
#include <cmath>
#include <limits>

#include "core/detmath.h"
#include "core/numeric.h"
#include "flow/aim.h"
#include "stage/chara_list.h"
#include "stage/move_env.h"
#include "stage/screen_rect.h"
#include "stage/shot_update.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

constexpr double kHalfBlock = 16;

// Cuts position and scroll the same way ScreenRectOf does; otherwise shot and target could be a
// dot apart in the aim.
std::int32_t ScreenCoordinate(double position, double scroll, bool autoScroll) {
  if (autoScroll) return TruncToInt(position) - TruncToInt(scroll);
  return TruncToInt(position - scroll);
}

// A component that changed its sign stops instead.
double KeepSign(double before, double after) {
  // A component that starts from zero may go either way; 0.5 turning to -0.1 becomes 0.
  if ((before > 0 && after < 0) || (before < 0 && after > 0)) return 0;
  return after;
}

}  // namespace

// Turns a flight distance into runs of Steer: 4 half blocks at 2 dots per sub-step are 64 / 2 = 32
// runs. No distance or no speed gives 0, which avoids the division.
std::int32_t cShotUpdate::StepsFor(const cShot& s, std::int32_t halfBlocks) const {
  const double v = std::abs(s.moveSpeed);
  if (halfBlocks == 0 || v == 0) return 0;
  return TruncToInt(halfBlocks * kHalfBlock / v);
}

const cChara* cShotUpdate::Nearest(const cShot& s, std::int32_t force) const {
  const double x = s.left + s.width / 2, y = s.top + s.height / 2;
  const cChara* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const std::int32_t id : charas.ForceList(force)) {
    const cChara* c = charas.Find(id);
    if (!c || !c->active || !c->Alive()) continue;
    const double dx = (c->left + c->right) / 2 - x, dy = (c->top + c->bottom) / 2 - y;
    // Squared distances order the same as real ones, so no root is needed. The strict comparison
    // lets the earlier entry in the force's list win a tie.
    const double d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

const cChara* cShotUpdate::LivingTarget(const cShot& s) const {
  const cChara* c = charas.Find(s.target);
  return c && c->Alive() ? c : nullptr;
}

// The force to search sits in a different argument by kind: homing uses the second for its end
// distance, so its force moves to the third. The result may be null, which AimAt accepts.
const cChara* cShotUpdate::Goal(const cShot& s) const {
  switch (s.movementKind) {
    case kAimHero:
    case kHomeHero:
      return &world.Hero();
    case kAimNearest:
      return Nearest(s, s.moveArgs[1]);
    case kHomeNearest:
    case kHomeNearestNew:
      return Nearest(s, s.moveArgs[2]);
    case kAimTarget:
    case kHomeTarget:
      return LivingTarget(s);
    default:
      return nullptr;
  }
}

bool cShotUpdate::AimAt(const cShot& s, const cChara* c, double& vx, double& vy) const {
  // vx and vy stay untouched here, which lets Steer pass the flight velocity itself and keep the
  // old course when there is no goal.
  if (!c) return false;
  const cScreenRect to = ScreenRectOf(*c, world);
  const double scrollX = world.ScrollX(), scrollY = world.ScrollY();
  cAim aim;
  aim.fromX = ScreenCoordinate(s.left, scrollX, world.AutoScrollOn(0)) + s.width / 2;
  aim.fromY = ScreenCoordinate(s.top, scrollY, world.AutoScrollOn(1)) + s.height / 2;
  aim.toX = to.CentreX();
  aim.toY = to.CentreY();
  aim.speed = s.moveSpeed;
  aim.hasTarget = true;
  aim.targetSync = c->type.syncScroll != 0;
  aim.moverSync = s.syncScroll != 0;
  aim.scrollX = env.scrollSpeedX;
  aim.scrollY = env.scrollSpeedY;
  aim.scrollForFlyingHero = env.heroTakesAutoScroll;
  const cVelocity v = AimAtPoint(aim).v;
  vx = v.x;
  vy = v.y;
  return true;
}

void cShotUpdate::Steer(cShot& s) {
  const std::int32_t t = s.moveTicks;
  switch (s.movementKind) {
    case kAimHero:
    case kAimNearest:
    case kAimTarget:
      if (!s.moveDone && t == StepsFor(s, s.moveArgs[0])) {
        // Set before the aim is tried, so a shot that finds no goal at its turning point flies on
        // and does not try again.
        s.moveDone = 1;
        if (AimAt(s, Goal(s), s.carryX, s.carryY) && s.accelerating) s.SplitAcceleration();
      }
      break;
    case kHomeHero:
    case kHomeNearest:
    case kHomeTarget:
    case kHomeNearestNew: {
      const std::int32_t startAt = StepsFor(s, s.moveArgs[0]);
      const std::int32_t endAt = StepsFor(s, s.moveArgs[1]);
      double vx = 0, vy = 0;
      // The start is included and the end is not: distances of 2 and 10 half blocks at 4 dots per
      // sub-step home on runs 8 to 39. AimAt stands last so that it is not worked out outside this
      // span.
      if (t >= endAt || t < startAt || !AimAt(s, Goal(s), vx, vy)) break;
      // An accelerating shot takes the homing velocity on the first run alone; after that it is
      // bent by its acceleration, while a steady one is turned anew on each run that has a goal.
      if (!s.accelerating || t == startAt) {
        s.carryX = vx;
        s.carryY = vy;
      }
      if (s.accelerating) {
        // Along the homing direction, whatever the flight is now.
        const double speed = std::sqrt(vx * vx + vy * vy);
        s.accelX = speed > 0 ? s.accel * vx / speed : 0;
        s.accelY = speed > 0 ? s.accel * vy / speed : 0;
      }
      break;
    }
    case kWave:
      Wave(s);
      break;
    case kFall:
      if (!s.moveDone && t == StepsFor(s, s.moveArgs[0])) {
        s.moveDone = 1;
        // The flight's vertical part becomes a fall's speed, under gravity from now.
        s.vy = s.carryY;
        s.carryY = 0;
        s.noGravity = 0;
      }
      break;
    default:
      break;
  }
  // The count stops at the largest value, so a very long flight cannot overflow it.
  if (s.moveTicks < std::numeric_limits<std::int32_t>::max()) ++s.moveTicks;
}

void cShotUpdate::Wave(cShot& s) const {
  const double n = env.judge.subSteps;
  const double amplitude = s.moveArgs[0] * kHalfBlock;
  const double degreesPerFrame = s.moveArgs[1];
  const double k = degreesPerFrame * kDegToRad;
  double u = 0;
  const bool first = !s.waveStarted;
  if (first) {
    s.waveStarted = 1;
    // A shot facing left starts half a wave later, which swaps the side it swings to first.
    const double start = s.direction == 1 ? s.moveArgs[2] : s.moveArgs[2] + 180.0;
    // The phase counts sub-steps, not degrees: a start of 90 at 10 degrees a frame and four
    // sub-steps is 36, and 10 * 36 / 4 gives the 90 back.
    s.wavePhase = degreesPerFrame != 0 ? n * (start / degreesPerFrame) : 0;
    double psi = Atan2Deg(s.carryY, s.carryX);
    if (psi < 0) psi += 360;
    // A quarter turn from the flight gives the axis of the swing. It is stored once, so the later
    // bending of the flight does not turn the axis.
    psi -= 90;
    s.waveCos = CosDeg(psi);
    s.waveSin = SinDeg(psi);
    // The first run adds the sideways speed, the slope of amplitude * sin(angle). Later runs add
    // the change of that speed over one sub-step, the second derivative, because carryX and carryY
    // already hold the rest.
    u = k * amplitude * CosDeg(degreesPerFrame * s.wavePhase / n) / n;
  } else {
    u = -amplitude * k * k * SinDeg(degreesPerFrame * s.wavePhase / n) / (n * n);
  }
  s.wavePhase += 1;
  // After 360 frames any whole number of degrees a frame has made whole turns, so the wrap leaves
  // the angle as it was.
  if (s.wavePhase >= n * 360) s.wavePhase -= n * 360;
  const double x = s.carryX + u * s.waveCos;
  const double y = s.carryY + u * s.waveSin;
  s.carryX = first ? x : KeepSign(s.carryX, x);
  s.carryY = first ? y : KeepSign(s.carryY, y);
  // The flight has changed direction, so the acceleration is laid along it again.
  if (s.accelerating) s.SplitAcceleration();
}

}  // namespace vex
