// Commands that create objects: shots, swords and summons.
#include <algorithm>

#include "flow/command_catalog.h"
#include "flow/command_state.h"
#include "flow/exec_context.h"
#include "flow/flow.h"

namespace vex {

namespace {

// An item given on hit (itemPalette 1 common, 2 stage) must lie in its palette.
void RepairGivenItem(cEdShot& shot, const cPaletteSizes& sizes) {
  if (shot.itemPalette != 1 && shot.itemPalette != 2) return;
  if (OutsideList(shot.itemIndex, sizes.items[static_cast<std::size_t>(shot.itemPalette - 1)])) {
    shot.itemPalette = 0;
    shot.itemIndex = 0;
  }
}

// A summoned entry (summonPalette 0 common, 1 stage) must lie in its palette.
void RepairSummoned(cFlowCommand& c, const std::array<int, 2>& palette) {
  if (!c.shot || (c.shot->summonPalette != 0 && c.shot->summonPalette != 1)) return;
  if (OutsideList(c.shot->summonIndex, palette[static_cast<std::size_t>(c.shot->summonPalette)]))
    c.shot->summonIndex = 1;
}

// Shots, swords and summons act at their command's first tick; the rest of its time
// only runs out.
bool FirstTick(const cFlowCommand& c, const cCommandState& state) {
  return c.shot && state.work.ticks == 0;
}

class cShotCommand final : public cCommandKind {
 public:
  cShotCommand() : cCommandKind("ショット", 0, kUsesShot) {}
  void RepairPaletteReferences(cFlowCommand& c, const cPaletteSizes& sizes) const override {
    if (c.shot) RepairGivenItem(*c.shot, sizes);
  }
  CommandResult Run(const cFlowCommand& c, cCommandState& state,
                    cExecContext& context) const override {
    if (!FirstTick(c, state)) return CommandResult::GoOn;
    context.PlayCommandSound(c.sound, c.soundOnScreenOnly != 0);
    context.FireShots(*c.shot);
    return CommandResult::GoOn;
  }
};

class cSwordCommand final : public cCommandKind {
 public:
  cSwordCommand() : cCommandKind("ソード", 0, kUsesShot) {}
  CommandResult Run(const cFlowCommand& c, cCommandState& state,
                    cExecContext& context) const override {
    if (!FirstTick(c, state)) return CommandResult::GoOn;
    if (context.SwingSword(*c.shot)) context.PlayCommandSound(c.sound, c.soundOnScreenOnly != 0);
    return CommandResult::GoOn;
  }
  // The command lasts as long as its sword is shown, whatever time it stored.
  void RepairReferences(cFlowCommand& c, const cFlowReferences& refs) const override {
    if (!c.shot) return;
    const int swords = static_cast<int>(refs.swordTimes.size());
    if (OutsideList(c.shot->movementKind, swords)) c.shot->movementKind = 0;
    std::int64_t t = 0;
    if (c.shot->movementKind < swords)
      t = refs.swordTimes[static_cast<std::size_t>(c.shot->movementKind)];
    c.time = static_cast<std::int16_t>(std::clamp<std::int64_t>(t, 0, 9999));
  }
  void RepairPaletteReferences(cFlowCommand& c, const cPaletteSizes& sizes) const override {
    if (c.shot) RepairGivenItem(*c.shot, sizes);
  }
};

// "ブロック召喚", "キャラ召喚" and "アイテム召喚": the world makes what the
// formation places, from the palette list `list` names.
class cSummonCommand final : public cCommandKind {
 public:
  using PaletteList = std::array<int, 2> cPaletteSizes::*;
  cSummonCommand(std::string_view name, SummonKind kind, PaletteList list)
      : cCommandKind(name, 0, kUsesShot), kind(kind), list(list) {}
  void RepairPaletteReferences(cFlowCommand& c, const cPaletteSizes& sizes) const override {
    RepairSummoned(c, sizes.*list);
  }
  CommandResult Run(const cFlowCommand& c, cCommandState& state,
                    cExecContext& context) const override {
    if (!FirstTick(c, state)) return CommandResult::GoOn;
    context.PlayCommandSound(c.sound, c.soundOnScreenOnly != 0);
    context.Summon(kind, *c.shot);
    return CommandResult::GoOn;
  }

 private:
  SummonKind kind;
  PaletteList list;
};

}  // namespace

void RegisterAttackCommands(cCommandCatalog& catalog) {
  catalog.AddCharacter(kCmdShot, std::make_unique<cShotCommand>());
  catalog.AddCharacter(kCmdSword, std::make_unique<cSwordCommand>());
  catalog.AddCharacter(
      kCmdSummonBlock,
      std::make_unique<cSummonCommand>("ブロック召喚", SummonKind::Block, &cPaletteSizes::blocks));
  catalog.AddCharacter(
      kCmdSummonChara,
      std::make_unique<cSummonCommand>("キャラ召喚", SummonKind::Chara, &cPaletteSizes::charas));
  catalog.AddCharacter(
      kCmdSummonItem,
      std::make_unique<cSummonCommand>("アイテム召喚", SummonKind::Item, &cPaletteSizes::items));
}

}  // namespace vex
