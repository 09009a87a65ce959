// "コードの実行": runs the program in the command's text.
#include "flow/code_eval.h"
#include "flow/command_catalog.h"
#include "flow/exec_context.h"
#include "flow/flow.h"

namespace vex {

namespace {

// Passes the command's text and the acting character's number to RunCode, but only when the
// context has a code host and someone is acting; otherwise nothing runs, and the flow goes on in
// both cases.
class cRunCodeCommand final : public cCommandKind {
 public:
  cRunCodeCommand() : cCommandKind("コードの実行", 0, kUsesText) {}

  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    cCodeHost* host = context.CodeHost();
    const std::int32_t self = context.Acting().actor;
    if (host && self != kNoActor) RunCode(c.text, self, *host);
    return CommandResult::GoOn;
  }
};

}  // namespace

void RegisterCodeCommands(cCommandCatalog& catalog) {
  catalog.AddShared(kCmdRunCode, std::make_unique<cRunCodeCommand>());
}

}  // namespace vex
