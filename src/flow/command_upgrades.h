#pragma once

namespace vex {

class cFlowCommand;

// Brings a command read from a file of `version` up to date: renumbered
// commands, parameters added or moved, changed meanings.
void UpgradeCommand(cFlowCommand& command, int version);

}  // namespace vex
