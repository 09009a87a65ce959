/*
 * Carries a character through a sub-step and applies what happens to it. Act rebuilds the velocity
 * and runs the flows, then MoveX and MoveY combine that velocity with inertia and knock-back,
 * clamp it, and pass the new position to the subclass's bounds. ApplyImpact sets the knock-back
 * that DecayKnockBack wears down, while ChangeHP and the hit timers handle damage. SetUp must come
 * first, since box, offsets and rectangle derive from the character's own copy of its type, and
 * flows run only once InstallFlows has supplied a context. AddToHash feeds the resulting state to
 * a hasher.
 */
#include "stage/chara.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "core/state_hash.h"

namespace vex {

namespace {

constexpr std::int32_t kCell = 32;
constexpr std::int32_t kMaxScore = 999999;
constexpr std::int32_t kMaxImpact = 20;
// Frames the HP gauge shows after a change.
constexpr std::int32_t kGaugeFrames = 120;

// v moves toward 0 by `amount` and stops there rather than cross it.
double TowardZero(double v, double amount) {
  // A zero, negative or NaN amount leaves v as it is; a negative one would otherwise push v away
  // from 0.
  if (!(amount > 0)) return v;
  if (v > 0) return v > amount ? v - amount : 0.0;
  if (v < 0) return v < -amount ? v + amount : 0.0;
  return v;
}

// The knock-back speed that, losing 1/N a sub-step, carries 16 x |c| dots.
double KnockSpeed(double c, std::int32_t n) {
  if (c == 0) return 0;
  // Solves v(Nv + 1) / 2 = 16|c|, the sum of v, v - 1/N, ... down to 1/N. With N = 3 and |c| = 11
  // the root is sqrt(4225) = 65, so v = 64 / 6 = 10.67, which lasts 32 sub-steps and covers 176
  // dots. The speed limit in the moves can shorten that.
  const double v = (std::sqrt(std::max(0.0, 1 + 128.0 * n * std::fabs(c))) - 1) / (2.0 * n);
  return c > 0 ? v : -v;
}

// Strict on both sides: a zero opposes nothing, so an axis without knock-back keeps its motion in
// ApplyImpact.
bool Opposed(double a, double b) {
  return (a > 0 && b < 0) || (a < 0 && b > 0);
}

}  // namespace

std::int32_t DamageAfterDefence(std::int32_t raw, std::int32_t defence) {
  // Zero and negative values pass through untouched, so defence neither reduces nor clamps them.
  if (raw <= 0) return raw;
  // Subtracting in 64 bits keeps an extreme defence from overflowing. Raw 50 against defence 80
  // gives 0, and a negative defence adds damage.
  const std::int64_t damage = std::int64_t{raw} - defence;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(damage, 0, kMaxScore));
}

std::int32_t SubStepsToApex(double speed, double gravity, std::int32_t subSteps) {
  if (!(gravity > 0)) return 1;
  // Upward speed is negative, so the subtraction adds the rise time: speed -8, gravity 0.5 and 2
  // sub-steps give 2 + 16 = 18.
  return TruncToInt(subSteps - speed / gravity);
}

void cChara::SetUp(const cCharaData& data, const std::array<cBodyBox, 2>& boxes, double cellLeft,
                   double cellTop, const cJudgeValues& judge) {
  // The copy comes first because the steps below read `type`. The order after it matters too:
  // DeriveFlying picks the box mode, ApplyBodyBox computes the offsets and size, and only then can
  // the position and rectangle be set.
  type = data;
  if (type.sizeFactor < 1) type.sizeFactor = 1;
  direction = data.initialDirection == 1 ? 1 : 0;
  force = data.force;
  playerNumber = data.playerNumber;
  hp = data.maxHP;
  sp = data.maxSP;
  appearanceOnce = data.appearOption != 0 ? 1 : 0;
  bodyBoxes = boxes;
  DeriveFlying();
  ApplyBodyBox();
  left = cellLeft + boxOffsetX[Facing()];
  top = cellTop + boxOffsetY[Facing()];
  UpdateRect();
  SetStopEase(judge);
}

// Picks the walking or flying box, centres it in the unscaled cell and multiplies size and offsets
// by the size factor. A bottom-aligned 16 x 24 box has offsets 8 and 8; at factor 2 it becomes 32
// x 48 at 16 and 16. The position and rectangle are not touched, so callers follow up with
// UpdateRect.
void cChara::ApplyBodyBox() {
  const cBodyBox& box = bodyBoxes[flying ? 1 : 0];
  baseWidth = std::max(box.width, 1);
  baseHeight = std::max(box.height, 1);
  const std::int32_t offsetX = (kCell - baseWidth) / 2;
  const std::int32_t offsetY = box.bottomAligned ? kCell - baseHeight : (kCell - baseHeight) / 2;
  baseOffsetX = {offsetX, offsetX};
  baseOffsetY = {offsetY, offsetY};
  const std::int64_t f = type.sizeFactor;
  width = ClampToInt(f * baseWidth);
  height = ClampToInt(f * baseHeight);
  for (std::size_t d = 0; d < 2; ++d) {
    boxOffsetX[d] = ClampToInt(f * baseOffsetX[d]);
    boxOffsetY[d] = ClampToInt(f * baseOffsetY[d]);
  }
}

void cChara::KeepRect() {
  keptRect = {left, top, right, bottom};
}

void cChara::RestoreKeptRect() {
  left = keptRect[0];
  top = keptRect[1];
  right = keptRect[2];
  bottom = keptRect[3];
}

void cChara::DeriveFlying() {
  const std::int8_t setting = type.flyMode;
  flying = setting != 0 ? 1 : 0;
  // Setting 1 gives mode 0, setting 3 gives mode 2, and the rest, the walker's 0 included, give
  // mode 1.
  flyBlockMode = setting == 1 ? 0 : setting == 3 ? 2 : 1;
}

void cChara::SetStopEase(const cJudgeValues& judge) {
  const double n = judge.subSteps;
  // Divided by n twice: once because inertia is a speed per sub-step, once because the loss is
  // taken every sub-step. A setting of 50 with n = 2 gives 0.5 / 4 = 0.125.
  stopEase = type.stopEase * 0.01 / (n * n);
}

void cChara::SetAnimation(std::int32_t number) {
  // Asking again for the current animation must not reset it, or a request repeated every sub-step
  // would hold it on its first step.
  if (number == animation) return;
  animation = number;
  animationTick = 0;
  animationStep = 0;
}

bool cChara::Act(const cMoveEnv& env) {
  BeginAct(env);
  // These marks last one act and are reset before the flows step, so that what a flow sets now is
  // still there for the moves.
  decayX = 1;
  decayY = 1;
  gravityOff = 0;
  hiddenThisStep = 0;
  requestedAnimation = -1;
  requestPriority = 0;
  movedByCommand = 0;
  if (squeezeGrace > 0) --squeezeGrace;
  // Runs before StepFlows, so an animation started by a flow in this act loses no sub-step until
  // the next one.
  AdvanceFlowAnimations();
  StepFlows();
  // A death here skips AfterFlows, the animation choice and EndAct. The check at the end catches
  // one caused by those hooks.
  if (DeadAfterAct()) return true;
  AfterFlows();
  // A request made during this act wins. Without one, the basic animation returns only when no
  // inertia is left; a sliding character keeps the animation it has.
  if (requestedAnimation >= 0)
    SetAnimation(requestedAnimation);
  else if (inertiaX == 0 && inertiaY == 0)
    SetAnimation(flying ? kAnimeFly : kAnimeStand);
  EndAct();
  return DeadAfterAct();
}

void cChara::InstallFlows(cExecContext& world, const cRunScale& scale,
                          const cFlowRunner::cRules& rules) {
  // Only the address is kept, so the context must outlive its use here. While it is null, flows
  // and triggers do nothing.
  context = &world;
  flowRunner.SetOwner(id);
  flowRunner.SetRules(rules);
  flowRunner.Install(type.flows, scale);
}

void cChara::AdvanceFlowAnimations() {
  // Compacts in place and keeps the order, which ShownCell relies on to break ties. A paused entry
  // neither ages nor runs down.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < flowAnimations.size(); ++i) {
    cFlowAnimation a = flowAnimations[i];
    if (!a.paused) {
      ++a.elapsed;
      --a.remaining;
    }
    if (a.remaining > 0) flowAnimations[kept++] = a;
  }
  flowAnimations.resize(kept);
}

void cChara::StepFlows() {
  if (context) flowRunner.Act(type.flows, false, *this, id, *context);
}

void cChara::StepDeathFlows() {
  if (context) flowRunner.Act(type.flows, true, *this, id, *context);
}

void cChara::RunTrigger(TriggerKind trigger, std::int32_t partner, std::int32_t attackNo) {
  if (!context) return;
  flowRunner.RunTrigger(type.flows, {trigger, id, partner, attackNo, direction == 0}, *context);
}

void cChara::BeginAct(const cMoveEnv& env) {
  ResetVelocityAsNpc(env);
}

void cChara::ResetVelocityAsNpc(const cMoveEnv& env) {
  const bool withScroll = type.syncScroll != 0 && !env.heroTakesAutoScroll;
  vx = withScroll ? env.scrollSpeedX : 0.0;
  // A walker's vy is carried over so that gravity can build up; a flyer's starts afresh, so MoveY
  // can add knock-back and inertia anew each time.
  if (flying) vy = withScroll ? env.scrollSpeedY : 0.0;
}

std::int32_t cChara::MoveX(const cMoveEnv& env) {
  // Knock-back replaces the own velocity, and inertia neither acts nor decays until it has run
  // out.
  if (knockX != 0) {
    vx = knockX;
  } else if (inertiaX != 0) {
    // The loss is taken before use, so inertia no larger than stopEase contributes nothing.
    // Clearing decayX skips only this loss, not SlowInertiaX.
    if (decayX) inertiaX = TowardZero(inertiaX, stopEase);
    SlowInertiaX(env);
    vx += inertiaX;
  }
  const double limit = env.judge.maxSpeedPerStep;
  vx = std::clamp(vx, -limit, limit);
  left += vx;
  return BoundX(env);
}

std::int32_t cChara::MoveY(const cMoveEnv& env) {
  if (knockY != 0) {
    if (flying) {
      vy += knockY;
    } else if (knockY > 0 && (standBlock != kNoCell || riding)) {
      knockY = 0;
    } else if (env.alwaysReplaceKnockBack || lastKnockY - vy <= 1.0 / env.judge.subSteps) {
      // Last sub-step's knock-back gives way to this one's.
      vy = knockY + (vy - lastKnockY);
    }
  }
  lastKnockY = knockY;
  if (knockY == 0 && flying) {
    if (decayY) inertiaY = TowardZero(inertiaY, stopEase);
    vy += inertiaY;
  }
  const double limit = env.judge.maxSpeedPerStep;
  vy = std::clamp(vy, -limit, limit);
  top += vy;
  return BoundY(env);
}

void cChara::ApplyGravity(const cMoveEnv& env) {
  if (flying || riding || gravityOff || knockY < 0) return;
  vy += env.judge.gravityPerStep;
}

void cChara::DecayKnockBack(std::int32_t subSteps) {
  // Must match the 1/N loss KnockSpeed assumes, or impacts carry the wrong distance.
  const double step = 1.0 / subSteps;
  knockX = TowardZero(knockX, step);
  knockY = TowardZero(knockY, step);
}

// True means HP is 0 after the call, even if the amount was 0; a hit refused by invincibility
// returns false. The gauge starts only on a real change that is survived.
bool cChara::ChangeHP(std::int64_t amount, bool ignoreInvincible, bool showGauge) {
  if (amount < 0 && type.invincible != 0 && !ignoreInvincible) return false;
  const std::int64_t maxHP = std::max(type.maxHP, 0);
  // Capping healing to the room left keeps the sum below from overflowing: at 90 of 100, +50
  // becomes +10.
  if (amount > 0) amount = std::min(amount, std::max<std::int64_t>(maxHP - hp, 0));
  const std::int32_t before = hp;
  hp = static_cast<std::int32_t>(std::clamp<std::int64_t>(hp + amount, 0, maxHP));
  if (hp <= 0) return true;
  if (showGauge && hp != before) {
    hpGaugeFrames = kGaugeFrames;
    hpGaugeFrom = before;
  }
  return false;
}

bool cChara::ApplyImpact(std::int32_t strength, double dirX, double dirY,
                         std::int32_t attackerFacing, std::int32_t subSteps) {
  std::int32_t s = 0;
  if (strength > 0) {
    // Resistance works against the sign of the strength: 5 against 2 leaves 3, and -5 against 2
    // leaves -3, a pull. Equal values leave 0, which still goes on to overwrite the knock-back and
    // set `knocked`.
    s = strength - type.impactResist;
    if (s < 0) return false;
    s = std::min(s, kMaxImpact);
  } else if (strength < 0) {
    s = strength + type.impactResist;
    if (s > 0) return false;
    s = std::max(s, -kMaxImpact);
  } else {
    return false;
  }
  // With nothing to split, the attacker pushes the way it faces.
  if (dirX == 0 && dirY == 0) dirX = attackerFacing == 1 ? 1 : -1;
  // Shares the strength by the sum of absolute parts, not by vector length: direction (3, -1) with
  // s = 4 gives 3 and -1, or 48 dots right and 16 up.
  const double norm = std::fabs(dirX) + std::fabs(dirY);
  knockX = KnockSpeed(dirX * s / norm, subSteps);
  knockY = KnockSpeed(dirY * s / norm, subSteps);
  // Motion against the push is cleared so that it does not carry the character back once the
  // knock-back ends.
  if (Opposed(inertiaX, knockX)) inertiaX = 0;
  if (Opposed(inertiaY, knockY)) inertiaY = 0;
  if (Opposed(vy, knockY)) vy = 0;
  knocked = 1;
  return true;
}

bool cChara::ImmuneTo(std::int32_t attacker) const {
  if (damageTimer > 0) return true;
  for (const cHitImmunity& e : hitImmunity)
    if (e.attacker == attacker) return true;
  return false;
}

void cChara::AddImmunity(std::int32_t attacker, std::int32_t steps) {
  if (steps <= 0) return;
  for (cHitImmunity& e : hitImmunity)
    if (e.attacker == attacker) {
      // An attacker has one entry at most, and a new hit overwrites the time left even if it is
      // shorter.
      e.stepsLeft = steps;
      return;
    }
  hitImmunity.push_back({attacker, steps});
}

void cChara::CountDownHitTimers() {
  if (damageTimer > 0) --damageTimer;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < hitImmunity.size(); ++i) {
    cHitImmunity e = hitImmunity[i];
    if (--e.stepsLeft > 0) hitImmunity[kept++] = e;
  }
  hitImmunity.resize(kept);
}

void cChara::SetSizeFactor(std::int32_t factor) {
  // The factor is stored in an int8_t, hence the ceiling of 127.
  const std::int32_t f = std::clamp(factor, 1, 127);
  const std::int32_t before = type.sizeFactor;
  type.sizeFactor = static_cast<std::int8_t>(f);
  ApplyBodyBox();
  // Moves left by half the growth to keep the centre: base width 16 going from factor 1 to 3
  // widens by 32 and shifts 16. `top` stays, so the box grows downward.
  left -= static_cast<double>(f - before) * (baseWidth / 2);
  UpdateRect();
}

// Feeds values in a fixed sequence, with each list's length ahead of its entries so that they
// cannot run into the fields after them. List entries go in list order, so reordering a list
// changes what is fed. The context pointer is left out, since an address differs between runs.
void cChara::AddToHash(cStateHasher& hash) const {
  hash.AddInt(id);
  hash.AddInt(isNpc);
  hash.AddInt(cloneValue);
  hash.AddInt(force);
  hash.AddInt(playerNumber);
  hash.AddInt(direction);
  for (double v :
       {left, top, right, bottom, vx, vy, inertiaX, inertiaY, stopEase, knockX, knockY, lastKnockY})
    hash.AddDouble(v);
  for (std::int32_t v : {decayX, decayY, knocked, width, height, baseWidth, baseHeight})
    hash.AddInt(v);
  for (std::size_t d = 0; d < 2; ++d) {
    hash.AddInt(boxOffsetX[d]);
    hash.AddInt(boxOffsetY[d]);
    hash.AddInt(baseOffsetX[d]);
    hash.AddInt(baseOffsetY[d]);
    hash.AddInt(bodyBoxes[d].width);
    hash.AddInt(bodyBoxes[d].height);
    hash.AddBool(bodyBoxes[d].bottomAligned);
  }
  hash.AddInt(flying);
  hash.AddInt(flyBlockMode);
  hash.AddInt(squeezeGrace);
  for (double v : keptRect)
    hash.AddDouble(v);
  for (double v : savedRect)
    hash.AddDouble(v);
  for (std::int32_t v :
       {savedRectValid, damageTimer, hp, sp, hpGaugeFrames, hpGaugeFrom, dead, blockedL, blockedR,
        blockedU, blockedD, standBlock, lastStandBlock, parent, creditParent})
    hash.AddInt(v);
  // Kept out of the braced list above because an int8_t among int32_t values would stop the
  // compiler from deducing its element type.
  hash.AddInt(creditAttack);
  hash.Add(hitImmunity.size());
  for (const cHitImmunity& e : hitImmunity) {
    hash.AddInt(e.attacker);
    hash.AddInt(e.stepsLeft);
  }
  for (std::int32_t t : targetSlots)
    hash.AddInt(t);
  hash.Add(backLinks.size());
  for (const cCharaLink& link : backLinks) {
    hash.AddInt(link.id);
    hash.AddInt(link.role);
  }
  for (std::int32_t v : {appearanceOnce,  appeared,       active,         inRange,
                         onScreen,        ignoreRangeX,   ignoreRangeY,   processed,
                         processedBefore, hiddenThisStep, vanishFlag,     lifeTime,
                         heldItem,        gravityOff,     movedByCommand, airCounter,
                         airborne,        jumping,        riseEnded,      headHit,
                         riding,          animation,      animationTick,  requestedAnimation,
                         riddenId,        lastWallSide,   sideContactId,  pinnedX,
                         pinnedY,         requestPriority})
    hash.AddInt(v);
  hash.AddInt(animationStep);
  hash.AddBool(pinX);
  hash.AddBool(pinY);
  hash.AddDouble(sideContactLeft);
  hash.AddDouble(rideLeft);
  hash.AddDouble(rideTop);
  for (const std::int32_t v : charVars)
    hash.AddInt(v);
  flowRunner.AddToHash(hash);
  hash.Add(flowAnimations.size());
  for (const cFlowAnimation& a : flowAnimations) {
    hash.AddInt(a.serial);
    hash.AddInt(a.animation);
    hash.AddInt(a.offset);
    hash.AddInt(a.elapsed);
    hash.AddInt(a.remaining);
    hash.AddInt(a.kind);
    hash.AddBool(a.paused);
  }
  // The statuses flows may change in the character's own copy of its type.
  const cCharaData& t = type;
  // The casts give the fields of differing widths the single type a braced list needs.
  for (std::int64_t v :
       {std::int64_t{t.flyMode},      std::int64_t{t.fixedDirection}, std::int64_t{t.transparent},
        std::int64_t{t.sizeFactor},   std::int64_t{t.invincible},     std::int64_t{t.syncScroll},
        std::int64_t{t.isBlockChara}, std::int64_t{t.layer},          std::int64_t{t.markNumber},
        std::int64_t{t.markShown},    std::int64_t{t.sight},          std::int64_t{t.sightMode},
        std::int64_t{t.maxHP},        std::int64_t{t.maxSP},          std::int64_t{t.stopEase},
        std::int64_t{t.bodyPower},    std::int64_t{t.bodyImpact},     std::int64_t{t.effectNo},
        std::int64_t{t.defence},      std::int64_t{t.impactResist},   std::int64_t{t.score},
        std::int64_t{t.force},        std::int64_t{t.boxMode},        std::int64_t{t.inGroup},
        std::int64_t{t.groupNo},      std::int64_t{t.activityMode},   std::int64_t{t.keepActive},
        std::int64_t{t.animeSet},     std::int64_t{t.pictureNo},      std::int64_t{t.charaId},
        std::int64_t{t.pictureKind},  std::int64_t{t.pictureSub}})
    hash.AddInt(v);
}

}  // namespace vex
