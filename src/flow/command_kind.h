#pragma once
#include <cstdint>
#include <string_view>

#include "flow/flow_references.h"

namespace vex {

class cCommandState;
class cExecContext;
class cFlowCommand;
struct cRunScale;

// What a command's operation tells the list that runs it. How long a command
// runs is not the operation's choice: its time counts down in its state.
enum class CommandResult : std::int8_t {
  GoOn = 0,
  StageClear = 1,  // the stage ends; an item's command list stops after it
};

// The parameter records a command kind reads besides its int parameters.
enum CommandRecords : unsigned {
  kRecordsNone = 0,
  kUsesMove = 1,      // cEdMove
  kUsesShot = 2,      // cEdShot
  kUsesCondList = 4,  // cCondList
  kUsesText = 8,      // the text operand
  kUsesFlows = 16,    // the nested flows
};

// One kind of command: what a command number stands for in its catalog. Kinds
// are stateless and shared by every command of that number (and by both
// catalogs where an item command is a character command renumbered); what a
// running command remembers lives in its cCommandState.
class cCommandKind {
 public:
  constexpr cCommandKind(std::string_view name, int paramCount, unsigned records = kRecordsNone)
      : name(name), paramCount(paramCount), records(records) {}
  virtual ~cCommandKind() = default;
  cCommandKind(const cCommandKind&) = delete;
  cCommandKind& operator=(const cCommandKind&) = delete;

  // The author's name of the command, UTF-8 (display and diagnostics only).
  std::string_view Name() const { return name; }
  // The number of int parameters a command of this kind carries.
  int ParamCount() const { return paramCount; }
  bool Uses(CommandRecords r) const { return (records & r) != 0; }
  // False for the stand-in of numbers outside the catalogs.
  virtual bool IsKnown() const { return true; }

  // Load-time repair of references into the databases; params already holds
  // ParamCount values.
  virtual void RepairReferences(cFlowCommand&, const cFlowReferences&) const {}
  // Repair of references into the palettes, once they are all loaded.
  virtual void RepairPaletteReferences(cFlowCommand&, const cPaletteSizes&) const {}

  // Work done once when the flow is installed: speeds, times or angles the
  // command derives from its parameters into its state.
  virtual void Prepare(const cFlowCommand& /*command*/, cCommandState& /*state*/,
                       const cRunScale& /*scale*/) const {}

  // The command's operation, run once per tick while the command runs. Kinds
  // without an operation of their own do nothing and only take their time.
  virtual CommandResult Run(const cFlowCommand& /*command*/, cCommandState& /*state*/,
                            cExecContext& /*context*/) const {
    return CommandResult::GoOn;
  }

 private:
  std::string_view name;
  int paramCount;
  unsigned records;
};

}  // namespace vex
