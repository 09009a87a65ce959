#include "flow/item_commands.h"

#include <optional>

#include "core/report_log.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/status_host.h"

namespace vex {

namespace {

bool IsItemMessage(const cFlowCommand& c) {
  return c.itemCatalog == kItemCatalog && c.command == ItemCommandOf(kCmdMessage);
}

// Counts a list in while it runs, whichever way it ends.
class cListDepthScope {
 public:
  explicit cListDepthScope(cItemCommandHost& host) : host(host) { ++host.listDepth; }
  ~cListDepthScope() { --host.listDepth; }
  cListDepthScope(const cListDepthScope&) = delete;
  cListDepthScope& operator=(const cListDepthScope&) = delete;

 private:
  cItemCommandHost& host;
};

// The command at hand goes back to whatever it was once the item command ran.
class cCommandScope {
 public:
  cCommandScope(cExecContext& context, cCommandState& state)
      : context(context), saved(context.Acting().command) {
    context.Acting().command = &state;
  }
  ~cCommandScope() { context.Acting().command = saved; }
  cCommandScope(const cCommandScope&) = delete;
  cCommandScope& operator=(const cCommandScope&) = delete;

 private:
  cExecContext& context;
  cCommandState* saved;
};

}  // namespace

std::int32_t RunItemCommands(std::span<const cFlowCommand> commands, cItemCommandHost& host,
                             cExecContext& context) {
  if (host.listDepth >= kMaxItemListDepth) {
    if (!host.depthReported)
      Report("item command lists take items more than %d deep; the deeper ones do nothing",
             kMaxItemListDepth);
    host.depthReported = true;
    return host.TakerHP() <= 0 ? kItemHeroDies : kItemGoOn;
  }
  const cListDepthScope depth(host);
  const cActingScope taker(context, host.TakerId());
  host.SetItemMessageOpen(false);
  const cRunScale scale = host.ItemRunScale();
  cStatusHost* statusHost = context.StatusHost();
  for (const cFlowCommand& listed : commands) {
    // The list is shared by every taking of the item: arranged values go
    // into a copy for this run only.
    std::optional<cFlowCommand> arranged;
    if (statusHost && !statusHost->ItemArrangeList().empty() && !IsArrangeCommand(listed)) {
      arranged = listed;
      ApplyArrangeList(*arranged, statusHost->ItemArrangeList(), context);
      statusHost->ItemArrangeList().clear();
    }
    const cFlowCommand& c = arranged ? *arranged : listed;
    // Each command starts from a clear state, as a flow's command does when it begins.
    cCommandState state(c, scale);
    c.Kind().Prepare(c, state, scale);
    state.Begin();
    CommandResult result = CommandResult::GoOn;
    {
      const cCommandScope current(context, state);
      result = c.Kind().Run(c, state, context);
    }
    if (IsItemMessage(c)) host.SetItemMessageOpen(true);
    if (host.TakerHP() <= 0) return kItemHeroDies;
    if (result != CommandResult::GoOn) return static_cast<std::int32_t>(result);
  }
  return host.TakerHP() <= 0 ? kItemHeroDies : kItemGoOn;
}

std::int32_t TakeItemType(std::int32_t palette, std::int32_t index, cExecContext& context) {
  cItemCommandHost* host = context.ItemHost();
  if (!host || (palette != 0 && palette != 1)) return kItemGoOn;
  const std::vector<cFlowCommand>* commands = host->PaletteItemCommands(palette, index);
  if (!commands) return kItemGoOn;
  const std::int32_t result = RunItemCommands(*commands, *host, context);
  // A list that ends quietly leaves an earlier request standing.
  if (result != kItemGoOn) host->SetStageEndRequest(result);
  return result;
}

}  // namespace vex
