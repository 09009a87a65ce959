/*
 * Carries out movement commands on the bound character: queries answer from its fields and from
 * the world, and changes are written into it. AddVelocity and SetInertia only store values, while
 * MoveTo changes the rectangle at once. Bind has to come first, since the methods work through its
 * pointer. Jump gathers the inputs of one tick, with pointers back into the command's state, and
 * leaves the decision to the character's own jump rule.
 */
#include "stage/chara_mover.h"

#include <algorithm>

#include "data/project.h"
#include "flow/flow.h"
#include "stage/screen_rect.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

// Map dots of the stage's first block: the margin of ten blocks.
constexpr double kMapMargin = 320;
constexpr double kCell = 32;

cDotBox BoxOf(const cChara& c) {
  return {c.left, c.top, c.right, c.bottom};
}

cDotBox ScreenBoxOf(const cChara& c, const cStageWorld& world) {
  const cScreenRect r = ScreenRectOf(c, world);
  return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.Right()),
          static_cast<double>(r.Bottom())};
}

}  // namespace

cDotBox cCharaMover::Box() const {
  return BoxOf(*c);
}

cDotBox cCharaMover::ScreenBox() const {
  return ScreenBoxOf(*c, world);
}

bool cCharaMover::FacesRight() const {
  return c->direction == 1;
}

bool cCharaMover::Flying() const {
  return c->flying != 0;
}

bool cCharaMover::FixedDirection() const {
  return c->type.fixedDirection != 0;
}

bool cCharaMover::PlacedFacingRight() const {
  return c->type.initialDirection == 1;
}

double cCharaMover::PlacementX() const {
  // The type's position counts cells from the stage's first block, so x = 5 gives 320 + 5 * 32 =
  // 480 map dots.
  return kMapMargin + c->type.x * kCell;
}

double cCharaMover::PlacementY() const {
  return kMapMargin + c->type.y * kCell;
}

bool cCharaMover::SyncScroll() const {
  return c->type.syncScroll != 0;
}

std::int32_t cCharaMover::CloneValue() const {
  return c->cloneValue;
}

bool cCharaMover::IsHero() const {
  return c->isNpc == 0;
}

void cCharaMover::Face(bool right) {
  c->direction = right ? 1 : 0;
}

void cCharaMover::AddVelocity(double vx, double vy) {
  // Added and not set, so several commands combine: 2 and then -3 change the velocity by -1.
  c->vx += vx;
  c->vy += vy;
  c->movedByCommand = 1;
}

double cCharaMover::InertiaX() const {
  return c->inertiaX;
}

double cCharaMover::InertiaY() const {
  return c->inertiaY;
}

void cCharaMover::SetInertia(double x, double y) {
  // Both axes are replaced, so a caller that changes one must pass the current value of the other.
  c->inertiaX = x;
  c->inertiaY = y;
  c->movedByCommand = 1;
}

// Axis 0 is horizontal and any other value counts as vertical; the other axis keeps its decay.
void cCharaMover::KeepInertia(int axis) {
  (axis == 0 ? c->decayX : c->decayY) = 0;
}

double cCharaMover::KnockX() const {
  return c->knockX;
}

double cCharaMover::KnockY() const {
  return c->knockY;
}

// Clears all three stores of motion on both axes, ends the jump and switches gravity off.
// ClearFall touches only the vertical parts and leaves jumping and gravityOff alone.
void cCharaMover::CancelMotion() {
  c->vx = c->vy = 0;
  c->inertiaX = c->inertiaY = 0;
  c->knockX = c->knockY = 0;
  c->jumping = 0;
  c->gravityOff = 1;
}

void cCharaMover::RequestAnimation(MoveAnimation animation, int priority) {
  // An equal priority passes, so among equals the last request wins.
  if (priority < c->requestPriority) return;
  c->requestPriority = priority;
  // 立ち 0, 立ち移動 1, 飛行 2, 飛行移動 3.
  c->requestedAnimation = (c->flying ? 2 : 0) + (animation == MoveAnimation::Move ? 1 : 0);
}

void cCharaMover::ReleasePins() {
  c->pinX = c->pinY = false;
}

void cCharaMover::PinToScreen() {
  const cScreenRect r = ScreenRectOf(*c, world);
  c->pinX = c->pinY = true;
  // The corner is kept in screen coordinates, so the stored point does not change when the window
  // scrolls.
  c->pinnedX = r.left;
  c->pinnedY = r.top;
}

void cCharaMover::MoveTo(double left, double top) {
  c->left = left;
  c->top = top;
  // The right and bottom edges are fields of their own, which Box would otherwise still report at
  // the old place.
  c->UpdateRect();
}

bool cCharaMover::Blocked() const {
  return !world.FreeAt(*c);
}

void cCharaMover::ClearFall() {
  c->vy = 0;
  c->inertiaY = 0;
  c->knockY = 0;
}

cMoverTarget cCharaMover::Target(int slot) const {
  if (slot < 0 || slot >= kTargetSlots) return {};
  const cChara* t = world.FindChara(c->targetSlots[static_cast<std::size_t>(slot)]);
  // An empty slot and a character that is gone give the same answer. A dead one still in the world
  // is reported as present and dead, with its boxes.
  if (!t) return {};
  cMoverTarget m;
  m.present = true;
  m.dead = !t->Alive();
  m.box = BoxOf(*t);
  m.screenBox = ScreenBoxOf(*t, world);
  m.syncScroll = t->type.syncScroll != 0;
  m.isHero = t->isNpc == 0;
  m.facesRight = t->direction == 1;
  m.flying = t->flying != 0;
  return m;
}

bool cCharaMover::SolidAt(double x, double y) const {
  return world.Collision().TypeFor(world.BlockMap().CellAt(x, y), c->force) != kBlockNone;
}

std::int32_t cCharaMover::MapRows() const {
  return world.BlockMap().Rows();
}

std::int32_t cCharaMover::LastWallSide() const {
  return c->lastWallSide;
}

// Reading uses the contact up, so the next call returns false until another is recorded. The
// difference of leftNow and leftThen is the other's movement since the touch: 100 then and 104 now
// is 4. When gone is true, leftNow is a filler 0 and no position; on false the outputs are left
// untouched.
bool cCharaMover::TakeSideContact(double& leftNow, double& leftThen, bool& gone) {
  if (c->sideContactId == kNoId) return false;
  const cChara* other = world.FindChara(c->sideContactId);
  gone = other == nullptr;
  leftNow = other ? other->left : 0;
  leftThen = c->sideContactLeft;
  c->sideContactId = kNoId;
  return true;
}

void cCharaMover::Jump(const cFlowCommand& command, cCommandState& state) {
  cJumpTick t;
  for (std::size_t i = 0; i < t.params.size() && i < command.params.size(); ++i)
    t.params[i] = command.params[i];
  t.speed = state.speed;
  t.time = state.time;
  t.ticks = state.work.ticks;
  t.started = &state.work.jumpStarted;
  t.remaining = &state.remaining;
  const cFlowRunner& runner = c->flowRunner;
  const std::int32_t flow = world.Acting().flow;
  // The index must fit both the type's flows and the runner's states. Otherwise the key fields
  // keep their defaults.
  if (flow >= 0 && static_cast<std::size_t>(flow) < c->type.flows.size() &&
      static_cast<std::size_t>(flow) < runner.States().size()) {
    const cFlow& f = c->type.flows[static_cast<std::size_t>(flow)];
    t.hasKeys = !f.keyConditions.empty();
    // The last key condition alone decides, judged with the character's facing.
    t.keyHeld = t.hasKeys && world.KeysHeldNow(f.keyConditions.back(), c->direction == 0);
  }
  // The recorded block is asked for its type again, because what counts is whether it is solid for
  // this force now.
  t.standing = c->riding || (c->standBlock != kNoCell &&
                             world.Collision().TypeFor(c->standBlock, c->force) != kBlockNone);
  t.subStep = world.SubStep();
  t.subSteps = world.Judge().subSteps;
  world.FillJumpRules(t);
  c->Jump(t);
}

}  // namespace vex
