#pragma once
// How the title menu starts a story or a free-play stage.
#include <string_view>

namespace vex {

class cGameProgress;
class cProject;
class cSystemData;
struct cPlayState;

// The lives a play of `mode` starts with: without end when the mode (or
// `infinite`) says so, else the mode's lives with one of them in play.
void StartLives(cGameProgress& progress, const cSystemData& system, int mode,
                bool infinite = false);

// A story from nothing: a fresh progress at the world map's start with the
// story's lives (one of them in play).
void NewGame(cProject& project);

// A fresh progress and the stage at `path` for free play (with `versioned`,
// the newest version of the base name). False when the stage cannot be read.
bool StartFreeStage(cProject& project, const cPlayState& play, bool testPlay, std::string_view path,
                    bool versioned);

}  // namespace vex
