/*
 * Advances shots and swords by one sub-step. MoveAll walks the list: a flying shot gets its
 * velocity from Fly, a sword its frame and box from SwingStep, then Move applies the velocity and
 * the list's cached range is renewed before the margin and block tests. BeginMarks saves the view
 * and the last node, and either MoveAll or FinishMarks turns them into on-screen marks, whichever
 * runs first.
 */
#include "stage/shot_update.h"

#include <algorithm>

#include "core/numeric.h"
#include "data/project.h"
#include "stage/block_collision.h"
#include "stage/chara_list.h"
#include "stage/move_env.h"
#include "stage/screen_rect.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

constexpr double kScreenW = 640;
constexpr double kScreenH = 480;
constexpr double kBlock = 32;

enum SwordPlacement : std::int32_t { kInFront = 0, kBehind = 1, kAbove = 2, kBelow = 3 };

// Samples across a span: every block, the last one at the far edge.
template <class F>
bool AnySample(double from, double to, std::int32_t size, F&& test) {
  // A span no longer than a block touches at most two of them, so its ends are enough. A longer
  // one from 10 to 109 is tested at 10, 42, 74, 106 and 109.
  if (size <= kBlock) return test(from) || test(to);
  for (double v = from; v < to; v += kBlock)
    if (test(v)) return true;
  return test(to);
}

}  // namespace

cShotUpdate::cShotUpdate(cShotList& shots, cCharaList& charas, const cMoveEnv& env,
                         const cBlockCollision& collision, const cStageWorld& world)
    : shots(shots), charas(charas), env(env), collision(collision), world(world) {}

bool cShotUpdate::OnScreenAt(const cShot& s, double x, double y) {
  return s.right >= x && s.left < x + kScreenW && s.bottom >= y && s.top < y + kScreenH;
}

bool cShotUpdate::OnScreen(const cShot& s) const {
  return OnScreenAt(s, world.ScrollX(), world.ScrollY());
}

void cShotUpdate::MarkOnScreen() {
  for (std::int32_t node = shots.First(); node != cShotList::kEnd; node = shots.Next(node)) {
    if (shots.Removed(node)) continue;
    cShot& s = shots.At(node);
    s.onScreen = OnScreen(s) ? 1 : 0;
  }
}

void cShotUpdate::BeginMarks() {
  // Meeting this node is what ends the marking, so it must still be in the list when MoveAll or
  // FinishMarks walks it.
  markUntil = shots.Last();
  marksPending = markUntil != cShotList::kEnd;
  markX = world.ScrollX();
  markY = world.ScrollY();
}

void cShotUpdate::FinishMarks() {
  if (!marksPending) return;
  marksPending = false;
  // Nothing moved the shots since BeginMarks.
  for (std::int32_t node = shots.First(); node != cShotList::kEnd; node = shots.Next(node)) {
    if (!shots.Removed(node)) {
      cShot& s = shots.At(node);
      s.onScreen = OnScreenAt(s, markX, markY) ? 1 : 0;
    }
    if (node == markUntil) break;
  }
}

void cShotUpdate::MoveAll(bool firstSubStep) {
  const cStageData& stage = world.Project().stage;
  // Shots made since BeginMarks keep the marks they were made with.
  bool marking = marksPending;
  marksPending = false;
  for (std::int32_t node = shots.First(); node != cShotList::kEnd;) {
    const std::int32_t next = shots.Next(node);
    const bool mark = marking;
    // This comes before the removed test because the last node to mark may itself have been
    // removed; skipping it first would let the marking run on into newer shots.
    if (node == markUntil) marking = false;
    if (shots.Removed(node)) {
      node = next;
      continue;
    }
    cShot& s = shots.At(node);
    // The mark uses the rectangle from before this sub-step's move, as it was at BeginMarks.
    if (mark) s.onScreen = OnScreenAt(s, markX, markY) ? 1 : 0;
    const bool sword = s.kind == kSwordKind;
    bool gone = !(sword ? SwingStep(s) : Fly(s));
    if (!gone) {
      Move(s);
      shots.Moved(node);
      if (!sword) {
        const cMarginRecord& margin = s.ownerIsNpc ? stage.enemyShotMargin : stage.heroShotMargin;
        gone = (firstSubStep && BeyondMargin(s, margin)) || (!s.passBlocks && InBlocks(s));
      }
    }
    if (gone) shots.Remove(node);
    node = next;
  }
}

bool cShotUpdate::Fly(cShot& s) {
  const bool withScroll = s.syncScroll != 0 && !env.heroTakesAutoScroll;
  // The velocity is rebuilt in each sub-step from the scroll speed or zero. Under gravity vy is
  // kept instead, since the falling speed builds up in it.
  s.vx = withScroll ? env.scrollSpeedX : 0.0;
  if (s.noGravity) s.vy = withScroll ? env.scrollSpeedY : 0.0;
  Steer(s);
  if (s.accelerating) {
    // Because vx starts afresh, the gained speed is summed apart: an accelX of 0.5 adds 0.5, then
    // 1.0, then 1.5. Under gravity vy persists and takes accelY directly.
    s.speedSum += s.accelX;
    if (s.noGravity)
      s.vertSum += s.accelY;
    else
      s.vy += s.accelY;
  }
  s.vx += s.speedSum;
  if (s.noGravity) s.vy += s.vertSum;
  if (s.lifeLimited) {
    if (s.lifeLeft <= 0) return false;
    --s.lifeLeft;
  }
  // It faces the way it flies.
  const double along = s.vx + s.carryX;
  if (along != 0) s.direction = along > 0 ? 1 : 0;
  // Tested before it is counted down, so a moveTime of 3 gives three sub-steps of flight and the
  // fourth ends or stops the shot. A kept shot stays at 0 and is stopped again each time, which
  // undoes what Steer set and picks up the current scroll speed. A negative value is never
  // counted.
  if (s.moveTime == 0) {
    if (!s.keepAfterMove) return false;
    Stop(s);
  } else if (s.moveTime > 0) {
    --s.moveTime;
  }
  return true;
}

void cShotUpdate::Stop(cShot& s) const {
  s.movementKind = kMoveStraight;
  s.speedSum = s.vertSum = 0;
  s.carryX = s.carryY = 0;
  s.accel = s.accelX = s.accelY = 0;
  s.accelerating = 0;
  // A falling shot stays where it is too.
  s.noGravity = 1;
  const bool withScroll = s.syncScroll != 0 && !env.heroTakesAutoScroll;
  s.vx = withScroll ? env.scrollSpeedX : 0.0;
  s.vy = withScroll ? env.scrollSpeedY : 0.0;
}

void cShotUpdate::Move(cShot& s) const {
  if (!s.noGravity) s.vy += env.judge.gravityPerStep;
  // The limit holds for each axis by itself, after the carried velocity is added. The clamped
  // value is stored, so a falling shot's speed cannot build up beyond it.
  const double limit = env.judge.maxSpeedPerStep;
  s.vy += s.carryY;
  if (s.vy != 0) {
    s.vy = std::clamp(s.vy, -limit, limit);
    s.top += s.vy;
    env.bounds.FallY(s.top, s.height);
    s.bottom = s.top + s.height - 1;
  }
  s.vx += s.carryX;
  if (s.vx != 0) {
    s.vx = std::clamp(s.vx, -limit, limit);
    s.left += s.vx;
    s.right = s.left + s.width - 1;
  }
}

bool cShotUpdate::BeyondMargin(const cShot& s, const cMarginRecord& m) const {
  // A shot still on screen stays, even when it touches the map's edge.
  if (OnScreen(s)) return false;
  const double x = world.ScrollX(), y = world.ScrollY();
  const cMapBounds& b = env.bounds;
  // The map's outer edge removes it whatever the margins say.
  if (s.left <= 0 || s.top <= 0 || s.right >= b.X().mapExtent - 1 ||
      s.bottom >= b.Y().mapExtent - 1)
    return true;
  // Margins count in blocks beyond the view: with the view at x 100 and a leftMargin of 2, the
  // shot goes once its right edge is below 100 - 64 = 36.
  return (m.leftOn && s.right < x - kBlock * m.leftMargin) ||
         (m.rightOn && s.left >= x + kScreenW + kBlock * m.rightMargin) ||
         (m.topOn && s.bottom < y - kBlock * m.topMargin) ||
         (m.bottomOn && s.top >= y + kScreenH + kBlock * m.bottomMargin);
}

bool cShotUpdate::InBlocks(const cShot& s) const {
  const cBlockMap& map = collision.Map();
  // Far from every block nothing is in the way.
  const std::int32_t span = std::max(s.width, s.height);
  // Half the span reaches at most span / 64 + 1 blocks from the middle cell: a span of 100 extends
  // 50 dots and asks for 2 blocks. The condition keeps that radius within kMaxClearance.
  if (span < 64 * cBlockMap::kMaxClearance) {
    const std::int32_t middle = map.CellAt(s.left + s.width / 2, s.top + s.height / 2);
    if (map.ClearAround(middle, span / 64 + 1)) return false;
  }
  return AnySample(s.left, s.right, s.width, [&](double x) {
    return AnySample(s.top, s.bottom, s.height, [&](double y) {
      return collision.TypeFor(map.CellAt(x, y), s.force) != kBlockNone;
    });
  });
}

bool cShotUpdate::SwingStep(cShot& s) {
  const cChara* owner = charas.Find(s.owner);
  if (!owner) return false;
  const std::vector<cSwordType>& types = world.Project().databases.swordTypes;
  if (s.swordType < 0 || static_cast<std::size_t>(s.swordType) >= types.size()) return false;
  const std::vector<cSwordFrame>& frames = types[static_cast<std::size_t>(s.swordType)].frames;
  const auto lasts = [&](std::int32_t i) {
    // A duration of 2 with 4 sub-steps lasts 2 * 6 * 4 = 48 calls. The 64-bit product keeps long
    // durations from overflowing.
    return std::int64_t{frames[static_cast<std::size_t>(i)].duration} * 6 * env.judge.subSteps;
  };
  // A frame whose time is up gives way to the next (one of no time is skipped).
  while (static_cast<std::size_t>(s.frameIndex) < frames.size() &&
         s.frameSteps >= lasts(s.frameIndex)) {
    ++s.frameIndex;
    s.frameSteps = 0;
  }
  if (static_cast<std::size_t>(s.frameIndex) >= frames.size()) return false;
  const cSwordFrame& frame = frames[static_cast<std::size_t>(s.frameIndex)];
  // The size changes at a frame's first sub-step and must be set before PlaceSword, which
  // positions the box by it.
  if (s.frameSteps == 0) {
    s.width = ClampToInt(std::int64_t{frame.hitW} * s.giant);
    s.height = ClampToInt(std::int64_t{frame.hitH} * s.giant);
  }
  PlaceSword(s, *owner, frame);
  ++s.frameSteps;
  return true;
}

void cShotUpdate::PlaceSword(cShot& s, const cChara& owner, const cSwordFrame& frame) const {
  const bool right = owner.direction == 1;
  s.direction = right ? 1 : 0;
  const cScreenRect r = ScreenRectOf(owner, world);
  const double sx = TruncToInt(world.ScrollX()), sy = TruncToInt(world.ScrollY());
  // Screen rectangle plus scroll gives map coordinates. Edges are inclusive, hence the + 1 on the
  // far sides: an owner spanning 100 to 131 has a box 20 wide start at 132 on its right or at 80
  // on its left.
  const double L = sx + r.left, T = sy + r.top, R = sx + r.Right(), B = sy + r.Bottom();
  const double midLeft = sx + r.CentreX() - s.width / 2;
  const double midTop = sy + r.CentreY() - s.height / 2;
  switch (frame.placement) {
    case kBehind:
      s.left = right ? L - s.width : R + 1;
      s.top = midTop;
      // A sword behind its owner faces away from it.
      s.direction = right ? 0 : 1;
      break;
    case kAbove:
      s.left = midLeft;
      s.top = T - s.height;
      break;
    case kBelow:
      s.left = midLeft;
      s.top = B + 1;
      break;
    default:
      s.left = right ? R + 1 : L - s.width;
      s.top = midTop;
      break;
  }
  // Offsets count from the owner's front: mirrored for a right-facing owner on request.
  const double dx = static_cast<double>(std::int64_t{frame.offsetX} * s.giant);
  const double dy = static_cast<double>(std::int64_t{frame.offsetY} * s.giant);
  s.left += right && frame.mirrorX ? -dx : dx;
  s.top += right && frame.mirrorY ? -dy : dy;
  env.bounds.FallY(s.top, s.height);
  s.UpdateRect();
}

}  // namespace vex
