// The jump operation of the hero and of the other characters: one tick of a
// "ジャンプ" command of their own flows.
#include <cmath>

#include "core/numeric.h"

#include "flow/movement.h"
#include "stage/hero.h"
#include "stage/npc.h"

namespace vex {

namespace {

// A riding jumper with the switch on leaves a little faster: the factor as
// single precision holds it.
constexpr double kRideJumpBoost = 1.0199999809265137;
constexpr std::int32_t kHalfBlock = 16;

// Height mode 2: the height follows the inertia between the two speeds.
double SpeedByInertia(const cJumpTick& t, double inertia) {
  const double n = t.subSteps;
  const double s = std::fabs(inertia);
  const double full = t.params[1] * 0.1 / n;
  const double least = t.params[3] * 0.1 / n;
  double height = 0;
  if (s >= full) {
    height = t.params[2];
  } else if (s <= least) {
    height = t.params[4];
  } else {
    height = TruncToInt(t.params[4] + (t.params[2] - t.params[4]) * s / full);
  }
  return JumpSpeedForHeight(kHalfBlock * height, t.gravity);
}

}  // namespace

void cHero::Jump(const cJumpTick& t) {
  if (flying || jumpHandled) return;
  const std::int32_t mode = t.params[0];
  const bool held = mode == 0 || t.keyHeld;
  double v = t.speed;
  if (mode == 2) v = SpeedByInertia(t, inertiaX);
  if (held && !jumpForbidden) {
    ++jumpCounter;
    if (jumpCounter >= t.time && (!riseEnded || riding) && jumpReady && !headHit &&
        (vy < 0 || riding)) {
      // The full height was reached with the key held.
      riseEnded = 1;
      jumpReady = 0;
    } else if (!airborne && jumpCounter <= t.subSteps && (!riseEnded || riding) && jumpReady &&
               !headHit && !knocked && !*t.started) {
      bool start = false;
      if (!t.jumpWhileJumping) {
        if (!jumping) {
          if (!riding) {
            jumping = 1;
            vy = v;
            start = true;
          } else if (t.subStep == t.subSteps) {
            jumping = 1;
            vy = v;
            riding = 0;
            start = true;
          }
        }
      } else {
        jumping = 1;
        if (!riding) {
          vy = v;
          start = true;
        } else if (t.subStep == t.subSteps) {
          vy = v * kRideJumpBoost;
          riding = 0;
          start = true;
        }
      }
      // The command's sound joins the sound issue's play requests.
      if (start) *t.started = true;
    }
  } else {
    if (jumpCounter > 0 && jumpCounter < t.time && !riseEnded && !headHit && !jumpForbidden &&
        !knocked) {
      // Let go early: the rise is cut.
      riding = 0;
      if (vy < 0) vy *= 0.3;
      riseEnded = 1;
    }
    jumpCounter = 0;
    jumpReady = 1;
    headHit = 0;
  }
  if (t.standing && vy >= 0) {
    jumpCounter = 0;
    jumpReady = 1;
    headHit = 0;
    knocked = 0;
    if (!t.hasKeys) {
      *t.started = false;
    } else if (!held) {
      *t.started = false;
      *t.remaining = 0;
    }
  }
  jumpHandled = 1;
}

void cNpc::Jump(const cJumpTick& t) {
  if (t.npcJumpAtOnce) {
    if (airborne || headHit || knocked || airCounter != 0) return;
  } else if (!*t.started) {
    const bool waits =
        airborne || headHit || knocked || (t.npcJumpAfterAir ? airCounter != 0 : jumping != 0);
    if (waits) {
      if (t.ticks >= 4 * t.subSteps) {
        *t.started = true;
        headHit = knocked = 0;
        *t.remaining = 0;
      }
      return;
    }
  } else {
    if (t.standing) {
      headHit = knocked = 0;
      *t.remaining = 0;
    }
    return;
  }
  *t.started = true;
  vy = t.speed;
  jumping = 1;
  riseEnded = 1;
  riding = 0;
}

}  // namespace vex
