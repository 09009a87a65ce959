/*
 * Describes how palette entries are stored and held in memory. Each record lists its fields once,
 * in `visit`, and that sequence is the file layout. `AfterLoad` then upgrades values from older
 * versions and ends in `RepairValues`, which runs again once inheritance may have altered the
 * entry. Inheritance works through `inheritFlags`: a set flag makes `CopyInheritedGroups`
 * overwrite that property group from the entry named by `originKind` and `originIndex`.
 */
#pragma once
// The three kinds of palette entry: blocks, characters and items. A placed
// object is a full copy of an entry plus its position.
#include <cstdint>
#include <string>
#include <vector>

#include "core/small_list.h"
#include "flow/condition.h"
#include "flow/flow.h"
#include "record/record.h"

namespace vex {

// Where an entry takes inherited property groups from.
enum class OriginKind : std::int8_t { None = 0, Common = 1, Stage = 2 };

inline constexpr std::size_t kBlockInheritFlags = 11;
inline constexpr std::size_t kItemInheritFlags = 13;
// Three of these groups came with versions 168, 201 and 210. Upgrading an older file first pads
// its flags to this length, then shifts the later ones up a place for each inserted group,
// dropping the last flag each time.
inline constexpr std::size_t kCharaInheritFlags = 37;

// Declaration order here is free to change, because only the calls in `visit` fix the stored
// order.
class cBlockData : public cRecord<cBlockData> {
 public:
  // Members go widest first, so the hundred thousand placed blocks of a large
  // stage pack tight; `visit` gives the stored order.
  std::int32_t effectValue = 0;
  std::int16_t originIndex = 0;
  // At 0, `RepairValues` clears `collision` and `blockAttr3`, so a solid block needs a picture
  // number other than 0.
  std::int16_t pictureNo = 0;  // 0: empty block
  std::int16_t pictureSub = 0;
  std::int16_t markNo = 0;
  std::int16_t itemIndex = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  // Holds an `OriginKind` as a plain byte, which lets `visit` bind it directly and lets a file
  // carry a value outside the enum until the reference check.
  std::int8_t originKind = 0;
  std::int8_t appearMode = 0;
  std::int8_t appearOption = 0;
  std::int8_t pictureKind = 0;
  std::int8_t blockAttr1 = 0;
  std::int8_t blockAttr2 = 0;
  std::int8_t markShown = 0;
  std::int8_t collision = 0;    // 0 none, 1 solid, 2 solid and fatal to the hero
  // The initial 0 names force 0 as exempt; `EmptyEntry` sets -1 so that no force passes.
  std::int8_t exemptForce = 0;  // the force that passes through; 255 (-1): none
  std::int8_t touchEffect = 0;
  std::int8_t itemKind = 0;
  std::int8_t blockAttr3 = 0;
  std::string name;
  cSmallList<std::int8_t, kBlockInheritFlags> inheritFlags;
  std::vector<cCondition> conditions;

  // Entry 0 of every block palette.
  static cBlockData EmptyEntry();
  // Replaces the whole object, so the name, position and conditions are lost as well.
  void ResetToTemplate() override { *this = EmptyEntry(); }

  // No field depends on the version, so adding, removing or moving a call changes how existing
  // files are read unless it is put behind a version test.
  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int8("originKind", originKind);
    v.Int16("originIndex", originIndex);
    v.Int8("appearMode", appearMode);
    v.Int8("appearOption", appearOption);
    v.Int16("pictureNo", pictureNo);
    v.Int8("pictureKind", pictureKind);
    v.Int16("pictureSub", pictureSub);
    v.Int8("blockAttr1", blockAttr1);
    v.Int8("blockAttr2", blockAttr2);
    v.Int8("markShown", markShown);
    v.Int16("markNo", markNo);
    v.Int8("collision", collision);
    v.Int8("exemptForce", exemptForce);
    v.Int8("touchEffect", touchEffect);
    v.Int32("effectValue", effectValue);
    v.Int8("itemKind", itemKind);
    v.Int16("itemIndex", itemIndex);
    v.Int8("blockAttr3", blockAttr3);
    v.String("name", name);
    v.TailInt16("x", x);
    v.TailInt16("y", y);
    v.Int8List("inheritFlags", inheritFlags);
    v.List("conditions", conditions);
  }
  // Pictures are renumbered before the repair, and the order matters: in a file older than 219,
  // picture 0 of kind 3 becomes 1 and the block keeps its collision. Repairing first would treat
  // it as empty. The new number stops at 119, so 118 and 119 both end as 119.
  void AfterLoad(const cReadContext& ctx) override;
  // Repairs that need nothing outside the record; run after every load and
  // whenever inheritance may have changed it.
  void RepairValues();
};

class cItemData : public cRecord<cItemData> {
 public:
  std::int8_t originKind = 0;
  std::int16_t originIndex = 0;
  std::int8_t appearMode = 0;
  std::int8_t appearOption = 0;
  std::int16_t itemAttr1 = 0;
  std::int16_t itemAttr2 = 0;
  std::int16_t pictureNo = 0;
  std::int8_t pictureKind = 0;
  std::int16_t pictureSub = 0;
  std::int8_t itemAttr3 = 0;
  std::int8_t itemAttr4 = 0;
  std::int8_t itemAttr5 = 0;
  std::int16_t itemAttr6 = 0;
  std::int8_t showOnTake = 0;  // the picture is shown on the taker when taken
  std::int8_t pickMode = 0;    // 0 once, 1 again and again, 2 never
  // The initial 0 is below the allowed range; `EmptyEntry` sets 1, and `RepairValues` raises 0 or
  // a negative value to 1.
  std::int8_t itemAttr7 = 0;   // at least 1
  std::int16_t sound = 0;      // Sound database entry played when taken
  std::string name;
  std::int16_t x = 0;
  std::int16_t y = 0;
  cSmallList<std::int8_t, kItemInheritFlags> inheritFlags;
  std::vector<cCondition> conditions;
  // Items carry their commands directly, where a character groups its behaviour in `flows`.
  std::vector<cFlowCommand> commands;  // item catalog

  // Entry 0 of every item palette.
  static cItemData EmptyEntry();
  void ResetToTemplate() override { *this = EmptyEntry(); }

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int8("originKind", originKind);
    v.Int16("originIndex", originIndex);
    v.Int8("appearMode", appearMode);
    v.Int8("appearOption", appearOption);
    v.Int16("itemAttr1", itemAttr1);
    v.Int16("itemAttr2", itemAttr2);
    v.Int16("pictureNo", pictureNo);
    v.Int8("pictureKind", pictureKind);
    v.Int16("pictureSub", pictureSub);
    v.Int8("itemAttr3", itemAttr3);
    v.Int8("itemAttr4", itemAttr4);
    v.Int8("itemAttr5", itemAttr5);
    v.Int16("itemAttr6", itemAttr6);
    // Stored before pickMode, unlike their group numbers.
    v.Int8("showOnTake", showOnTake);
    v.Int8("pickMode", pickMode);
    v.Int8("itemAttr7", itemAttr7);
    v.Int16("sound", sound);
    v.String("name", name);
    v.TailInt16("x", x);
    v.TailInt16("y", y);
    v.Int8List("inheritFlags", inheritFlags);
    v.List("conditions", conditions);
    v.List("commands", commands);
  }
  // Applies the same picture renumbering as blocks for files older than 219, then calls
  // `RepairValues`.
  void AfterLoad(const cReadContext& ctx) override;
  void RepairValues();
};

// `cHeroStatus` embeds this record, so a change to its stored layout also affects the game
// progress record, not just palettes and placements.
class cCharaData : public cRecord<cCharaData> {
 public:
  std::int8_t originKind = 0;
  std::int16_t originIndex = 0;
  std::int8_t appearMode = 0;
  std::int8_t appearOption = 0;
  std::int8_t initialDirection = 0;  // 0 left, 1 right
  std::int8_t charaAttr2 = 0;
  std::int16_t charaAttr3 = 0;
  std::int16_t charaAttr4 = 0;
  std::int16_t charaAttr5 = 0;
  std::int16_t charaAttr6 = 0;
  std::int8_t charaAttr7 = 0;
  std::int8_t charaAttr8 = 0;
  std::int16_t pictureNo = 0;
  std::int8_t pictureKind = 0;
  std::int16_t pictureSub = 0;
  std::int16_t animeSet = 0;
  std::int8_t layer = 0;
  std::int8_t transparent = 0;
  std::int16_t charaEffectA = 0;  // started when the character is created
  std::int8_t charaEffectAOpt1 = 0;
  std::int8_t charaEffectAOpt2 = 0;
  std::int16_t charaEffectB = 0;  // started when it dies
  std::int8_t charaEffectBOpt = 0;
  std::int8_t markShown = 0;
  std::int16_t markNumber = 0;
  // When this is 0, `RepairValues` clears `isBlockChara` and `charaAttr2`. A default-constructed
  // record therefore counts as the hero, while `EmptyEntry` sets 1.
  std::int8_t isNpc = 0;  // 0 only for the hero's entry
  std::int8_t playerNumber = 0;
  std::int8_t force = 0;
  std::int8_t charaId = 0;
  std::int8_t flyMode = 0;  // 0 walking, 1 through blocks, 2 hitting blocks, 3 dying on blocks
  std::int8_t fixedDirection = 0;
  std::int8_t invincible = 0;
  // Files older than 285 lack this field, and `AfterLoad` gives them 1 rather than the initial 0.
  std::int8_t charaAttr23 = 0;
  std::int8_t isBlockChara = 0;
  std::int8_t sizeFactor = 0;
  std::int8_t syncScroll = 0;
  std::int8_t sightMode = 0;
  std::int8_t sight = 0;
  std::int32_t maxHP = 0;
  std::int32_t maxSP = 0;
  std::int16_t stopEase = 0;
  // Files from 201 to 205 used a numbering without the present value 2, so `AfterLoad` moves 2 to
  // 3, 3 to 4 and so on; 0 and 1 stay. Older files get 0.
  std::int8_t boxMode = 0;
  std::int32_t bodyPower = 0;
  std::int8_t bodyImpact = 0;
  std::int16_t effectNo = 0;
  std::int32_t defence = 0;
  std::int8_t impactResist = 0;
  std::int32_t score = 0;
  std::int8_t charaAttr34 = 0;
  std::int8_t inGroup = 0;
  std::int16_t groupNo = 0;
  std::int8_t activityMode = 0;
  std::int8_t keepActive = 0;
  std::string name;
  std::int16_t x = 0;
  std::int16_t y = 0;
  // Since 0 is a valid index, test against -1 to find out whether anything is carried.
  std::int32_t heldItem = 0;  // placements: index of the placed item carried, -1 none
  cSmallList<std::int8_t, kCharaInheritFlags> inheritFlags;
  std::vector<cCondition> conditions;
  std::vector<cFlow> flows;

  // Entry 0 of every character palette.
  static cCharaData EmptyEntry();
  void ResetToTemplate() override { *this = EmptyEntry(); }

  // Each version test here has a counterpart in `AfterLoad` that sets the skipped field. A new
  // stored field needs both, and a new property group also needs its flag inserted at the right
  // index.
  template <class V>
  void visit(V& v, int version) {
    v.Int8("originKind", originKind);
    v.Int16("originIndex", originIndex);
    v.Int8("appearMode", appearMode);
    v.Int8("appearOption", appearOption);
    v.Int8("initialDirection", initialDirection);
    v.Int8("charaAttr2", charaAttr2);
    v.Int16("charaAttr3", charaAttr3);
    v.Int16("charaAttr4", charaAttr4);
    v.Int16("charaAttr5", charaAttr5);
    v.Int16("charaAttr6", charaAttr6);
    v.Int8("charaAttr7", charaAttr7);
    v.Int8("charaAttr8", charaAttr8);
    v.Int16("pictureNo", pictureNo);
    v.Int8("pictureKind", pictureKind);
    v.Int16("pictureSub", pictureSub);
    v.Int16("animeSet", animeSet);
    v.Int8("layer", layer);
    v.Int8("transparent", transparent);
    v.Int16("charaEffectA", charaEffectA);
    if (version >= 196) v.Int8("charaEffectAOpt1", charaEffectAOpt1);
    v.Int8("charaEffectAOpt2", charaEffectAOpt2);
    v.Int16("charaEffectB", charaEffectB);
    if (version >= 196) v.Int8("charaEffectBOpt", charaEffectBOpt);
    v.Int8("markShown", markShown);
    v.Int16("markNumber", markNumber);
    v.Int8("isNpc", isNpc);
    v.Int8("playerNumber", playerNumber);
    v.Int8("force", force);
    v.Int8("charaId", charaId);
    v.Int8("flyMode", flyMode);
    v.Int8("fixedDirection", fixedDirection);
    v.Int8("invincible", invincible);
    if (version >= 285) v.Int8("charaAttr23", charaAttr23);
    v.Int8("isBlockChara", isBlockChara);
    v.Int8("sizeFactor", sizeFactor);
    if (version >= 210) v.Int8("syncScroll", syncScroll);
    v.Int8("sightMode", sightMode);
    v.Int8("sight", sight);
    v.Int32("maxHP", maxHP);
    v.Int32("maxSP", maxSP);
    v.Int16("stopEase", stopEase);
    if (version >= 201) v.Int8("boxMode", boxMode);
    v.Int32("bodyPower", bodyPower);
    v.Int8("bodyImpact", bodyImpact);
    v.Int16("effectNo", effectNo);
    // For files without it, `AfterLoad` sets 0 and turns on the new group's inheritance flag, so
    // an entry with an origin takes the origin's defence.
    if (version >= 168) v.Int32("defence", defence);
    v.Int8("impactResist", impactResist);
    v.Int32("score", score);
    v.Int8("charaAttr34", charaAttr34);
    v.Int8("inGroup", inGroup);
    v.Int16("groupNo", groupNo);
    v.Int8("activityMode", activityMode);
    v.Int8("keepActive", keepActive);
    v.String("name", name);
    v.TailInt16("x", x);
    v.TailInt16("y", y);
    v.TailInt32("heldItem", heldItem);
    v.Int8List("inheritFlags", inheritFlags);
    v.List("conditions", conditions);
    v.List("flows", flows);
  }
  // Upgrades run from oldest to newest because each insertion index counts the groups as they
  // stood at that version. For a file older than 168, the flag inserted at 27 moves to 28 when 24
  // is inserted and to 29 when 21 is inserted.
  void AfterLoad(const cReadContext& ctx) override;
  // Also raises a `sizeFactor` of 0 or less to 1.
  void RepairValues();
};

}  // namespace vex
