/*
 * Stops a character at the solid blocks of the map, one axis at a time, and holds the hero inside
 * the screen. The edge methods sample dots along one side of the rectangle, pick the most severe
 * block, and on a hit normally either report it as fatal or move the character flush with the
 * block, set its state flags and run its triggers. Clear lets the axis methods skip the samples
 * when no block is near. The Collide methods choose the edge order from the movement; the Recheck
 * methods test again without counting another frame in the air.
 */
#include "stage/block_collision.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/numeric.h"
#include "stage/hero.h"

namespace vex {

namespace {
constexpr std::int32_t kBlockDots = 32;

// The dot's offset inside its block.
std::int32_t InBlock(double v) {
  // The remainder of a negative value is negative: -5 gives -5, which becomes 27.
  const std::int32_t t = TruncToInt(v) % kBlockDots;
  return t < 0 ? t + kBlockDots : t;
}

bool IsHero(const cChara& c) {
  return c.isNpc == 0;
}

bool DiesOnBlocks(const cChara& c) {
  return c.flying && c.flyBlockMode == 2;
}

void RunSideTriggers(cChara& c, TriggerKind side) {
  c.RunTrigger(TriggerKind::TouchBlock);
  c.RunTrigger(TriggerKind::BlockLeftOrRight);
  c.RunTrigger(side);
}

void RunVerticalTriggers(cChara& c, TriggerKind side) {
  c.RunTrigger(TriggerKind::TouchBlock);
  c.RunTrigger(TriggerKind::BlockAboveOrBelow);
  c.RunTrigger(side);
}

// Keeps the more severe sample; between equal ones the nearer to the edge's
// middle.
struct cNearest {
  cBlockSample best;
  double distance = 0;
  void Take(std::int32_t cell, std::int32_t type, double d, bool first) {
    // A higher type number is the more severe. The first flag lets the opening sample in without
    // comparing it with the empty defaults.
    if (!first && type < best.type) return;
    if (!first && type == best.type && d >= distance) return;
    best = {cell, type};
    distance = d;
  }
};
}  // namespace

cBlockCollision::cBlockCollision(const cBlockMap& map, const cMoveEnv& env, cExecContext& context)
    : map(map), env(env), context(context) {}

std::int32_t cBlockCollision::TypeFor(std::int32_t cell, std::int32_t force) const {
  return map.TypeFor(cell, force, context);
}

// Takes sizeFactor + 1 samples, one base size less a dot apart: factor 2 and a base of 32 give
// offsets 0, 31 and 62. The end point only serves to tell the direction and the middle.
cBlockSample cBlockCollision::SampleEdge(const cChara& c, double x1, double y1, double x2,
                                         double y2) const {
  const std::int32_t k = std::max<std::int32_t>(c.type.sizeFactor, 1) + 1;
  const bool vertical = x1 == x2 && y1 != y2;
  // Far from every block all samples are empty: one look instead of k. The
  // samples lie within half their span of its middle, and so do their cells
  // (plus the one they share), held to the map's edges or not.
  const double span = (k - 1) * static_cast<double>(vertical ? c.baseHeight - 1 : c.baseWidth - 1);
  // 64 is two blocks, so span / 64 is half the span in blocks; a span of 62 asks for a radius of
  // 1. A span too long for the clearance data falls through to the samples.
  if (span >= 0 && span < 64 * cBlockMap::kMaxClearance) {
    const std::int32_t middle =
        vertical ? map.CellAt(x1, y1 + span / 2) : map.CellAt(x1 + span / 2, y1);
    if (map.ClearAround(middle, static_cast<std::int32_t>(span / 64) + 1)) return {};
  }
  if (vertical) {
    // Down the edge the first of equal samples wins.
    cBlockSample best;
    const double step = c.baseHeight - 1;
    for (std::int32_t i = 0; i < k; ++i) {
      const std::int32_t cell = map.CellAt(x1, y1 + i * step);
      const std::int32_t type = TypeFor(cell, c.force);
      if (i == 0 || type > best.type) best = {cell, type};
    }
    return best;
  }
  const double step = c.baseWidth - 1;
  const double middle = (x1 + x2) / 2;
  cNearest nearest;
  for (std::int32_t i = 0; i < k; ++i) {
    const double x = x1 + i * step;
    const std::int32_t cell = map.CellAt(x, y1);
    nearest.Take(cell, TypeFor(cell, c.force), std::fabs(x - middle), i == 0);
  }
  return nearest.best;
}

cBlockSample cBlockCollision::SampleFeet(const cChara& c) const {
  const std::int32_t f = std::max<std::int32_t>(c.type.sizeFactor, 1);
  // Odd in each case, 3 for factors 1 and 2 and 5 for 3 and 4, so one sample falls near the
  // middle.
  const std::int32_t count = f % 2 == 1 ? f + 2 : f + 1;
  const std::int32_t step = c.width / (count - 1);
  const double middle = (c.left + c.right) / 2;
  cNearest nearest;
  for (std::int32_t i = 0; i < count; ++i) {
    // The step is a whole number, so the last sample is set on the right side itself instead of
    // falling short.
    const double x = i == count - 1 ? c.right : c.left + static_cast<double>(i) * step;
    const std::int32_t cell = map.CellAt(x, c.bottom);
    nearest.Take(cell, TypeFor(cell, c.force), std::fabs(x - middle), i == 0);
  }
  return nearest.best;
}

std::int32_t cBlockCollision::SolidAt(double left, double top, double right, double bottom,
                                      std::int32_t force) const {
  std::int32_t worst = kBlockNone;
  for (const auto& [x, y] : {std::pair{left, top}, std::pair{right, top}, std::pair{left, bottom},
                             std::pair{right, bottom}})
    worst = std::max(worst, TypeFor(map.CellAt(x, y), force));
  return worst;
}

bool cBlockCollision::Passes(const cChara& c) const {
  return c.flying && c.flyBlockMode == 0;
}

// False means only that blocks may be near, and sends the caller on to the full samples.
bool cBlockCollision::Clear(const cChara& c) const {
  // A repeated question about an unmoved rectangle is answered from the last result. Each value
  // the result rests on is compared, the map's clearance version included, so a new input to the
  // calculation needs a field here too.
  cClearMemo& m = lastClear;
  if (m.valid && m.left == c.left && m.top == c.top && m.right == c.right && m.bottom == c.bottom &&
      m.sizeFactor == c.type.sizeFactor && m.baseWidth == c.baseWidth &&
      m.baseHeight == c.baseHeight && m.version == map.ClearanceVersion())
    return m.clear;
  const double k = std::max<std::int32_t>(c.type.sizeFactor, 1);
  // Every sample lies in the square of this side from the top-left corner.
  const double reach = std::max(
      {c.right - c.left, c.bottom - c.top, k * (c.baseWidth - 1), k * (c.baseHeight - 1), 0.0});
  bool clear = false;
  if (reach < 64.0 * (cBlockMap::kMaxClearance - 1)) {
    const std::int32_t middle = map.CellAt(c.left + reach / 2, c.top + reach / 2);
    clear = map.ClearAround(middle, static_cast<std::int32_t>(reach / 64) + 1);
  }
  m = {c.left,
       c.top,
       c.right,
       c.bottom,
       c.type.sizeFactor,
       c.baseWidth,
       c.baseHeight,
       map.ClearanceVersion(),
       clear,
       true};
  return clear;
}

void cBlockCollision::NothingBelow(cChara& c) const {
  c.standBlock = kNoBlock;
  ++c.airCounter;
  // With airFrames at 3, the third miss in a row marks it airborne; Land sets the count back to 0.
  if (c.airCounter < env.judge.airFrames) return;
  if (!IsHero(c)) {
    c.airborne = 1;
  } else if (!c.riding) {
    c.airborne = 1;
    static_cast<cHero&>(c).jumpReady = 1;
  }
}

std::int32_t cBlockCollision::CollideX(cChara& c) {
  if (Passes(c) || Clear(c)) return kCollideOk;
  // The side it moves towards goes first, and the other edge is then sampled at the corrected
  // position.
  const bool rightFirst = c.vx > 0 || (c.flying && c.flyBlockMode == 1);
  if (rightFirst) {
    if (RightEdge(c) == kCollideFatal) return kCollideFatal;
    return LeftEdge(c);
  }
  if (LeftEdge(c) == kCollideFatal) return kCollideFatal;
  return RightEdge(c);
}

std::int32_t cBlockCollision::RecheckX(cChara& c) {
  if (Passes(c) || Clear(c)) return kCollideOk;
  if (RightEdge(c) == kCollideFatal) return kCollideFatal;
  return LeftEdge(c);
}

std::int32_t cBlockCollision::LeftEdge(cChara& c) {
  const cBlockSample s = SampleEdge(c, c.left, c.top, c.left, c.bottom);
  if (s.type == kBlockNone) return kCollideOk;
  if ((s.type == kBlockDeadly && IsHero(c)) || DiesOnBlocks(c)) return kCollideFatal;
  c.blockedL = 1;
  c.inertiaX = 0;
  // A left side at 60 is 28 dots into its block and moves by 4 to 64, the next block's first dot.
  c.left += kBlockDots - InBlock(c.left);
  c.UpdateRect();
  c.lastWallSide = 0;
  RunSideTriggers(c, TriggerKind::BlockLeft);
  return kCollideOk;
}

std::int32_t cBlockCollision::RightEdge(cChara& c) {
  const cBlockSample s = SampleEdge(c, c.right, c.top, c.right, c.bottom);
  if (s.type == kBlockNone) return kCollideOk;
  if ((s.type == kBlockDeadly && IsHero(c)) || DiesOnBlocks(c)) return kCollideFatal;
  c.blockedR = 1;
  c.inertiaX = 0;
  // A right side at 70 is 6 dots in, so the character moves back by 7 and the side ends at 63.
  c.left -= InBlock(c.right) + 1;
  c.UpdateRect();
  c.lastWallSide = 1;
  RunSideTriggers(c, TriggerKind::BlockRight);
  return kCollideOk;
}

std::int32_t cBlockCollision::CollideY(cChara& c) {
  // Cleared before the early returns, so an earlier block is not left behind as the one stood on.
  c.standBlock = kNoBlock;
  if (Passes(c)) return kCollideOk;
  if (Clear(c)) {
    // Skipping the samples must still count the frame in the air.
    NothingBelow(c);
    return kCollideOk;
  }
  bool stop = false;
  const bool bottomFirst = c.vy > 0 || (c.flying && c.flyBlockMode == 1);
  if (bottomFirst) {
    if (BottomEdge(c, false, stop) == kCollideFatal) return kCollideFatal;
    return TopEdge(c);
  }
  if (TopEdge(c) == kCollideFatal) return kCollideFatal;
  return BottomEdge(c, false, stop);
}

std::int32_t cBlockCollision::RecheckY(cChara& c) {
  if (Passes(c) || Clear(c)) return kCollideOk;
  bool stop = false;
  if (BottomEdge(c, true, stop) == kCollideFatal) return kCollideFatal;
  // Still rising with a block at the feet: the top edge is left alone.
  if (stop) return kCollideOk;
  return TopEdge(c);
}

std::int32_t cBlockCollision::BottomEdge(cChara& c, bool recheck, bool& stop) {
  const cBlockSample s = SampleEdge(c, c.left, c.bottom, c.right, c.bottom);
  if (s.type == kBlockNone) {
    if (!recheck) NothingBelow(c);
    return kCollideOk;
  }
  if (!recheck) c.standBlock = s.cell;
  if (s.type == kBlockDeadly) {
    c.lastStandBlock = s.cell;
    if (IsHero(c)) return kCollideFatal;
  }
  if (DiesOnBlocks(c)) return kCollideFatal;
  // While it rises, a walking character passes its feet through the block unless landWhileRising
  // is set.
  if (env.landWhileRising || c.flying || c.vy >= 0) {
    Land(c, s);
  } else if (recheck) {
    stop = true;
  }
  return kCollideOk;
}

void cBlockCollision::Land(cChara& c, const cBlockSample& bottom) {
  // Sampled before c.top changes, while the feet are still inside the block.
  c.standBlock = IsHero(c) ? SampleFeet(c).cell : bottom.cell;
  c.lastStandBlock = c.standBlock;
  c.vy = 0;
  c.inertiaY = 0;
  c.blockedD = 1;
  c.airCounter = 0;
  c.airborne = 0;
  c.jumping = 0;
  c.riseEnded = 0;
  c.knocked = 0;
  if (!IsHero(c)) c.headHit = 0;
  c.top -= InBlock(c.bottom) + 1;
  c.UpdateRect();
  RunVerticalTriggers(c, TriggerKind::BlockBelow);
}

std::int32_t cBlockCollision::TopEdge(cChara& c) {
  const cBlockSample s = SampleEdge(c, c.left, c.top, c.right, c.top);
  if (s.type == kBlockNone) return kCollideOk;
  if ((s.type == kBlockDeadly && IsHero(c)) || DiesOnBlocks(c)) return kCollideFatal;
  c.jumping = 1;
  c.riseEnded = 1;
  c.headHit = 1;
  c.blockedU = 1;
  c.vy = 0;
  c.inertiaY = 0;
  if (!env.keepKnockOnHeadHit) c.knockY = 0;
  c.top += kBlockDots - InBlock(c.top);
  c.UpdateRect();
  RunVerticalTriggers(c, TriggerKind::BlockAbove);
  return kCollideOk;
}

namespace {
// Which screen edge the span [start, start + size) crosses on `axis`: -1 the
// start, 1 the end, 0 none; `held` is where that edge holds it.
std::int32_t ScreenEdge(const cScrollAxis& axis, double start, std::int32_t size, double& held) {
  // The rounding differs: a start of 9.9 at position 10.2 gives 9 - 10 = -1 with autoOn, but -0.3
  // cut to 0 without it.
  const std::int32_t onScreen = axis.autoOn ? TruncToInt(start) - TruncToInt(axis.position)
                                            : TruncToInt(start - axis.position);
  if (onScreen < 0) {
    held = axis.position;
    return -1;
  }
  // A size of 32 on a screen of 640 is let through at 607 and held there from 608 on.
  if (onScreen + size < axis.screenSize) return 0;
  held = axis.position + axis.screenSize - size - 1;
  return 1;
}
}  // namespace

std::int32_t cBlockCollision::ClampToScreenX(cHero& hero) {
  const cScrollAxis& axis = env.bounds.X();
  if (!axis.autoOn && !hero.flying) return kCollideOk;
  // hero.left goes in by value and comes back through held, which is untouched when no edge is
  // crossed.
  const std::int32_t edge = ScreenEdge(axis, hero.left, hero.width, hero.left);
  if (edge == 0) return kCollideOk;
  (edge < 0 ? hero.blockedL : hero.blockedR) = 1;
  hero.UpdateRect();
  return kCollideOk;
}

std::int32_t cBlockCollision::ClampToScreenY(cHero& hero) {
  const cScrollAxis& axis = env.bounds.Y();
  if (!axis.autoOn && !hero.flying) return kCollideOk;
  const std::int32_t edge = ScreenEdge(axis, hero.top, hero.height, hero.top);
  if (edge == 0) return kCollideOk;
  (edge < 0 ? hero.blockedU : hero.blockedD) = 1;
  hero.UpdateRect();
  // Pushed off the bottom of the screen, a walking hero dies.
  return edge > 0 && !hero.flying ? kCollideFatal : kCollideOk;
}

}  // namespace vex
