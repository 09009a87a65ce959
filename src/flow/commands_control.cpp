// Commands the flow engine itself carries out: waiting, controlling flows,
// targets and loops.
#include <algorithm>

#include "flow/command_catalog.h"
#include "flow/cond_eval.h"
#include "flow/flow_runner.h"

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

// Starts, ends, pauses, resumes, deletes or stops flows of the acting
// character or of one of its targets.
class cFlowControlCommand final : public cCommandKind {
 public:
  cFlowControlCommand() : cCommandKind("フローの操作", 4, kUsesCondList) {}

  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (c.condList && !EvaluateCondList(*c.condList, context)) return CommandResult::GoOn;
    const int op = c.params[0];
    const cFlowOwner self = context.FlowOwner(0);
    const std::int32_t current = context.Acting().flow;
    if (!self.runner) return CommandResult::GoOn;
    switch (c.params[1]) {
      case 0:  // このフロー
        if (current >= 0)
          self.runner->Operate(*self.flows, static_cast<std::size_t>(current), op, context, false);
        break;
      case 1:  // このフロー以外全て
        for (std::size_t i = 0; i < self.runner->States().size(); ++i)
          if (static_cast<std::int32_t>(i) != current)
            self.runner->Operate(*self.flows, i, op, context, false);
        break;
      case 2:  // 指定IDのフロー, of the owner
        OperateById(c, op, context);
        break;
      default:
        break;
    }
    return CommandResult::GoOn;
  }

 private:
  static void OperateById(const cFlowCommand& c, int op, cExecContext& context) {
    const int who = c.params[3];
    if (who < 0 || who > 4) return;
    const cFlowOwner owner = context.FlowOwner(who);
    const std::int32_t flowId = c.params[2];
    if (!owner.runner || flowId == 0) return;
    // Another character's flow goes at once; the actor's own (through a slot
    // naming itself) waits for the end of its act like any other.
    const bool deleteNow = owner.id != context.Acting().actor;
    for (std::size_t i = 0; i < owner.runner->States().size() && i < owner.flows->size();) {
      if ((*owner.flows)[i].flowId != flowId ||
          !owner.runner->Operate(*owner.flows, i, op, context, deleteNow))
        ++i;
    }
  }
};

// Chooses a character and keeps it in one of the acting character's target slots.
class cSetTargetCommand final : public cCommandKind {
 public:
  cSetTargetCommand() : cCommandKind("ターゲットの設定", 16) {}

  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    context.ChooseTarget({c.params.data(), c.params.size()});
    return CommandResult::GoOn;
  }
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
