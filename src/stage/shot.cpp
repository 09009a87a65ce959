/*
 * Fills a shot from a flow's shot command, either as a flying shot or as a sword. Both set-ups
 * first copy the attack values they share and then size the box; a flying shot also has its
 * per-frame speeds and its times turned into sub-step values. Acceleration and limits that are off
 * leave their fields untouched, so the caller has to pass a shot that still holds its defaults.
 */
#include "stage/shot.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "core/state_hash.h"
#include "flow/ed_shot.h"
#include "flow/formations.h"

namespace vex {

namespace {

constexpr std::int32_t kHalfBlock = 16;

// Clone 0 takes the plain value; 50 with 5 per clone gives clone 3 a 65. The sum is made in 64
// bits and clamped, so large settings cannot wrap.
std::int32_t Clone(std::int64_t value, std::int64_t perClone, std::int64_t clone) {
  return ClampToInt(value + perClone * clone);
}

// The values both kinds take from the command.
void TakeAttack(cShot& s, const cEdShot& shot, const cChara& owner) {
  s.owner = owner.id;
  s.ownerIsNpc = owner.isNpc != 0 ? 1 : 0;
  s.force = shot.ownerForce != 0 ? owner.force : shot.force;
  s.layer = shot.layer;
  s.picture = shot.picture;
  s.invisible = shot.invisible;
  // Sizes are multiplied by this, so a factor of 0 or less counts as 1.
  s.giant = std::max<std::int32_t>(shot.sizeFactor, 1);
  s.power = shot.power;
  s.impact = shot.impact;
  s.damageShow = shot.effectNo;
  s.itemKind = shot.itemPalette;
  s.itemIndex = shot.itemIndex;
  s.pierceChara = shot.pierceChara;
  s.pierceBlockChara = shot.pierceBlockChara;
  s.creditOwner = shot.creditOwner;
  s.attackNumber = shot.attackNumber;
  s.noGravity = 1;
}

}  // namespace

bool cShot::HasHit(std::int32_t charaId) const {
  return std::find(hitList.begin(), hitList.end(), charaId) != hitList.end();
}

// Points the acceleration along the carry velocity: carry (3, 4) with accel 10 gives (6, 8). At
// rest there is no direction to follow, so it goes sideways by the facing. Carry, accel and
// direction must be set before the call.
void cShot::SplitAcceleration() {
  const double length = std::sqrt(carryX * carryX + carryY * carryY);
  if (length > 0) {
    accelX = accel * carryX / length;
    accelY = accel * carryY / length;
  } else {
    accelX = direction == 1 ? accel : -accel;
    accelY = 0;
  }
}

void SetUpFlyingShot(cShot& s, const cEdShot& shot, const cFormationWork& work, const cChara& owner,
                     std::int32_t subSteps) {
  const double n = std::max<std::int32_t>(subSteps, 1);
  TakeAttack(s, shot, owner);
  s.kind = kShotKind;
  s.clone = work.clone;
  // A shot with no sideways speed takes its owner's facing.
  s.direction = work.vx > 0 ? 1 : work.vx == 0 ? (owner.direction == 1 ? 1 : 0) : 0;
  s.width = s.height = s.giant * kHalfBlock;
  s.left = TruncToInt(work.x);
  s.top = TruncToInt(work.y);
  s.UpdateRect();
  s.carryX = work.vx / n;
  s.carryY = work.vy / n;
  s.syncScroll = shot.syncScroll;
  if (shot.accelerating != 0) {
    s.accelerating = 1;
    // Stored in tenths: 20 with 4 sub-steps gives 0.5.
    s.accel = static_cast<double>(Clone(shot.accel, shot.accelPerClone, work.clone)) * 0.1 / n;
    s.SplitAcceleration();
  }
  if (shot.lifeLimited != 0) {
    s.lifeLimited = 1;
    // Life counts tenths of a second, 6 frames each: 10 with 4 sub-steps is 240.
    s.lifeLeft = ClampToInt(std::int64_t{work.life} * 6 * static_cast<std::int64_t>(n));
  }
  if (shot.rangeLimited != 0) {
    // The range is in units of 16 dots and includes the shot's own width: range 10 with width 16
    // leaves 144 dots to travel.
    const double distance =
        std::max<double>(static_cast<double>(std::int64_t{work.range} * kHalfBlock - s.width), 0);
    // At 6 dots a frame and 4 sub-steps v is 1.5, so 144 dots take 96 sub-steps. A speed of 0
    // falls through to one frame's time, which avoids dividing by it.
    const double v = std::abs(work.speed) / n;
    std::int32_t time = 0;
    if (distance > 0 && v > 0)
      time = TruncToInt(distance / v);
    else
      time = s.width < v * n ? TruncToInt(s.width / v) : static_cast<std::int32_t>(n);
    if (time < n) {
      // Faster than its distance: it covers the distance in one frame.
      const double l1 = std::abs(s.carryX) + std::abs(s.carryY);
      // Each axis gets its share of the sum of both speeds, not of the length: 144 dots over 4
      // sub-steps is 36 a step, and carry (60, 20) becomes (27, 9). A distance of 0 sets both to
      // 0.
      const double perStep = distance / n;
      s.carryX = l1 > 0 ? perStep * s.carryX / l1 : 0;
      s.carryY = l1 > 0 ? perStep * s.carryY / l1 : 0;
      time = static_cast<std::int32_t>(n);
    }
    s.moveTime = time;
  }
  s.keepAfterMove = shot.keepAfterMove;
  s.passBlocks = shot.passBlocks;
  s.cancellable = shot.cancellable;
  s.strength = shot.vanishValue;
  s.movementKind = shot.movementKind;
  s.moveArgs = {shot.moveArgs[0], shot.moveArgs[1], shot.moveArgs[2]};
  s.moveSpeed = static_cast<double>(Clone(shot.speed, shot.speedPerClone, work.clone)) * 0.1 / n;
  const bool steered = shot.movementKind == kAimTarget || shot.movementKind == kHomeTarget;
  const std::int32_t slot = shot.moveTargetSlot;
  // The slot is checked before it becomes an index; outside the range the target stays as it was.
  if (steered && slot >= 0 && slot < kTargetSlots)
    s.target = owner.targetSlots[static_cast<std::size_t>(slot)];
}

// Sets no position: left and top have to come from the caller.
void SetUpSword(cShot& s, const cEdShot& shot, std::int32_t swordType, std::int32_t width,
                std::int32_t height, const cChara& owner) {
  TakeAttack(s, shot, owner);
  s.kind = kSwordKind;
  s.direction = owner.direction == 1 ? 1 : 0;
  s.swordType = swordType;
  s.width = ClampToInt(std::int64_t{width} * s.giant);
  s.height = ClampToInt(std::int64_t{height} * s.giant);
  s.UpdateRect();
}

void cShot::AddToHash(cStateHasher& hash) const {
  for (std::int64_t v : {std::int64_t{id},
                         std::int64_t{kind},
                         std::int64_t{force},
                         std::int64_t{owner},
                         std::int64_t{target},
                         std::int64_t{ownerIsNpc},
                         std::int64_t{clone},
                         std::int64_t{direction},
                         std::int64_t{width},
                         std::int64_t{height},
                         std::int64_t{accelerating},
                         std::int64_t{noGravity},
                         std::int64_t{syncScroll},
                         std::int64_t{movementKind},
                         std::int64_t{moveTicks},
                         std::int64_t{moveDone},
                         std::int64_t{waveStarted},
                         std::int64_t{moveTime},
                         std::int64_t{keepAfterMove},
                         std::int64_t{lifeLimited},
                         std::int64_t{lifeLeft},
                         std::int64_t{passBlocks},
                         std::int64_t{pierceChara},
                         std::int64_t{pierceBlockChara},
                         std::int64_t{cancellable},
                         std::int64_t{strength},
                         std::int64_t{power},
                         std::int64_t{impact},
                         std::int64_t{damageShow},
                         std::int64_t{itemKind},
                         std::int64_t{itemIndex},
                         std::int64_t{creditOwner},
                         std::int64_t{attackNumber},
                         std::int64_t{layer},
                         std::int64_t{picture},
                         std::int64_t{invisible},
                         std::int64_t{giant},
                         std::int64_t{swordType},
                         std::int64_t{frameIndex},
                         std::int64_t{frameSteps},
                         std::int64_t{onScreen},
                         std::int64_t{destroyMark}})
    hash.AddInt(v);
  for (std::int32_t a : moveArgs)
    hash.AddInt(a);
  for (double v : {left, top, right, bottom, vx, vy, carryX, carryY, accel, accelX, accelY,
                   speedSum, vertSum, moveSpeed, wavePhase, waveCos, waveSin})
    hash.AddDouble(v);
  // The count goes in before the ids, so the length of the list is part of the hash too.
  hash.Add(hitList.size());
  for (std::int32_t hit : hitList)
    hash.AddInt(hit);
}

}  // namespace vex
