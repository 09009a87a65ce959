/*
 * Fills two tables of command kinds, indexed by command number, and looks kinds up in them. The
 * constructor runs the family registrations, which call back into the Add methods. The tables hold
 * plain pointers into `owned`, so one kind can stand in both.
 */
#include "flow/command_catalog.h"

#include <cassert>

namespace vex {

const cCommandCatalog& cCommandCatalog::Get() {
  static const cCommandCatalog catalog;
  return catalog;
}

cCommandCatalog::cCommandCatalog() {
  RegisterControlCommands(*this);
  RegisterMovementCommands(*this);
  RegisterAttackCommands(*this);
  RegisterStatusCommands(*this);
  RegisterPresentationCommands(*this);
  RegisterCodeCommands(*this);
  for (const cCommandKind*& k : chara) {
    assert(k && "every character command number is registered");
    // With asserts compiled out, a gap falls back to the do-nothing kind, so Kind can dereference
    // every entry without a null test.
    if (!k) k = &unknown;
  }
  for (const cCommandKind*& k : item) {
    assert(k && "every item command number is registered");
    if (!k) k = &unknown;
  }
}

const cCommandKind& cCommandCatalog::Kind(int itemCatalog, int command) const {
  if (command < 0) return unknown;
  if (itemCatalog == kCharacterCatalog && command < kCharaCommandCount) return *chara[command];
  if (itemCatalog == kItemCatalog && command < kItemCommandCount) return *item[command];
  return unknown;
}

void cCommandCatalog::AddCharacter(int charaNo, std::unique_ptr<cCommandKind> kind) {
  assert(charaNo >= 0 && charaNo < kCharaCommandCount && !chara[charaNo]);
  chara[charaNo] = kind.get();
  owned.push_back(std::move(kind));
}

void cCommandCatalog::AddItem(int itemNo, std::unique_ptr<cCommandKind> kind) {
  assert(itemNo >= 0 && itemNo < kItemCommandCount && !item[itemNo]);
  item[itemNo] = kind.get();
  owned.push_back(std::move(kind));
}

void cCommandCatalog::AddShared(int charaNo, std::unique_ptr<cCommandKind> kind) {
  const int itemNo = ItemCommandOf(charaNo);
  assert(itemNo >= 2 && itemNo < kItemCommandCount && !item[itemNo]);
  // Stored before the move below empties `kind`; both tables then point to one object, owned once.
  // Character command 17 lands at item number 2.
  item[itemNo] = kind.get();
  AddCharacter(charaNo, std::move(kind));
}

}  // namespace vex
