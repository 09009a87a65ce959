#pragma once
// A character and a world small enough to watch a movement command work:
// the mover records what the command asks of it and goes by its velocity
// after each sub-step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "flow/command_state.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/flow_runner.h"
#include "flow/flow_step.h"
#include "flow/mover.h"

namespace vex::test {

struct cFakeMover final : cMover {
  // A 32 x 32 character; its picture is where the view shows it.
  cDotBox box{400, 300, 431, 331};
  cDotBox screen{200, 200, 231, 231};
  bool right = true, flying = true, fixed = false, placedRight = false, sync = false;
  double placementX = 0, placementY = 0;
  std::int32_t clone = 0;

  // What this sub-step asked for.
  double vx = 0, vy = 0;
  int velocityCalls = 0;
  double inertiaX = 0, inertiaY = 0;
  std::array<bool, 2> kept{};
  double knockX = 0, knockY = 0;
  int cancels = 0, faces = 0, releases = 0, pins = 0, clearFalls = 0, jumps = 0;
  int animation = -1, priority = 0;  // the strongest request, -1 none
  const cCommandState* jumpState = nullptr;

  // Around it: solid cells by (column, row), the targets, the side contact.
  std::set<std::pair<int, int>> solid;
  std::array<cMoverTarget, 4> targets{};
  int wallSide = 0;
  bool contact = false, contactGone = false;
  double contactNow = 0, contactThen = 0;

  void Solid(int column, int row) { solid.insert({column, row}); }
  static int Cell(double dots) { return static_cast<int>(std::floor(dots / 32)); }

  // A new sub-step: what the command asks is counted afresh.
  void NewStep() {
    vx = vy = 0;
    velocityCalls = 0;
    kept = {};
    animation = -1;
    priority = 0;
  }
  // The character goes by its velocity.
  void Advance() { Shift(vx, vy); }
  void Shift(double dx, double dy) {
    box.left += dx, box.right += dx, box.top += dy, box.bottom += dy;
    screen.left += dx, screen.right += dx, screen.top += dy, screen.bottom += dy;
  }

  cDotBox Box() const override { return box; }
  cDotBox ScreenBox() const override { return screen; }
  bool FacesRight() const override { return right; }
  bool Flying() const override { return flying; }
  bool FixedDirection() const override { return fixed; }
  bool PlacedFacingRight() const override { return placedRight; }
  double PlacementX() const override { return placementX; }
  double PlacementY() const override { return placementY; }
  bool SyncScroll() const override { return sync; }
  std::int32_t CloneValue() const override { return clone; }
  bool IsHero() const override { return false; }

  void Face(bool r) override {
    right = r;
    ++faces;
  }
  void AddVelocity(double x, double y) override {
    vx += x;
    vy += y;
    ++velocityCalls;
  }
  double InertiaX() const override { return inertiaX; }
  double InertiaY() const override { return inertiaY; }
  void SetInertia(double x, double y) override {
    inertiaX = x;
    inertiaY = y;
  }
  void KeepInertia(int axis) override { kept[static_cast<std::size_t>(axis)] = true; }
  double KnockX() const override { return knockX; }
  double KnockY() const override { return knockY; }
  void CancelMotion() override { ++cancels; }
  void RequestAnimation(MoveAnimation a, int p) override {
    if (p <= priority) return;
    animation = static_cast<int>(a);
    priority = p;
  }
  void ReleasePins() override { ++releases; }
  void PinToScreen() override { ++pins; }
  void MoveTo(double left, double top) override { Shift(left - box.left, top - box.top); }
  bool Blocked() const override {
    for (int c = Cell(box.left); c <= Cell(box.right); ++c)
      for (int r = Cell(box.top); r <= Cell(box.bottom); ++r)
        if (solid.count({c, r})) return true;
    return false;
  }
  void ClearFall() override { ++clearFalls; }
  cMoverTarget Target(int slot) const override {
    EXPECT_TRUE(slot >= 0 && slot < 4) << slot;
    return targets[static_cast<std::size_t>(slot)];
  }
  bool SolidAt(double x, double y) const override { return solid.count({Cell(x), Cell(y)}) > 0; }
  std::int32_t MapRows() const override { return 40; }
  std::int32_t LastWallSide() const override { return wallSide; }
  bool TakeSideContact(double& now, double& then, bool& gone) override {
    if (!contact) return false;
    contact = false;
    now = contactNow;
    then = contactThen;
    gone = contactGone;
    return true;
  }
  void Jump(const cFlowCommand&, cCommandState& state) override {
    ++jumps;
    jumpState = &state;
  }
};

// The world around the mover: its view, the stage's rules and the flow that
// runs the command (for its input direction).
struct cMoveContext final : cExecContext {
  cFakeMover* mover = nullptr;
  cMoverView view;
  cMoveRules rules;
  std::vector<cFlow> flows{cFlow{}};
  cFlowRunner runner;

  cMoveContext() {
    runner.Install(flows, cRunScale{});
    Acting().flow = 0;
  }
  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int) const override { return 0; }
  void SetCommonVariable(int, std::int32_t) override {}
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
  cMover* Mover() override { return mover; }
  cMoverView MoverView() const override { return view; }
  const cMoveRules& MoveRules() const override { return rules; }
  cFlowOwner FlowOwner(int who) override {
    if (who != 0) return {};
    return {0, &runner, &flows};
  }
};

// One command run on the fake mover, sub-step by sub-step.
struct cMoveRig {
  cFakeMover mover;
  cMoveContext context;
  cFlowCommand command;
  cCommandState state;

  cMoveRig() { context.mover = &mover; }

  // N sub-steps a frame and the stage's gravity per frame.
  void Stage(int subSteps, double gravityPerFrame = 0) {
    context.rules.subSteps = subSteps;
    context.rules.gravityPerFrame = gravityPerFrame;
    context.rules.gravity = gravityPerFrame / subSteps / subSteps;
  }
  // Installs `c` as a flow would: its state, its creation hook, its begin.
  void Install(const cFlowCommand& c, bool hero = false) {
    command = c;
    cRunScale scale;
    scale.subSteps = context.rules.subSteps;
    scale.cloneValue = mover.clone;
    scale.move = &context.rules;
    scale.hero = hero;
    state = cCommandState(command, scale);
    command.Kind().Prepare(command, state, scale);
    state.Begin();
  }
  // One sub-step; the mover then goes by what it got.
  StepResult Step() {
    mover.NewStep();
    const StepResult r = TickCommand(command, state, context);
    mover.Advance();
    return r;
  }
  // Sub-steps until the command finishes (at most `limit`).
  int RunToEnd(int limit = 10000) {
    for (int i = 1; i <= limit; ++i)
      if (Step() == StepResult::Finished) return i;
    return -1;
  }
  void SetInputDirection(int input) { context.runner.States()[0].inputDirection = input; }
};

inline cFlowCommand MoveCommand(int number, const cEdMove& move, std::int16_t time = 0) {
  cFlowCommand c;
  c.command = static_cast<std::int8_t>(number);
  c.time = time;
  c.move = move;
  return c;
}

inline cFlowCommand ParamCommand(int number, std::vector<std::int32_t> params,
                                 std::int16_t time = 0) {
  cFlowCommand c;
  c.command = static_cast<std::int8_t>(number);
  c.time = time;
  c.params = params;
  return c;
}

// A target character whose boxes are 32 x 32 at (left, top), on the map and
// on the screen alike.
inline cMoverTarget TargetAt(double left, double top) {
  cMoverTarget t;
  t.present = true;
  t.box = {left, top, left + 31, top + 31};
  t.screenBox = t.box;
  return t;
}

}  // namespace vex::test
