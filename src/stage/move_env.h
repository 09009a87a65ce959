#pragma once
#include "stage/hit_ranges.h"
#include "stage/judge_values.h"
#include "stage/map_bounds.h"

namespace vex {

// What a character's act and moves read of the stage: the values of the
// hit-judgement level, the map's bounds with the play window, the auto-scroll
// and the project's switches that change them. Set up with the stage; the
// window and the auto-scroll speeds change during play.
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
  bool landWhileRising = false;         // sysFlag677
  bool keepKnockOnHeadHit = false;      // sysFlag781
  bool oldGroundStick = false;          // sysFlag793
  bool keepKnockOnBlockChara = false;   // sysFlag808
  bool backOutByBlockedFlags = false;   // sysFlag818a
  bool noVerticalCarry = false;         // sysFlag845d
  bool jumpWhileJumping = false;        // sysFlag845a
  bool npcJumpAtOnce = false;           // sysFlag749
  bool npcJumpAfterAir = false;         // sysFlag845b
  // The hero's jumps and springs are this much weaker (sysFlag845c), else 1.
  double heroJumpScale = 1;
  // The stage's sizes of the ranges against characters, shots and items.
  cRangeSizes heroRanges;
  cRangeSizes charaRanges;
};

}  // namespace vex
