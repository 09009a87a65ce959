#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "shell/app.h"

namespace vex {

struct cReplayToVerify {
  std::string shown;  // as the command line gave it
  std::string path;   // absolute
};

// One line of the --verify-replay output: the file, then either
// "frames N hash H end HOW speed Sx ms T" or "failed REASON ms T".
std::string VerifyLine(const std::string& shown, const cAppOutcome& outcome, double seconds);

// Plays each replay headless and silent until it ends, each in a run of its
// own, and writes one line per file to out. Returns the exit code: 1 when a
// replay could not be played to its end, else 0. The current directory must
// be the game folder.
int VerifyReplays(const cCommandLine& options, const std::vector<cReplayToVerify>& replays,
                  const cApp::PlatformMaker& makePlatform, std::FILE* out);

}  // namespace vex
