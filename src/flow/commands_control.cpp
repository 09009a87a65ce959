// Commands the flow engine itself carries out: waiting, controlling flows,
// targets and loops.
#include "flow/command_catalog.h"

namespace vex {

namespace {

class cEmptyCommand final : public cCommandKind {
 public:
  cEmptyCommand() : cCommandKind("", 0) {}
};

// No operation of its own: it only takes its time.
class cWaitCommand final : public cCommandKind {
 public:
  cWaitCommand() : cCommandKind("ウエイト", 0) {}
};

class cFlowControlCommand final : public cCommandKind {
 public:
  cFlowControlCommand() : cCommandKind("フローの操作", 4, kUsesCondList) {}
};

class cSetTargetCommand final : public cCommandKind {
 public:
  cSetTargetCommand() : cCommandKind("ターゲットの設定", 16) {}
};

// Expanded into copies of the commands after it before the flow runs.
class cLoopCommand final : public cCommandKind {
 public:
  cLoopCommand() : cCommandKind("ループ", 2) {}
};

}  // namespace

void RegisterControlCommands(cCommandCatalog& catalog) {
  catalog.AddCharacter(kCmdEmpty, std::make_unique<cEmptyCommand>());
  catalog.AddItem(kItemCmdEmpty, std::make_unique<cEmptyCommand>());
  catalog.AddCharacter(kCmdWait, std::make_unique<cWaitCommand>());
  catalog.AddCharacter(kCmdFlowControl, std::make_unique<cFlowControlCommand>());
  catalog.AddShared(kCmdSetTarget, std::make_unique<cSetTargetCommand>());
  catalog.AddShared(kCmdLoop, std::make_unique<cLoopCommand>());
}

}  // namespace vex
