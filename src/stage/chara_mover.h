/*
 * Lets movement commands work on one character at a time without knowing the character or stage
 * classes. A single object can serve many characters: Bind chooses the one that the following
 * calls read and change. It owns neither the world nor the character, so both must stay alive
 * while it is used.
 */
#pragma once
// A character of the world as movement commands see it.
#include "flow/mover.h"

namespace vex {

class cChara;
class cStageWorld;

class cCharaMover final : public cMover {
 public:
  explicit cCharaMover(cStageWorld& world) : world(world) {}
  // The character the next calls are about.
  void Bind(cChara& chara) { c = &chara; }

  cDotBox Box() const override;
  cDotBox ScreenBox() const override;
  bool FacesRight() const override;
  bool Flying() const override;
  bool FixedDirection() const override;
  bool PlacedFacingRight() const override;
  double PlacementX() const override;
  double PlacementY() const override;
  bool SyncScroll() const override;
  std::int32_t CloneValue() const override;
  bool IsHero() const override;

  void Face(bool right) override;
  void AddVelocity(double vx, double vy) override;
  double InertiaX() const override;
  double InertiaY() const override;
  void SetInertia(double x, double y) override;
  void KeepInertia(int axis) override;
  double KnockX() const override;
  double KnockY() const override;
  void CancelMotion() override;
  void RequestAnimation(MoveAnimation animation, int priority) override;
  void ReleasePins() override;
  void PinToScreen() override;

  // Places the character without testing the spot; Blocked then tells whether it is free there, so
  // a caller can try a place and move back.
  void MoveTo(double left, double top) override;
  bool Blocked() const override;
  void ClearFall() override;

  cMoverTarget Target(int slot) const override;
  bool SolidAt(double x, double y) const override;
  std::int32_t MapRows() const override;
  std::int32_t LastWallSide() const override;
  // On true the contact is used up; on false the three outputs are not written.
  bool TakeSideContact(double& leftNow, double& leftThen, bool& gone) override;
  void Jump(const cFlowCommand& command, cCommandState& state) override;

 private:
  cStageWorld& world;
  // Null until the first Bind.
  cChara* c = nullptr;
};

}  // namespace vex
