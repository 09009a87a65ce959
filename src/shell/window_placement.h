#pragma once
#include "data/game_root.h"
#include "platform/host.h"

namespace vex {

// Puts the window where "user_data\\Window.dat" says (windowed mode only, after
// the window exists). `restoreSize` also restores the client size.
void RestoreWindowPlacement(Host& host, const cGameRoot& root, bool restoreSize);

// Writes the window's place to "user_data\\Window.dat" at close (windowed mode
// only; a minimised window leaves the file as it was). A failed write is logged.
void SaveWindowPlacement(const Host& host, const cGameRoot& root);

}  // namespace vex
