// Commands that show things, play sound and music, wait and end the stage.
#include <algorithm>

#include "core/messages.h"
#include "flow/command_catalog.h"
#include "flow/exec_context.h"
#include "flow/flow.h"

namespace vex {

namespace {

// A command whose params[0] is an entry of one database; outside it becomes `fallback`.
class cDatabaseEntryCommand : public cCommandKind {
 public:
  cDatabaseEntryCommand(std::string_view name, int paramCount, int cFlowReferences::*list,
                        std::int32_t fallback)
      : cCommandKind(name, paramCount), list(list), fallback(fallback) {}
  void RepairReferences(cFlowCommand& c, const cFlowReferences& refs) const override {
    if (OutsideList(c.params[0], refs.*list)) c.params[0] = fallback;
  }

 private:
  int cFlowReferences::*list;
  std::int32_t fallback;
};

class cStageClearCommand final : public cCommandKind {
 public:
  cStageClearCommand() : cCommandKind("ステージクリア", 9, kUsesText) {}
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    const auto param = [&c](std::size_t i) { return i < c.params.size() ? c.params[i] : 0; };
    cStageClearOrder order;
    order.kind = std::clamp<std::int32_t>(param(0), cStageClearOrder::kNextStage,
                                          cStageClearOrder::kWorldClear);
    order.stageNumber = param(1);
    if (order.kind == cStageClearOrder::kByPath) {
      if (c.text.empty())
        ErrorBoxf("ステージファイル %s が不正です。\nステージファイルとして認識できません。", "");
      else
        order.stagePath = c.text;
    }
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

class cGameWaitCommand final : public cCommandKind {
 public:
  cGameWaitCommand() : cCommandKind("ゲームウエイト", 1) {}
};

class cMessageCommand final : public cCommandKind {
 public:
  cMessageCommand() : cCommandKind("メッセージ", 18, kUsesText) {}
};

class cChangeGraphicCommand final : public cCommandKind {
 public:
  cChangeGraphicCommand() : cCommandKind("グラフィックの変更", 3) {}
  // Picture kind 4 takes its pictures from the per-character bitmaps.
  void RepairReferences(cFlowCommand& c, const cFlowReferences& refs) const override {
    if (c.params[0] == 4 && OutsideList(c.params[1], refs.charaBitmaps)) c.params[1] = 1;
  }
};

class cChangeAnimeSetCommand final : public cDatabaseEntryCommand {
 public:
  cChangeAnimeSetCommand()
      : cDatabaseEntryCommand("基本アニメセットの変更", 1, &cFlowReferences::animationSets, 0) {}
};

class cPlayAnimationCommand final : public cDatabaseEntryCommand {
 public:
  cPlayAnimationCommand()
      : cDatabaseEntryCommand("アニメの実行", 1, &cFlowReferences::animations, 1) {}
};

class cPlayEffectCommand final : public cDatabaseEntryCommand {
 public:
  cPlayEffectCommand()
      : cDatabaseEntryCommand("エフェクトの実行", 8, &cFlowReferences::effects, 1) {}
};

class cPlayCharaEffectCommand final : public cDatabaseEntryCommand {
 public:
  cPlayCharaEffectCommand()
      : cDatabaseEntryCommand("キャラエフェクトの実行", 3, &cFlowReferences::charaEffects, 1) {}
};

class cPlayScreenEffectCommand final : public cDatabaseEntryCommand {
 public:
  cPlayScreenEffectCommand()
      : cDatabaseEntryCommand("画面エフェクトの実行", 3, &cFlowReferences::screenEffects, 1) {}
};

class cShowPictureCommand final : public cDatabaseEntryCommand {
 public:
  cShowPictureCommand()
      : cDatabaseEntryCommand("ピクチャーの表示", 15, &cFlowReferences::pictures, 1) {}
};

class cScreenColorCommand final : public cCommandKind {
 public:
  cScreenColorCommand() : cCommandKind("画面の色を変更", 8) {}
};

class cChangeBackgroundCommand final : public cCommandKind {
 public:
  cChangeBackgroundCommand() : cCommandKind("背景の変更", 2) {}
};

class cPlaySoundCommand final : public cDatabaseEntryCommand {
 public:
  cPlaySoundCommand() : cDatabaseEntryCommand("効果音の再生", 1, &cFlowReferences::sounds, 1) {}
};

class cPlayMusicCommand final : public cDatabaseEntryCommand {
 public:
  cPlayMusicCommand() : cDatabaseEntryCommand("BGMの再生", 2, &cFlowReferences::music, 1) {}
};

}  // namespace

void RegisterPresentationCommands(cCommandCatalog& catalog) {
  catalog.AddShared(kCmdStageClear, std::make_unique<cStageClearCommand>());
  catalog.AddShared(kCmdGameWait, std::make_unique<cGameWaitCommand>());
  catalog.AddShared(kCmdMessage, std::make_unique<cMessageCommand>());
  catalog.AddShared(kCmdChangeGraphic, std::make_unique<cChangeGraphicCommand>());
  catalog.AddShared(kCmdChangeAnimeSet, std::make_unique<cChangeAnimeSetCommand>());
  catalog.AddShared(kCmdPlayAnimation, std::make_unique<cPlayAnimationCommand>());
  catalog.AddShared(kCmdPlayEffect, std::make_unique<cPlayEffectCommand>());
  catalog.AddShared(kCmdPlayCharaEffect, std::make_unique<cPlayCharaEffectCommand>());
  catalog.AddShared(kCmdPlayScreenEffect, std::make_unique<cPlayScreenEffectCommand>());
  catalog.AddShared(kCmdShowPicture, std::make_unique<cShowPictureCommand>());
  catalog.AddShared(kCmdScreenColor, std::make_unique<cScreenColorCommand>());
  catalog.AddShared(kCmdChangeBackground, std::make_unique<cChangeBackgroundCommand>());
  catalog.AddShared(kCmdPlaySound, std::make_unique<cPlaySoundCommand>());
  catalog.AddShared(kCmdPlayMusic, std::make_unique<cPlayMusicCommand>());
}

}  // namespace vex
