#pragma once
#include <array>
#include <memory>
#include <vector>

#include "flow/command_kind.h"
#include "flow/command_numbers.h"

namespace vex {

// The two command catalogs: character commands 0..39 and item commands 0..24.
// Built once from the family registrations below and never changed after.
class cCommandCatalog {
 public:
  // The catalog of the game.
  static const cCommandCatalog& Get();

  // A catalog filled by every family's registration.
  cCommandCatalog();

  // The kind of command number `command` in catalog `itemCatalog` (0 character,
  // 1 item); numbers outside the catalogs map to a kind that does nothing.
  const cCommandKind& Kind(int itemCatalog, int command) const;
  const cCommandKind& Unknown() const { return unknown; }

  // Registration: a character command, an item-only command, or a character
  // command that the item catalog carries as number charaNo - 15.
  void AddCharacter(int charaNo, std::unique_ptr<cCommandKind> kind);
  void AddItem(int itemNo, std::unique_ptr<cCommandKind> kind);
  void AddShared(int charaNo, std::unique_ptr<cCommandKind> kind);

 private:
  class cUnknownCommand final : public cCommandKind {
   public:
    cUnknownCommand() : cCommandKind("", 0) {}
    bool IsKnown() const override { return false; }
  };

  std::vector<std::unique_ptr<cCommandKind>> owned;
  std::array<const cCommandKind*, kCharaCommandCount> chara{};
  std::array<const cCommandKind*, kItemCommandCount> item{};
  cUnknownCommand unknown;
};

// The families, one per file.
void RegisterControlCommands(cCommandCatalog& catalog);   // flow engine commands
void RegisterMovementCommands(cCommandCatalog& catalog);  // moves, facing, jump, warp
void RegisterAttackCommands(cCommandCatalog& catalog);    // shots, swords, summons
void RegisterStatusCommands(cCommandCatalog& catalog);    // statuses, items, arrange, flow change
void RegisterPresentationCommands(cCommandCatalog& catalog);  // stage end, looks, sound, music
void RegisterShowCommands(cCommandCatalog& catalog);          // messages, pictures, effects, waits
void RegisterCodeCommands(cCommandCatalog& catalog);          // コードの実行

}  // namespace vex
