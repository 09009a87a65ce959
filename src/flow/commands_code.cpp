// "コードの実行": runs the program in the command's text.
#include "flow/command_catalog.h"

namespace vex {

namespace {

class cRunCodeCommand final : public cCommandKind {
 public:
  cRunCodeCommand() : cCommandKind("コードの実行", 0, kUsesText) {}
};

}  // namespace

void RegisterCodeCommands(cCommandCatalog& catalog) {
  catalog.AddShared(kCmdRunCode, std::make_unique<cRunCodeCommand>());
}

}  // namespace vex
