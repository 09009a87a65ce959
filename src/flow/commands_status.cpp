// Commands that change statuses, variables, items and flows.
#include "flow/command_catalog.h"
#include "flow/flow.h"
#include "flow/item_commands.h"

namespace vex {

namespace {

class cChangeStatusCommand final : public cCommandKind {
 public:
  cChangeStatusCommand() : cCommandKind("ステータスの操作", 18) {}
};

class cChangeStatus2Command final : public cCommandKind {
 public:
  cChangeStatus2Command() : cCommandKind("ステータスの操作2", 5) {}
};

class cVanishCommand final : public cCommandKind {
 public:
  cVanishCommand() : cCommandKind("消滅", 3) {}
};

class cTakeItemCommand final : public cCommandKind {
 public:
  cTakeItemCommand() : cCommandKind("アイテムの取得", 2) {}
  // params[0]: 0 common palette, 1 stage palette; params[1]: the item.
  void RepairPaletteReferences(cFlowCommand& c, const cPaletteSizes& sizes) const override {
    if (c.params.size() < 2 || (c.params[0] != 0 && c.params[0] != 1)) return;
    if (OutsideList(c.params[1], sizes.items[static_cast<std::size_t>(c.params[0])]))
      c.params[1] = 1;
  }
  // A clear ends an item list that took the item as well.
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (c.params.size() < 2) return CommandResult::GoOn;
    return TakeItemType(c.params[0], c.params[1], context) == kItemStageEnd
               ? CommandResult::StageClear
               : CommandResult::GoOn;
  }
};

class cArrangeCommand final : public cCommandKind {
 public:
  cArrangeCommand() : cCommandKind("アレンジ", 5) {}
};

// Item command: adds flows to, or puts them in place of flows of, the taker.
class cChangeFlowsCommand final : public cCommandKind {
 public:
  cChangeFlowsCommand() : cCommandKind("フローの変更", 2, kUsesFlows) {}
};

}  // namespace

void RegisterStatusCommands(cCommandCatalog& catalog) {
  catalog.AddShared(kCmdChangeStatus, std::make_unique<cChangeStatusCommand>());
  catalog.AddShared(kCmdChangeStatus2, std::make_unique<cChangeStatus2Command>());
  catalog.AddShared(kCmdVanish, std::make_unique<cVanishCommand>());
  catalog.AddShared(kCmdTakeItem, std::make_unique<cTakeItemCommand>());
  catalog.AddShared(kCmdArrange, std::make_unique<cArrangeCommand>());
  catalog.AddItem(kItemCmdChangeFlows, std::make_unique<cChangeFlowsCommand>());
}

}  // namespace vex
