#pragma once
// How the title menu starts a story or a free-play stage.
#include <string_view>

namespace vex {

class cGameProgress;
class cProject;
struct cPlayState;

// The progress's current stage: the path's base (a name ending in "-1" names
// a part series, whose base drops it), the part-series flag and the stage key
// the clear records and rankings go by.
void SetCurrentStage(cGameProgress& progress, std::string_view path, int suffixOn, int suffixA,
                     int suffixB);

// A story from nothing: a fresh progress at the world map's start with the
// story's lives (one of them in play).
void NewGame(cProject& project);

// A fresh progress and the stage at `path` for free play (with `versioned`,
// the newest version of the base name). False when the stage cannot be read.
bool StartFreeStage(cProject& project, const cPlayState& play, bool testPlay, std::string_view path,
                    bool versioned);

}  // namespace vex
