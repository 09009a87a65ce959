#pragma once

namespace vex {

// A second copy of the game asks this one to close with SIGTERM; the handler only
// sets a flag that the event pump turns into a forced close (no question asked).
void InstallTerminationHandler();
bool TerminationRequested();

}  // namespace vex
