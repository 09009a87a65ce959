#pragma once

namespace vex {

// The play modes a stage runs in; the title menu chooses one.
inline constexpr int kPlayModeStory = 0;
inline constexpr int kPlayModeChallenge = 1;
inline constexpr int kPlayModeFree = 2;
inline constexpr int kPlayModeReplay = 3;

// How the run is played: the mode, and whether the stage came from the
// command line (and from the authoring tool).
struct cPlayContext {
  int mode = kPlayModeFree;
  bool directPlay = false;
  bool testPlay = false;
};

}  // namespace vex
