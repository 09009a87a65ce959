#pragma once
#include "stage/judge_values.h"
#include "stage/map_bounds.h"

namespace vex {

// What a character's act and moves read of the stage: the values of the
// hit-judgement level, the map's bounds, the auto-scroll and the project's
// switches that change them. Set up with the stage; the auto-scroll speeds
// change during play.
struct cMoveEnv {
  cJudgeValues judge;
  cMapBounds bounds;
  // Auto-scroll per sub-step on each axis (0 while the axis stands at its limit).
  double scrollSpeedX = 0;
  double scrollSpeedY = 0;
  // Project switches.
  bool alwaysReplaceKnockBack = false;  // sysFlag841
  bool heroTakesAutoScroll = false;     // sysFlag214: a flying hero always moves with the scroll
  bool flyingKeepsGround = false;       // sysFlag818b
};

}  // namespace vex
