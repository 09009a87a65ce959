#pragma once
#include <cstdint>

#include "stage/shot_list.h"

namespace vex {

class cBlockCollision;
class cCharaList;
class cMarginRecord;
class cStageWorld;
class cSwordFrame;
struct cMoveEnv;

// The shots' part of a sub-step: each shot's movement kind, flight, life and
// range, gravity, its moves within the map's bounds, the off-screen margins
// and the blocks that stop it; each sword's frames beside its owner.
class cShotUpdate {
 public:
  cShotUpdate(cShotList& shots, cCharaList& charas, const cMoveEnv& env,
              const cBlockCollision& collision, const cStageWorld& world);
  cShotUpdate(const cShotUpdate&) = delete;
  cShotUpdate& operator=(const cShotUpdate&) = delete;

  // Every shot recomputes whether it is on screen.
  void MarkOnScreen();
  // The same at the start of a sub-step, for the shots there are now and the
  // view as it is now; the marks are made by the shots' move, which reads
  // each shot anyway (FinishMarks makes them when the sub-step ended first).
  void BeginMarks();
  void FinishMarks();
  // Its rectangle overlaps the screen.
  bool OnScreen(const cShot& s) const;
  // One sub-step of every shot; the margins apply in the first sub-step of a frame.
  void MoveAll(bool firstSubStep);
  // Puts the sword's box beside its owner as `frame` places it.
  void PlaceSword(cShot& s, const cChara& owner, const cSwordFrame& frame) const;

 private:
  // The flight of the sub-step, life and range; false when the shot is finished.
  bool Fly(cShot& s);
  // The sword's frame of the sub-step; false when the swing is over.
  bool SwingStep(cShot& s);
  // Gravity, then the vertical and the horizontal move.
  void Move(cShot& s) const;
  bool BeyondMargin(const cShot& s, const cMarginRecord& m) const;
  static bool OnScreenAt(const cShot& s, double x, double y);
  bool InBlocks(const cShot& s) const;
  // The flight velocity stops; the shot stays where it is.
  void Stop(cShot& s) const;

  // The movement kinds (shot_moves.cpp).
  void Steer(cShot& s);
  // Sub-steps to cover `halfBlocks` at the shot's movement speed.
  std::int32_t StepsFor(const cShot& s, std::int32_t halfBlocks) const;
  // Speed `moveSpeed` toward the centre of `c`, by the shared aim.
  bool AimAt(const cShot& s, const cChara* c, double& vx, double& vy) const;
  const cChara* Nearest(const cShot& s, std::int32_t force) const;
  const cChara* LivingTarget(const cShot& s) const;
  const cChara* Goal(const cShot& s) const;
  void Wave(cShot& s) const;

  cShotList& shots;
  cCharaList& charas;
  const cMoveEnv& env;
  const cBlockCollision& collision;
  const cStageWorld& world;
  // The marks BeginMarks leaves to the move: up to this node, with this view.
  bool marksPending = false;
  std::int32_t markUntil = cShotList::kEnd;
  double markX = 0, markY = 0;
};

}  // namespace vex
