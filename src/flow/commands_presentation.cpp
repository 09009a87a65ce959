// Commands that show things, play sound and music, wait and end the stage.
#include <algorithm>

#include "core/messages.h"
#include "flow/command_catalog.h"
#include "flow/database_entry_command.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/show_host.h"

namespace vex {

namespace {

// Turns a command's numbers into requests for pictures, colours, backgrounds, music, sounds or the
// end of the stage. The numbers are mostly read through Param, which gives 0 past the end of the
// list, so a short list still yields a full request. Most requests go to the show host and are
// dropped when the context has none; sounds and the stage clear go through the context itself. The
// flow goes on after each command except the stage clear, which hands over its order first and
// then returns StageClear.
std::int32_t Param(const cFlowCommand& c, std::size_t i) {
  return i < c.params.size() ? c.params[i] : 0;
}

class cStageClearCommand final : public cCommandKind {
 public:
  cStageClearCommand() : cCommandKind("ステージクリア", 9, kUsesText) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    const auto param = [&c](std::size_t i) { return i < c.params.size() ? c.params[i] : 0; };
    cStageClearOrder order;
    // A kind outside the range becomes the nearest end, so anything below kNextStage acts as
    // kNextStage and anything above kWorldClear as kWorldClear.
    order.kind = std::clamp<std::int32_t>(param(0), cStageClearOrder::kNextStage,
                                          cStageClearOrder::kWorldClear);
    order.stageNumber = param(1);
    if (order.kind == cStageClearOrder::kByPath) {
      if (c.text.empty())
        ErrorBoxf("ステージファイル %s が不正です。\nステージファイルとして認識できません。", "");
      else
        order.stagePath = c.text;
    }
    // The coordinates are copied even when their flag is off, so whoever takes the order has to
    // look at setMapPosition and setStart before using them.
    order.setMapPosition = param(2) != 0;
    order.mapX = param(3);
    order.mapY = param(4);
    order.setStart = param(5) != 0;
    order.startX = param(6);
    order.startY = param(7);
    order.facing = param(8);
    context.ClearStage(order);
    return CommandResult::StageClear;
  }
};

class cChangeGraphicCommand final : public cCommandKind {
 public:
  cChangeGraphicCommand() : cCommandKind("グラフィックの変更", 3) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (cShowHost* host = context.ShowHost())
      host->ChangeGraphic(Param(c, 0), Param(c, 1), Param(c, 2));
    return CommandResult::GoOn;
  }
  // Picture kind 4 takes its pictures from the per-character bitmaps.
  void RepairReferences(cFlowCommand& c, const cFlowReferences& refs) const override {
    // Reads params directly, so at least two numbers must be there. With kind 4, a picture number
    // that OutsideList rejects becomes 1; other kinds keep theirs.
    if (c.params[0] == 4 && OutsideList(c.params[1], refs.charaBitmaps)) c.params[1] = 1;
  }
};

class cChangeAnimeSetCommand final : public cDatabaseEntryCommand {
 public:
  // The list is given as a pointer to member, so it names no actual list until it is applied to a
  // particular cFlowReferences.
  cChangeAnimeSetCommand()
      : cDatabaseEntryCommand("基本アニメセットの変更", 1, &cFlowReferences::animationSets, 0) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (cShowHost* host = context.ShowHost()) host->ChangeAnimeSet(Param(c, 0));
    return CommandResult::GoOn;
  }
};

class cPlayAnimationCommand final : public cDatabaseEntryCommand {
 public:
  cPlayAnimationCommand()
      : cDatabaseEntryCommand("アニメの実行", 1, &cFlowReferences::animations, 1) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (cShowHost* host = context.ShowHost()) host->PlayAnimation(Param(c, 0));
    return CommandResult::GoOn;
  }
};

class cScreenColorCommand final : public cCommandKind {
 public:
  cScreenColorCommand() : cCommandKind("画面の色を変更", 8) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    // The whole list is handed over as it is, without Param's zeros for missing numbers.
    if (cShowHost* host = context.ShowHost()) host->ChangeScreenColour(c.params);
    return CommandResult::GoOn;
  }
};

class cChangeBackgroundCommand final : public cCommandKind {
 public:
  cChangeBackgroundCommand() : cCommandKind("背景の変更", 2) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (cShowHost* host = context.ShowHost()) host->ChangeBackground(Param(c, 0), Param(c, 1));
    return CommandResult::GoOn;
  }
};

class cPlaySoundCommand final : public cDatabaseEntryCommand {
 public:
  cPlaySoundCommand() : cDatabaseEntryCommand("効果音の再生", 1, &cFlowReferences::sounds, 1) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    // The on-screen condition is a field of the command itself, not one of its numbers.
    context.PlayCommandSound(Param(c, 0), c.soundOnScreenOnly != 0);
    return CommandResult::GoOn;
  }
};

class cPlayMusicCommand final : public cDatabaseEntryCommand {
 public:
  cPlayMusicCommand() : cDatabaseEntryCommand("BGMの再生", 2, &cFlowReferences::music, 1) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    // Without a host the request is lost; nothing here keeps it for later.
    if (cShowHost* host = context.ShowHost()) host->RequestMusic(Param(c, 0), Param(c, 1));
    return CommandResult::GoOn;
  }
};

}  // namespace

// The catalog receives each object by unique_ptr. Their Run methods are const and the classes add
// no fields, so one object can serve many commands in many flows.
void RegisterPresentationCommands(cCommandCatalog& catalog) {
  catalog.AddShared(kCmdStageClear, std::make_unique<cStageClearCommand>());
  catalog.AddShared(kCmdChangeGraphic, std::make_unique<cChangeGraphicCommand>());
  catalog.AddShared(kCmdChangeAnimeSet, std::make_unique<cChangeAnimeSetCommand>());
  catalog.AddShared(kCmdPlayAnimation, std::make_unique<cPlayAnimationCommand>());
  catalog.AddShared(kCmdScreenColor, std::make_unique<cScreenColorCommand>());
  catalog.AddShared(kCmdChangeBackground, std::make_unique<cChangeBackgroundCommand>());
  catalog.AddShared(kCmdPlaySound, std::make_unique<cPlaySoundCommand>());
  catalog.AddShared(kCmdPlayMusic, std::make_unique<cPlayMusicCommand>());
  RegisterShowCommands(catalog);
}

}  // namespace vex
