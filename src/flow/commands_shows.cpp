// Commands that show messages, pictures and effects, and make the stage wait.
#include "flow/command_catalog.h"
#include "flow/database_entry_command.h"
#include "flow/exec_context.h"
#include "flow/show_host.h"

namespace vex {

namespace {

// A parameter the record does not hold reads as 0, so the commands below can ask for a fixed
// position without checking the length of the list first.
std::int32_t Param(const cFlowCommand& c, std::size_t i) {
  return i < c.params.size() ? c.params[i] : 0;
}

// The wait is handed to the host, and Run itself returns GoOn at once. Nothing here blocks or
// counts frames.
class cGameWaitCommand final : public cCommandKind {
 public:
  cGameWaitCommand() : cCommandKind("ゲームウエイト", 1) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    // The product is formed in 64 bits and then clamped to 0..2^30, so the narrowing cast cannot
    // overflow. A parameter of 400000000 gives 2400000000, too large for int32, and the host
    // receives 1073741824; -5 gives -30 and the host receives 0.
    const std::int64_t frames = std::int64_t{Param(c, 0)} * 6;
    // Without a show host the command has no effect, yet the flow still moves on.
    if (cShowHost* host = context.ShowHost())
      host->GameWait(static_cast<std::int32_t>(frames < 0           ? 0
                                               : frames > (1 << 30) ? 1 << 30
                                                                    : frames));
    return CommandResult::GoOn;
  }
};

class cMessageCommand final : public cCommandKind {
 public:
  cMessageCommand() : cCommandKind("メッセージ", 18, kUsesText) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (cShowHost* host = context.ShowHost()) host->ShowMessage(c.params, c.text);
    return CommandResult::GoOn;
  }
};

class cPlayEffectCommand final : public cDatabaseEntryCommand {
 public:
  // The base class keeps the member pointer and the fallback: when references are repaired, a
  // params[0] outside the effects list becomes entry 1.
  cPlayEffectCommand()
      : cDatabaseEntryCommand("エフェクトの実行", 8, &cFlowReferences::effects, 1) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (cShowHost* host = context.ShowHost()) host->PlayEffect(c.params);
    return CommandResult::GoOn;
  }
};

class cPlayCharaEffectCommand final : public cDatabaseEntryCommand {
 public:
  cPlayCharaEffectCommand()
      : cDatabaseEntryCommand("キャラエフェクトの実行", 3, &cFlowReferences::charaEffects, 1) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    // Param fills missing values with 0, so a short record starts the effect with the last
    // argument false; any non-zero third parameter counts as true.
    if (cShowHost* host = context.ShowHost())
      host->StartCharaEffect(Param(c, 0), Param(c, 1), Param(c, 2) != 0);
    return CommandResult::GoOn;
  }
};

class cPlayScreenEffectCommand final : public cDatabaseEntryCommand {
 public:
  cPlayScreenEffectCommand()
      : cDatabaseEntryCommand("画面エフェクトの実行", 3, &cFlowReferences::screenEffects, 1) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (cShowHost* host = context.ShowHost())
      host->StartScreenEffect(Param(c, 0), Param(c, 1), Param(c, 2) != 0);
    return CommandResult::GoOn;
  }
};

class cShowPictureCommand final : public cDatabaseEntryCommand {
 public:
  cShowPictureCommand()
      : cDatabaseEntryCommand("ピクチャーの表示", 15, &cFlowReferences::pictures, 1) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (cShowHost* host = context.ShowHost()) host->ShowPicture(c.params);
    return CommandResult::GoOn;
  }
};

}  // namespace

// The catalog receives each command through a unique_ptr. Run is const and these classes add no
// fields, so nothing is carried from one run to the next.
void RegisterShowCommands(cCommandCatalog& catalog) {
  catalog.AddShared(kCmdGameWait, std::make_unique<cGameWaitCommand>());
  catalog.AddShared(kCmdMessage, std::make_unique<cMessageCommand>());
  catalog.AddShared(kCmdPlayEffect, std::make_unique<cPlayEffectCommand>());
  catalog.AddShared(kCmdPlayCharaEffect, std::make_unique<cPlayCharaEffectCommand>());
  catalog.AddShared(kCmdPlayScreenEffect, std::make_unique<cPlayScreenEffectCommand>());
  catalog.AddShared(kCmdShowPicture, std::make_unique<cShowPictureCommand>());
}

}  // namespace vex
