/*
 * Switches the hero between walking and flying, holds it within the map and resets its state
 * around each act. BeginAct clears jumpHandled and EndAct reads it, so BeginAct has to run first.
 * The bounds methods let cMapBounds correct the position in place, then refresh the rectangle so
 * that it follows.
 */
#include "stage/hero.h"

#include "core/state_hash.h"

namespace vex {

namespace {
constexpr std::int32_t kSpeedChangeEffect = 3;
// Sub-steps in which a changed flying mode cannot get the hero squeezed.
constexpr std::int32_t kSqueezeGrace = 2;
}  // namespace

void cHero::SetFlying(std::int8_t setting, bool saveRect, const cMoveEnv& env) {
  // Taken before ApplyBodyBox changes the offsets; the new mode's offsets are added to this cell
  // position below.
  const double cellLeft = CellLeft();
  const double cellTop = CellTop();
  const bool wasFlying = flying != 0;
  if (setting != type.flyMode) {
    squeezeGrace = kSqueezeGrace;
    if (saveRect) {
      savedRect = {left, top, right, bottom};
      savedRectValid = 1;
    }
  }
  type.flyMode = setting;
  DeriveFlying();
  if (wasFlying && !flying) {
    vx = vy = 0;
    inertiaX = inertiaY = 0;
  }
  if (flying && !env.flyingKeepsGround) {
    airborne = 1;
    airCounter = env.judge.airFrames;
  }
  ApplyBodyBox();
  left = cellLeft + boxOffsetX[Facing()];
  top = cellTop + boxOffsetY[Facing()];
  UpdateRect();
}

std::int32_t cHero::BoundX(const cMoveEnv& env) {
  env.bounds.HeroX(left, width, flying != 0);
  UpdateRect();
  return kMoveOk;
}

std::int32_t cHero::BoundY(const cMoveEnv& env) {
  if (flying) {
    env.bounds.FlyingHeroY(top, height);
    UpdateRect();
    return kMoveOk;
  }
  // A hero that walks off into a gap dies of the fall before the stage area
  // could hold it.
  const std::int32_t fall = env.bounds.FallY(top, height);
  if (fall == kBoundsFellOut || fall == kBoundsMapBottom) {
    // FallY may have pulled top back to the map's bottom edge, so the rectangle needs refreshing
    // even here.
    UpdateRect();
    return kMoveFellOut;
  }
  env.bounds.WalkingHeroY(top, height);
  UpdateRect();
  return kMoveOk;
}

void cHero::BeginAct(const cMoveEnv& env) {
  if (env.heroTakesAutoScroll) {
    // A walker's vy is left alone, so a fall carries on from act to act.
    vx = flying ? env.scrollSpeedX : 0.0;
    if (flying) vy = env.scrollSpeedY;
  } else {
    ResetVelocityAsNpc(env);
  }
  readInput = 0;
  discardInput = 0;
  jumpHandled = 0;
}

void cHero::EndAct() {
  // No jump command ticked: the jump key counts as released.
  if (jumpHandled) return;
  jumpCounter = 0;
  jumpReady = 1;
  headHit = 0;
}

void cHero::SlowInertiaX(const cMoveEnv& env) {
  if (effectKind != kSpeedChangeEffect) return;
  const double n = env.judge.subSteps;
  // With 10 sub-steps and an effectValue of 0.5 this is 4 / 10 / 10 / 60 x 0.5, about 0.00033. A
  // value of 1 or more slows nothing.
  const double extra = (4 / n) / n / 60 * (1 - effectValue);
  if (!(extra > 0)) return;
  if (inertiaX > 0)
    inertiaX = inertiaX > extra ? inertiaX - extra : 0.0;
  else if (inertiaX < 0)
    inertiaX = inertiaX < -extra ? inertiaX + extra : 0.0;
}

void cHero::AddToHash(cStateHasher& hash) const {
  cChara::AddToHash(hash);
  for (std::int32_t v :
       {readInput, discardInput, jumpCounter, jumpReady, jumpForbidden, jumpHandled, effectKind,
        effectLeft, itemCooldown, itemThisStep, prevDirection, prevStandBlock})
    hash.AddInt(v);
  hash.AddDouble(effectValue);
}

}  // namespace vex
