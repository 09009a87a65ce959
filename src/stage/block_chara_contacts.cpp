/*
 * Resolves how characters meet block characters, which act as moving solid rectangles. Once these
 * have moved, their boxes are collected; each contact check then finds the overlapped ones, works
 * out where the character should go, moves it, runs triggers and reports a crush. Boxes are only a
 * quick first test, so a hit is confirmed against the live character. Rides are recorded through
 * the character list, and a rider is later carried by the distance its carrier moved since the
 * last recorded position. Y grows downwards.
 */
#include "stage/block_chara_contacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vex {

namespace {
constexpr double kBackOutStep = 0.1;
// Fifteen steps of 0.1 let a character back out by at most 1.5 dots.
constexpr std::int32_t kBackOutSteps = 15;
// How far a rider's feet may be from the top of what it rides, for rounding.
constexpr double kStandSlack = 0.5;

template <class B>
bool Overlap(const cChara& a, const B& b) {
  // Right and bottom are inclusive, so rectangles that share just an edge line overlap. A NaN side
  // makes the test false.
  return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

bool IsHero(const cChara& c) {
  return c.isNpc == 0;
}

double CentreX(const std::array<double, 4>& rect) {
  return (rect[0] + rect[2]) / 2;
}

// Whether `c` stands on top of `under`.
template <class B>
bool StandsOn(const cChara& c, const B& under) {
  // With an inclusive bottom, feet at 99 stand exactly on a top of 100; 98.5 to 99.5 still count.
  return c.right >= under.left && c.left <= under.right &&
         std::fabs(c.bottom + 1 - under.top) <= kStandSlack;
}
}  // namespace

cBlockCharaContacts::cBlockCharaContacts(cBlockCollision& collision, cCharaList& charas,
                                         const cMoveEnv& env)
    : collision(collision), charas(charas), env(env) {}

void cBlockCharaContacts::Reset(std::size_t capacity) {
  blockCharas.clear();
  blockCharas.reserve(capacity);
}

void cBlockCharaContacts::CollectBlockCharas() {
  blockCharas.clear();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Starts inside out, so that with no block characters every finite rectangle fails the overlap
  // test.
  allBoxes = {kNoId, kInf, kInf, -kInf, -kInf};
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node)) {
    if (charas.Removed(node)) continue;
    const cNpc& npc = charas.At(node);
    if (npc.type.isBlockChara != 0 && npc.active && npc.Alive()) {
      blockCharas.push_back({npc.id, npc.left, npc.top, npc.right, npc.bottom});
      // A box with a NaN side overlaps nothing and widens nothing.
      allBoxes.left = std::min(allBoxes.left, npc.left);
      // The running bound has to stay the first argument: std::min and std::max return it when a
      // comparison with NaN is false.
      allBoxes.top = std::min(allBoxes.top, npc.top);
      allBoxes.right = std::max(allBoxes.right, npc.right);
      allBoxes.bottom = std::max(allBoxes.bottom, npc.bottom);
    }
  }
}

// Looks the character up again by id, because a collected box does not tell whether its owner is
// still alive, active and a block character. Also null for `c` itself, whose own box may be in the
// list.
cChara* cBlockCharaContacts::BlockChara(std::int32_t id, const cChara& c) {
  cChara* b = charas.Find(id);
  if (!b || b == &c || !b->Alive() || !b->active || b->type.isBlockChara == 0) return nullptr;
  return b;
}

// Only gathers targets and leaves `c` unmoved, so every overlap is judged from the same position.
// The kept rectangles of both, ordered left, top, right, bottom, tell which side the contact came
// from.
cBlockCharaContacts::cTargets cBlockCharaContacts::FindTargets(const cChara& c) {
  cTargets t;
  if (!Overlap(c, allBoxes)) return t;
  const std::array<double, 4>& was = c.keptRect;
  for (const cBlockBox& box : blockCharas) {
    if (!Overlap(c, box)) continue;
    const cChara* b = BlockChara(box.id, c);
    if (!b || !Overlap(c, *b)) continue;
    const std::array<double, 4>& bWas = b->keptRect;
    if (was[3] < bWas[1]) {
      // It came from above: the highest landing wins.
      const double top = b->top - c.height;
      // A block top of 100 and a height of 32 give a target of 68, which puts the inclusive bottom
      // at 99.
      if (t.landId == kNoId || top < t.land) {
        t.land = top;
        t.landId = b->id;
      }
    } else if (was[1] > bWas[3]) {
      const double top = b->bottom + 1;
      // Under several ceilings the lowest one wins, and its vertical speed is kept with it.
      if (!t.headHit || top > t.head) {
        t.head = top;
        t.headVy = b->vy;
      }
      t.headHit = true;
    } else {
      // From the side it was on; when both stood centred, from the way it moved.
      const double apart = CentreX(was) - CentreX(bWas);
      // With equal centres, moving right relative to the block character means it came from the
      // left.
      const bool fromLeft = apart < 0 || (apart == 0 && c.vx - b->vx > 0);
      t.sideId = b->id;
      t.sideLeft = b->left;
      if (fromLeft) {
        // Leaves the edges 1.5 apart, as the push to the right does: against a left side of 100, a
        // width of 32 gives left 67.5 and right 98.5. The farthest push in each direction wins.
        const double left = b->left - c.width - 0.5;
        if (!t.pushedLeft || left < t.toLeft) t.toLeft = left;
        t.pushedLeft = true;
      } else {
        const double left = b->right + 1.5;
        if (!t.pushedRight || left > t.toRight) t.toRight = left;
        t.pushedRight = true;
      }
    }
  }
  return t;
}

// Tests a position without moving `c`. `exceptId` leaves out the block character being landed on,
// so that it cannot deny room on its own top.
bool cBlockCharaContacts::FreeAt(const cChara& c, double left, double top, std::int32_t exceptId) {
  const double right = left + c.width - 1;
  const double bottom = top + c.height - 1;
  if (collision.SolidAt(left, top, right, bottom, c.force) != kBlockNone) return false;
  for (const cBlockBox& box : blockCharas) {
    if (box.id == exceptId || left > box.right || right < box.left || top > box.bottom ||
        bottom < box.top)
      continue;
    const cChara* b = BlockChara(box.id, c);
    if (b && left <= b->right && right >= b->left && top <= b->bottom && bottom >= b->top)
      return false;
  }
  return true;
}

// Applies the targets in a fixed order: landing, head hit, sideways push, triggers, backing out,
// ride upkeep. dx and dy collect small steps opposite to the moves made here, for use if a move
// ended inside terrain.
std::int32_t cBlockCharaContacts::Contacts(cChara& c) {
  // A jump may have left the block character it stood on.
  if (!c.riding && c.riddenId != kNoId) StopRide(c);
  if (c.flying && c.flyBlockMode == 0) return kCollideOk;
  // A flyer far from every block character meets none: the look costs less
  // than the call.
  if (c.flying && !Overlap(c, allBoxes)) return kCollideOk;
  const cTargets t = FindTargets(c);
  if (c.flying) return ResolveFlying(c, t);

  double dx = 0;
  double dy = 0;
  // A block character pressing it where there is no room to go crushes it.
  bool noRoom = false;
  if (t.landId != kNoId) {
    cChara* under = charas.Find(t.landId);
    if (under && FreeAt(c, c.left, t.land, t.landId)) {
      // Compared before Land changes c.top: a character lifted up backs out downwards, and the
      // other way round.
      dy = t.land < c.top ? kBackOutStep : -kBackOutStep;
      Land(c, *under, t.land);
    } else {
      noRoom = true;
    }
  }
  const bool headRoom = t.headHit && FreeAt(c, c.left, t.head, kNoId);
  noRoom = noRoom || (t.headHit && !headRoom);
  if (headRoom) {
    c.top = t.head;
    c.UpdateRect();
    c.vy = t.headVy;
    c.inertiaY = 0;
    c.jumping = c.riseEnded = c.headHit = 1;
    c.blockedU = 1;
    if (!env.keepKnockOnBlockChara) c.knockY = 0;
    // The new position may touch terrain; a fatal answer leaves at once, without the triggers and
    // ride upkeep below.
    if (collision.RecheckY(c) == kCollideFatal) return kCollideFatal;
  }
  if (t.pushedRight) {
    c.blockedL = 1;
    c.inertiaX = 0;
    dx = c.left < t.toRight ? -kBackOutStep : kBackOutStep;
    c.left = t.toRight;
  }
  // When both sides push, this later position stands, and the crush test below makes the contact
  // fatal.
  if (t.pushedLeft) {
    c.blockedR = 1;
    c.inertiaX = 0;
    dx = c.left > t.toLeft ? kBackOutStep : -kBackOutStep;
    c.left = t.toLeft;
  }
  c.UpdateRect();
  if (t.pushedLeft || t.pushedRight) {
    // A patrol turns at it, and follows how it moved since.
    c.sideContactId = t.sideId;
    c.sideContactLeft = t.sideLeft;
  }

  if (t.Any()) c.RunTrigger(TriggerKind::TouchBlockChara);
  // A rider's feet rest one dot above its carrier, so the rectangles need not overlap; it runs the
  // touch trigger for that reason too.
  if (c.riding) {
    c.RunTrigger(TriggerKind::TouchBlockChara);
    c.RunTrigger(TriggerKind::OnBlockChara);
    if (IsHero(c)) static_cast<cHero&>(c).jumpForbidden = 0;
  }
  const bool crushed =
      noRoom || (t.pushedLeft && t.pushedRight) || (t.Any() && c.blockedU && c.blockedD);

  // In this mode the steps follow the blocked flags instead of the moves made above: towards the
  // blocked side, with left before right and down before up.
  if (env.backOutByBlockedFlags) {
    dx = c.blockedL ? -kBackOutStep : c.blockedR ? kBackOutStep : 0.0;
    dy = c.blockedD ? kBackOutStep : c.blockedU ? -kBackOutStep : 0.0;
  }
  if (dx != 0 || dy != 0) BackOut(c, dx, dy);
  KeepRide(c);
  return crushed ? kCollideFatal : kCollideOk;
}

// A flyer is moved along one axis only and never starts a ride. In mode 2 any contact is fatal.
std::int32_t cBlockCharaContacts::ResolveFlying(cChara& c, const cTargets& t) {
  if (!t.Any()) return kCollideOk;
  if (c.flyBlockMode == 2) return kCollideFatal;
  // Out along the axis it overlaps least.
  const bool side = t.pushedLeft || t.pushedRight;
  const bool vertical = t.landId != kNoId || t.headHit;
  double moveX = 0;
  double moveY = 0;
  if (t.pushedRight) moveX = t.toRight - c.left;
  if (t.pushedLeft) moveX = t.toLeft - c.left;
  if (t.landId != kNoId) moveY = t.land - c.top;
  if (t.headHit) moveY = t.head - c.top;
  // A needed move of 3 across and -10 up goes across; a tie also goes across.
  const bool alongX = side && (!vertical || std::fabs(moveX) <= std::fabs(moveY));
  if (alongX) {
    c.inertiaX = 0;
    if (t.pushedRight) c.blockedL = 1;
    if (t.pushedLeft) c.blockedR = 1;
    c.left += moveX;
  } else {
    c.inertiaY = 0;
    c.vy = 0;
    if (t.landId != kNoId) c.blockedD = 1;
    if (t.headHit) c.blockedU = 1;
    c.top += moveY;
  }
  c.UpdateRect();
  c.RunTrigger(TriggerKind::TouchBlockChara);
  return (c.blockedL && c.blockedR) || (c.blockedU && c.blockedD) ? kCollideFatal : kCollideOk;
}

void cBlockCharaContacts::Land(cChara& c, cChara& under, double top) {
  c.top = top;
  c.UpdateRect();
  c.vy = 0;
  c.inertiaY = 0;
  c.airCounter = 0;
  c.airborne = 0;
  c.jumping = 0;
  c.riseEnded = 0;
  c.knocked = 0;
  c.blockedD = 1;
  if (IsHero(c))
    static_cast<cHero&>(c).jumpForbidden = 0;
  else
    c.headHit = 0;
  // Read before StartRide can change it. A character that was already riding runs no ridden
  // triggers here, since RideMove runs them for riders.
  const bool wasRiding = c.riding != 0;
  if (c.riddenId != under.id) StartRide(c, under);
  if (wasRiding) return;
  if (IsHero(c)) under.RunTrigger(TriggerKind::RiddenByHero, c.id);
  under.RunTrigger(TriggerKind::RiddenByChara, c.id);
}

void cBlockCharaContacts::BackOut(cChara& c, double dx, double dy) {
  for (std::int32_t i = 0; i < kBackOutSteps; ++i) {
    // Tested before each step, so a character already clear of terrain does not move.
    if (collision.SolidAt(c.left, c.top, c.right, c.bottom, c.force) == kBlockNone) return;
    c.left += dx;
    c.top += dy;
    c.UpdateRect();
  }
}

// An upward knock ends the ride at once. Otherwise the ride stays while the feet are on the
// carrier, passes to another block character under them, or ends.
void cBlockCharaContacts::KeepRide(cChara& c) {
  if (!c.riding) return;
  if (c.knockY < 0) {
    StopRide(c);
    return;
  }
  if (const cChara* under = BlockChara(c.riddenId, c); under && StandsOn(c, *under)) return;
  cChara* below = BlockCharaBelow(c);
  if (!below) {
    StopRide(c);
    return;
  }
  StartRide(c, *below);
  c.airCounter = 0;
  c.knocked = 0;
}

cChara* cBlockCharaContacts::BlockCharaBelow(const cChara& c) {
  for (const cBlockBox& box : blockCharas) {
    if (!StandsOn(c, box)) continue;
    cChara* b = BlockChara(box.id, c);
    if (b && StandsOn(c, *b)) return b;
  }
  return nullptr;
}

void cBlockCharaContacts::StartRide(cChara& c, cChara& under) {
  charas.SetRide(c, under.id);
}

void cBlockCharaContacts::StopRide(cChara& c) {
  charas.SetRide(c, kNoId);
}

// The carrier's shift since the last call is added to the rider's own vx: a carrier gone from 200
// to 203 turns a vx of 2 into 5.
void cBlockCharaContacts::RideMove(cChara& c) {
  cChara* under = charas.Find(c.riddenId);
  if (!under || !under->Alive()) {
    StopRide(c);
    return;
  }
  c.vx += under->left - c.rideLeft;
  // Vertical carrying is withheld only when the setting asks for it and the carrier is a non-flyer
  // standing on a block.
  const bool carried = !(env.noVerticalCarry && !under->flying && under->standBlock != kNoBlock);
  // Vertical speed is replaced, not added to.
  if (carried) c.vy = under->top - c.rideTop;
  // Stored even when the vertical move was withheld, so that no shift is counted twice or saved up
  // for a later call.
  c.rideLeft = under->left;
  c.rideTop = under->top;
  if (IsHero(c)) under->RunTrigger(TriggerKind::RiddenByHero, c.id);
  under->RunTrigger(TriggerKind::RiddenByChara, c.id);
}

}  // namespace vex
