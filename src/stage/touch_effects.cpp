/*
 * Applies the effects of the block under the hero and hands out the items blocks hold. Run starts
 * an effect when none is active, then applies the active one to the hero's velocity and counts it
 * down in sub-steps. BlockItem keeps its own cool-down and is also called by Run for springs. The
 * progress of both is stored in the hero, so this object keeps no state of its own between calls.
 */
#include "stage/touch_effects.h"

#include "flow/movement.h"
#include "stage/hero.h"

namespace vex {

namespace {
// Sub-steps (x N) before a block's item can be taken again.
constexpr std::int32_t kItemCooldownFrames = 60;
constexpr double kHalfBlock = 16;
}  // namespace

cTouchEffects::cTouchEffects(const cBlockCollision& collision, const cMoveEnv& env,
                             cStageTally& tally, cItemGiver& items)
    : collision(collision), env(env), tally(tally), items(items) {}

const cBlockCell* cTouchEffects::StandingBlock(const cHero& hero) const {
  // The type is asked for the hero's own force, so a block can be absent for this hero while
  // present on the map.
  if (hero.standBlock == kNoBlock || collision.TypeFor(hero.standBlock, hero.force) == kBlockNone)
    return nullptr;
  return collision.Map().Block(hero.standBlock);
}

std::int32_t cTouchEffects::Run(cHero& hero) {
  // Leaves a running effect frozen, since the countdown below isn't reached.
  if (hero.flying) return 0;
  const std::int32_t n = env.judge.subSteps;
  if (const cBlockCell* block = StandingBlock(hero)) {
    // Any other effect lifts a no-jump mark; a plain block does not.
    if (block->touchEffect != kTouchNone && block->touchEffect != kTouchNoJump)
      hero.jumpForbidden = 0;
    // A new effect waits until the active one has run out, so stepping onto another block doesn't
    // replace it midway.
    if (hero.effectLeft == 0) {
      switch (block->touchEffect) {
        case kTouchSpring:
          Spring(hero, *block);
          if (block->itemKind == 1 || block->itemKind == 2) {
            // A nonzero result means the stage ends or the hero dies, so it goes straight back to
            // the caller.
            if (const std::int32_t result = BlockItem(hero); result != 0) return result;
          }
          break;
        case kTouchNoJump:
          hero.jumpForbidden = 1;
          break;
        case kTouchSpeed:
          hero.effectKind = kTouchSpeed;
          // The value is a percentage: 150 multiplies vx by 1.5 in each of the n sub-steps,
          // starting with this one.
          hero.effectValue = block->effectValue * 0.01;
          hero.effectLeft = n;
          break;
        case kTouchPushLeft:
        case kTouchPushRight:
          hero.effectKind = block->touchEffect;
          // The value is in tenths, shared over n sub-steps: 20 with n = 4 adds 0.5 each time.
          hero.effectValue = block->effectValue * 0.1 / n;
          hero.effectLeft = n;
          break;
        default:
          break;
      }
    }
  }
  if (hero.effectLeft <= 0) return 0;
  switch (hero.effectKind) {
    case kTouchSpeed:
      hero.vx *= hero.effectValue;
      break;
    case kTouchPushLeft:
      hero.vx -= hero.effectValue;
      if (hero.inertiaX > 0) hero.inertiaX = 0;
      break;
    case kTouchPushRight:
      hero.vx += hero.effectValue;
      if (hero.inertiaX < 0) hero.inertiaX = 0;
      break;
    default:
      break;
  }
  if (--hero.effectLeft == 0) {
    hero.effectKind = kTouchNone;
    hero.effectValue = 0;
    GroundStick(hero);
  }
  return 0;
}

void cTouchEffects::Spring(cHero& hero, const cBlockCell& block) {
  tally.sounds.Add(kSoundSpring);
  const double g = env.judge.gravityPerStep;
  // The height is a signed byte of half blocks.
  const auto height = static_cast<std::int8_t>(block.effectValue & 0xFF);
  // A value of 4 asks for a 64-pixel rise, while 250 reads as -6 because of the signed byte.
  hero.vy = JumpSpeedForHeight(kHalfBlock * height, g) * env.heroJumpScale;
  hero.jumping = 1;
  hero.riseEnded = 1;
  hero.jumpReady = 0;
  // A jump command running now neither starts a jump nor cuts this rise.
  hero.jumpCounter = SubStepsToApex(hero.vy, g, env.judge.subSteps);
}

std::int32_t cTouchEffects::BlockItem(cHero& hero) {
  const cBlockCell* block = hero.flying ? nullptr : StandingBlock(hero);
  if (block && (block->itemKind == 1 || block->itemKind == 2) && hero.itemCooldown == 0) {
    // The cool-down counts calls, not frames: with 4 sub-steps it starts at 240.
    hero.itemCooldown = kItemCooldownFrames * env.judge.subSteps;
    // While this is set, the change-of-block test below can't clear the cool-down.
    hero.itemThisStep = 1;
    return items.GiveItem(hero, block->itemKind, block->itemIndex);
  }
  if (hero.itemCooldown <= 0) return 0;
  // Leaving the ground ends the cool-down, so landing on the same block can give its item again.
  if (hero.airborne) {
    hero.itemCooldown = 0;
    return 0;
  }
  --hero.itemCooldown;
  // Stepping onto another block lets its item be taken at once.
  if (!hero.itemThisStep && block && hero.lastStandBlock != hero.prevStandBlock) {
    // The giving test has already run in this call, so the new block's item comes with the next
    // one.
    hero.itemCooldown = 0;
    GroundStick(hero);
  }
  return 0;
}

void cTouchEffects::GroundStick(cHero& hero) {
  // Held as a double so that 1 / n and 7 / n aren't truncated.
  const double n = env.judge.subSteps;
  if (env.oldGroundStick) {
    if (hero.vy >= 0) hero.vy += 1;
    return;
  }
  if (hero.vy < 0 || hero.vy > 1 / n || hero.riding || hero.airborne) return;
  const double y = hero.bottom + 4;
  // Probes 4 pixels below the feet at the place the hero will reach after this sub-step's
  // horizontal move.
  const cBlockSample s =
      collision.SampleEdge(hero, hero.left + hero.vx, y, hero.right + hero.vx, y);
  // The downward speed totals 7 pixels over n sub-steps, 1.75 each when n is 4.
  if (s.type != kBlockNone) hero.vy = 7 / n;
}

}  // namespace vex
