/*
 * Turns a freshly read stage into complete records. ResolveStage takes the stage palettes and then
 * the placed objects through the same steps: prepare the entry's own flows, copy the flagged
 * property groups from its origin, reset references that point outside the databases or palettes.
 * Palette entries are finished one by one in stored order, so a chain of origins that points
 * backwards settles in a single pass. Afterwards the palettes are padded, their sizes are taken
 * again and all entries are checked once more, since palette references inside flows and commands
 * are repaired against the final sizes.
 */
#include "data/palette_links.h"

#include <array>
#include <optional>

#include "data/stage_data.h"
#include "flow/flow_load.h"

namespace vex {

namespace {

// The member pointers are template arguments, so every instantiation for one T has the same plain
// signature, and groups of one, two or three fields fit in one table.
template <class T, auto... Members>
void CopyMembers(T& to, const T& from) {
  ((to.*Members = from.*Members), ...);
}

template <class T>
using GroupCopy = void (*)(T&, const T&);

using B = cBlockData;
// A row's position is its flag's position in inheritFlags: flag 2 brings all three picture fields.
// Moving a row would change the meaning of stored flags, and leaving one out would end the table
// with a null function pointer. Origin, position and the flags are in no group, so an entry keeps
// its own.
constexpr std::array<GroupCopy<B>, kBlockInheritFlags> kBlockGroups = {
    CopyMembers<B, &B::name>,
    CopyMembers<B, &B::conditions, &B::appearMode, &B::appearOption>,
    CopyMembers<B, &B::pictureKind, &B::pictureNo, &B::pictureSub>,
    CopyMembers<B, &B::blockAttr1>,
    CopyMembers<B, &B::blockAttr2>,
    CopyMembers<B, &B::markShown, &B::markNo>,
    CopyMembers<B, &B::collision>,
    CopyMembers<B, &B::exemptForce>,
    CopyMembers<B, &B::touchEffect, &B::effectValue>,
    CopyMembers<B, &B::itemKind, &B::itemIndex>,
    CopyMembers<B, &B::blockAttr3>,
};

using I = cItemData;
// Here too the row is the flag number, not the place in visit: pickMode is 9 and showOnTake 10.
constexpr std::array<GroupCopy<I>, kItemInheritFlags> kItemGroups = {
    CopyMembers<I, &I::name>,
    CopyMembers<I, &I::conditions, &I::appearMode, &I::appearOption>,
    CopyMembers<I, &I::itemAttr1>,
    CopyMembers<I, &I::itemAttr2>,
    CopyMembers<I, &I::pictureKind, &I::pictureNo, &I::pictureSub>,
    CopyMembers<I, &I::itemAttr3>,
    CopyMembers<I, &I::itemAttr4>,
    CopyMembers<I, &I::itemAttr5, &I::itemAttr6>,
    CopyMembers<I, &I::itemAttr7>,
    CopyMembers<I, &I::pickMode>,
    CopyMembers<I, &I::showOnTake>,
    CopyMembers<I, &I::sound>,
    CopyMembers<I, &I::commands>,
};

using C = cCharaData;
// Row numbers must agree with the insertions cCharaData::AfterLoad makes for older files. There
// defence goes in at 27, and the insertions at 24 and 21 that follow push it to 29, its row here;
// boxMode moves from 24 to 25 and syncScroll stays at 21. heldItem is in no group, so a placement
// keeps its own.
constexpr std::array<GroupCopy<C>, kCharaInheritFlags> kCharaGroups = {
    CopyMembers<C, &C::name>,
    CopyMembers<C, &C::isNpc, &C::playerNumber>,
    CopyMembers<C, &C::force>,
    CopyMembers<C, &C::charaId>,
    CopyMembers<C, &C::conditions, &C::appearMode, &C::appearOption>,
    CopyMembers<C, &C::initialDirection>,
    CopyMembers<C, &C::charaAttr2>,
    CopyMembers<C, &C::charaAttr3, &C::charaAttr4, &C::charaAttr7>,
    CopyMembers<C, &C::charaAttr5, &C::charaAttr6, &C::charaAttr8>,
    CopyMembers<C, &C::pictureKind, &C::pictureNo, &C::pictureSub>,
    CopyMembers<C, &C::animeSet>,
    CopyMembers<C, &C::layer>,
    CopyMembers<C, &C::transparent>,
    CopyMembers<C, &C::charaEffectA, &C::charaEffectAOpt1, &C::charaEffectAOpt2>,
    CopyMembers<C, &C::charaEffectB, &C::charaEffectBOpt>,
    CopyMembers<C, &C::markShown, &C::markNumber>,
    CopyMembers<C, &C::fixedDirection>,
    CopyMembers<C, &C::flyMode>,
    CopyMembers<C, &C::invincible, &C::charaAttr23>,
    CopyMembers<C, &C::isBlockChara>,
    CopyMembers<C, &C::sizeFactor>,
    CopyMembers<C, &C::syncScroll>,
    CopyMembers<C, &C::sightMode, &C::sight>,
    CopyMembers<C, &C::maxHP>,
    CopyMembers<C, &C::maxSP>,
    CopyMembers<C, &C::boxMode>,
    CopyMembers<C, &C::bodyPower>,
    CopyMembers<C, &C::bodyImpact>,
    CopyMembers<C, &C::effectNo>,
    CopyMembers<C, &C::defence>,
    CopyMembers<C, &C::impactResist>,
    CopyMembers<C, &C::stopEase>,
    CopyMembers<C, &C::activityMode, &C::keepActive>,
    CopyMembers<C, &C::groupNo, &C::inGroup>,
    CopyMembers<C, &C::score>,
    CopyMembers<C, &C::charaAttr34>,
    CopyMembers<C, &C::flows>,
};

template <class T, std::size_t N>
void CopyGroups(T& entry, const T& origin, const std::array<GroupCopy<T>, N>& groups) {
  // No group holds the flags themselves, so they stay put while groups are copied.
  const auto& flags = entry.inheritFlags;
  // Bounded by both lengths: groups beyond a short flag list stay the entry's own, and flags
  // beyond the table are ignored.
  for (std::size_t g = 0; g < N && g < flags.size(); ++g)
    if (flags[g] != 0) groups[g](entry, origin);
}

// Resets an origin (or an item reference) that lies outside the palette it names.
template <class Kind, class Index>
void CheckPaletteIndex(Kind& kind, Index& index, const std::array<int, 2>& sizes) {
  // Other kinds name no palette, so their index is left as it is.
  if (kind != 1 && kind != 2) return;
  // Kind 1 is checked against sizes[0], the common palette, and kind 2 against sizes[1], the
  // stage's.
  if (OutsideList(index, sizes[static_cast<std::size_t>(kind - 1)])) {
    kind = 0;
    index = 0;
  }
}

// The palettes an entry may inherit from. While a stage palette is resolved,
// entries after the one at hand are still empty entries, as they were when the
// authoring tool's reader met them; placements see the finished palettes.
template <class T>
struct cOrigins {
  const std::vector<T>& common;
  const std::vector<T>& stage;
  std::size_t stageResolved;  // entries of `stage` below this index are final
};

// Copies from one origin only and does not follow that origin's own origin; a chain works because
// the origin has already taken its groups.
template <class T>
void Inherit(T& entry, const cOrigins<T>& from) {
  if (entry.originKind != 1 && entry.originKind != 2) return;
  const std::vector<T>& palette = entry.originKind == 1 ? from.common : from.stage;
  const int index = entry.originIndex;
  if (OutsideList(index, static_cast<int>(palette.size()))) {
    // Nothing is copied, so the entry keeps its own values even where its flags are set.
    entry.originKind = 0;
    return;
  }
  // Entry 0 is the empty entry and passes nothing on; the entry keeps its own values and its
  // origin.
  if (index == 0) return;
  const auto at = static_cast<std::size_t>(index);
  // While entry 5 of a stage palette is resolved, origin 3 is final and is copied below. Origin 7
  // is not, so the flagged groups take the empty entry's values, and origin 5, the entry itself,
  // changes nothing.
  if (entry.originKind == 2 && at >= from.stageResolved) {
    if (&palette[at] != &entry) CopyInheritedGroups(entry, T::EmptyEntry());
    return;
  }
  CopyInheritedGroups(entry, palette[at]);
}

// These overloads give the templates below one name to call for each record type; blocks hold
// neither flows nor commands.
void PrepareOwnFlows(cBlockData&, const cFlowLoadContext&) {}
void PrepareOwnFlows(cCharaData& c, const cFlowLoadContext& ctx) {
  PrepareFlows(c.flows, ctx);
}
void PrepareOwnFlows(cItemData& i, const cFlowLoadContext& ctx) {
  PrepareCommands(i.commands, ctx);
}

void RepairOwnPaletteReferences(cBlockData&, const cPaletteSizes&) {}
void RepairOwnPaletteReferences(cCharaData& c, const cPaletteSizes& sizes) {
  RepairPaletteReferences(c.flows, sizes);
}
void RepairOwnPaletteReferences(cItemData& i, const cPaletteSizes& sizes) {
  RepairPaletteReferences(i.commands, sizes);
}

template <class T>
void ResolvePalette(std::vector<T>& palette, const std::vector<T>& common,
                    const cFlowLoadContext& flows, const cReferenceScope& scope) {
  // The order within a pass matters. Flows are prepared before Inherit can replace them, as those
  // of an earlier entry have been prepared already, and references are checked before the next
  // entry, which may copy this one.
  for (std::size_t i = 0; i < palette.size(); ++i) {
    PrepareOwnFlows(palette[i], flows);
    Inherit(palette[i], cOrigins<T>{common, palette, i});
    CheckReferences(palette[i], scope);
  }
  // Whatever was stored in entry 0 is dropped. An empty palette has no entry 0 yet and gets it
  // from PadPalette.
  if (!palette.empty()) palette[0] = T::EmptyEntry();
}

template <class T>
void ResolvePlacements(std::vector<T>& placed, const std::vector<T>& common,
                       const std::vector<T>& palette, const cFlowLoadContext& flows,
                       const cReferenceScope& scope) {
  for (T& entry : placed) {
    PrepareOwnFlows(entry, flows);
    // Passing the full size marks every stage entry as final, so a placement may inherit from any
    // of them.
    Inherit(entry, cOrigins<T>{common, palette, palette.size()});
    CheckReferences(entry, scope);
  }
}

template <class T>
void Finish(std::vector<T>& list, const cReferenceScope& scope) {
  for (T& entry : list) {
    // Needed again for entry 0 and padded entries, which were created after the first check. An
    // empty block, for one, starts with collision 1 and has it cleared here.
    CheckReferences(entry, scope);
    RepairOwnPaletteReferences(entry, scope.palettes);
  }
}

// Only ever grows a palette: one read with no entries also receives its entry 0 here.
template <class T>
void PadPalette(std::vector<T>& palette) {
  if (palette.size() < kMinPaletteSize) palette.resize(kMinPaletteSize, T::EmptyEntry());
}

// A snapshot, so it must be taken again once a palette changes size. The order, common then stage,
// is the one CheckPaletteIndex relies on.
cPaletteSizes SizesOf(const cCommonPalette& common, const cStageData& stage) {
  const auto n = [](const auto& list) { return static_cast<int>(list.size()); };
  cPaletteSizes s;
  s.blocks = {n(common.blocks), n(stage.blockPalette)};
  s.charas = {n(common.charas), n(stage.charaPalette)};
  s.items = {n(common.items), n(stage.itemPalette)};
  return s;
}

}  // namespace

cFlowReferences FlowReferencesOf(const cDatabases& d) {
  cFlowReferences r;
  r.animationSets = d.Count(DatabaseId::AnimeSet);
  r.animations = d.Count(DatabaseId::Anime);
  r.charaBitmaps = d.Count(DatabaseId::CharaBitmap);
  r.effects = d.Count(DatabaseId::Effect);
  r.charaEffects = d.Count(DatabaseId::CharaEffect);
  r.screenEffects = d.Count(DatabaseId::ScreenEffect);
  r.pictures = d.Count(DatabaseId::Picture);
  r.sounds = d.Count(DatabaseId::Sound);
  r.music = d.Count(DatabaseId::Bgm);
  // One total per sword type, at the same index as the type: frames lasting 3, 4 and 5 give 12,
  // and a type without frames gives 0.
  r.swordTimes.reserve(d.swordTypes.size());
  for (const cSwordType& s : d.swordTypes) {
    std::int64_t total = 0;
    for (const cSwordFrame& f : s.frames)
      total += f.duration;
    r.swordTimes.push_back(total);
  }
  return r;
}

// The flags that count are those of `entry`; the origin's flags are not looked at.
void CopyInheritedGroups(cBlockData& entry, const cBlockData& origin) {
  CopyGroups(entry, origin, kBlockGroups);
}
void CopyInheritedGroups(cCharaData& entry, const cCharaData& origin) {
  CopyGroups(entry, origin, kCharaGroups);
}
void CopyInheritedGroups(cItemData& entry, const cItemData& origin) {
  CopyGroups(entry, origin, kItemGroups);
}

void CheckReferences(cBlockData& b, const cReferenceScope& scope) {
  CheckPaletteIndex(b.originKind, b.originIndex, scope.palettes.blocks);
  CheckPaletteIndex(b.itemKind, b.itemIndex, scope.palettes.items);
  // Must follow inheritance: a picture number of 0 may have come from the origin while collision
  // stayed the entry's own.
  b.RepairValues();
}

void CheckReferences(cCharaData& c, const cReferenceScope& scope) {
  const cFlowReferences& refs = scope.refs;
  CheckPaletteIndex(c.originKind, c.originIndex, scope.palettes.charas);
  // Only kind 4 is checked against the character bitmaps, and it falls back to number 1, where the
  // references below fall back to 0.
  if (c.pictureKind == 4 && OutsideList(c.pictureNo, refs.charaBitmaps)) c.pictureNo = 1;
  if (OutsideList(c.animeSet, refs.animationSets)) c.animeSet = 0;
  if (OutsideList(c.charaEffectA, refs.charaEffects)) c.charaEffectA = 0;
  if (OutsideList(c.charaEffectB, refs.charaEffects)) c.charaEffectB = 0;
  if (OutsideList(c.effectNo, refs.effects)) c.effectNo = 0;
  NormalizeFlows(c.flows, refs);
  // isNpc and sizeFactor may just have been inherited, so the rules that tie fields together are
  // applied last.
  c.RepairValues();
}

void CheckReferences(cItemData& i, const cReferenceScope& scope) {
  CheckPaletteIndex(i.originKind, i.originIndex, scope.palettes.items);
  if (OutsideList(i.sound, scope.refs.sounds)) i.sound = 0;
  NormalizeCommands(i.commands, scope.refs);
  i.RepairValues();
}

void ResolveStage(cStageData& stage, const cStageResolve& with) {
  const cCommonPalette& common = with.common;
  // These sizes are from before padding and hold for all six passes below, none of which changes a
  // palette's length.
  cReferenceScope scope{FlowReferencesOf(with.databases), SizesOf(common, stage)};
  const cFlowLoadContext flows{scope.refs, with.keepTestPlayFlows};

  ResolvePalette(stage.blockPalette, common.blocks, flows, scope);
  ResolvePalette(stage.charaPalette, common.charas, flows, scope);
  ResolvePalette(stage.itemPalette, common.items, flows, scope);
  // Placements copy from the stage palettes, so they must wait until those are resolved.
  ResolvePlacements(stage.blocks, common.blocks, stage.blockPalette, flows, scope);
  ResolvePlacements(stage.charas, common.charas, stage.charaPalette, flows, scope);
  ResolvePlacements(stage.items, common.items, stage.itemPalette, flows, scope);

  // Padding comes after the placements: an origin of 1 in a stage palette read with one entry
  // still counts as out of range.
  PadPalette(stage.blockPalette);
  PadPalette(stage.charaPalette);
  PadPalette(stage.itemPalette);
  // A palette read empty counts 0 entries above and 2 from here on.
  scope.palettes = SizesOf(common, stage);
  if (OutsideList(stage.bgm, scope.refs.music)) stage.bgm = 0;
  Finish(stage.blockPalette, scope);
  Finish(stage.charaPalette, scope);
  Finish(stage.itemPalette, scope);
  Finish(stage.blocks, scope);
  Finish(stage.charas, scope);
  Finish(stage.items, scope);
}

}  // namespace vex
