/*
 * Keeps the items lying on a stage and runs what taking one does. Reset builds the list from the
 * stage's placements and CreateItem adds summoned ones; both go through Place, which checks the
 * map's bounds and hands out ids. UpdateActivation refreshes the active flag that PickUp relies
 * on. Removed items stay in the list as marked entries until Sweep erases them, which keeps
 * indexes steady during the walks. An item names its record by source and index, and commands with
 * loops are run from an expanded copy.
 */
#include "stage/stage_items.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/state_hash.h"
#include "data/common_palette.h"
#include "data/stage_data.h"
#include "flow/cond_eval.h"
#include "flow/flow_runner.h"
#include "stage/hero.h"

namespace vex {

namespace {

constexpr double kBlock = 32;
constexpr double kScreenW = 640;
constexpr double kScreenH = 480;
// The map starts 10 blocks before the stage area.
constexpr std::int32_t kMapMargin = 10;
constexpr std::int32_t kLayers = 8;
// User sound n plays from this place of the sound table on.
constexpr int kFirstUserSoundPlace = 16;
// Room for summons besides the placed items.
constexpr std::size_t kSummonRoom = 64;

// The item record's fields play reads under names of its own: the offset of
// the item from where it is put and its layer (its size: Size).
std::int32_t OffsetX(const cItemData& d) {
  return d.itemAttr1;
}
std::int32_t OffsetY(const cItemData& d) {
  return d.itemAttr2;
}
std::int8_t LayerOf(const cItemData& d) {
  // Clamped before the cast, so a stored value of 300 becomes layer 7 instead of being cut to 8
  // bits.
  return static_cast<std::int8_t>(std::clamp<std::int32_t>(d.itemAttr4, 0, kLayers - 1));
}

bool HasItemLoop(const std::vector<cFlowCommand>& commands) {
  return std::any_of(commands.begin(), commands.end(), [](const cFlowCommand& c) {
    return c.itemCatalog == kItemCatalog && c.command == ItemCommandOf(kCmdLoop);
  });
}

cHitRange RangeOf(const cItem& item) {
  cHitRange r;
  r.left = TruncToInt(item.left);
  r.top = TruncToInt(item.top);
  // Both ends lie inside the range, hence the - 1: left 100 and width 32 give right 131. The sum
  // is made in 64 bits and clamped so that it cannot overflow.
  r.right = ClampToInt(std::int64_t{r.left} + item.width - 1);
  r.bottom = ClampToInt(std::int64_t{r.top} + item.height - 1);
  return r;
}

bool SameRef(const cItemRef& a, const cItemRef& b) {
  return a.source == b.source && a.index == b.index;
}

}  // namespace

cStageItems::cStageItems(const cStageData& stage, const cCommonPalette& common, cHero& hero,
                         const cMoveEnv& env, cStageTally& tally, const cMoveRules& moveRules,
                         const std::vector<std::int32_t>& animationFrames, cExecContext& context)
    : stage(stage),
      common(common),
      hero(hero),
      env(env),
      tally(tally),
      moveRules(moveRules),
      animationFrames(animationFrames),
      context(context) {}

std::int32_t cStageItems::Size(const cItemData& data) {
  // At least one block: 0 gives 32 dots and 3 gives 96.
  return std::max<std::int32_t>(data.itemAttr7, 1) * static_cast<std::int32_t>(kBlock);
}

void cStageItems::Clear() {
  items.clear();
  expanded.clear();
  // Ids start again at 0, so an id held from before a Clear can name another item afterwards.
  idCounter = 0;
  messageOpen = false;
  listDepth = 0;
  depthReported = false;
  popups.Clear();
}

void cStageItems::Reset() {
  Clear();
  // The copies are made for all three sources, including carried items, which can be applied
  // without ever lying on the map.
  ExpandLoopsOf(ItemSource::Placed, stage.items);
  ExpandLoopsOf(ItemSource::Common, common.items);
  ExpandLoopsOf(ItemSource::Stage, stage.itemPalette);
  items.reserve(stage.items.size() + kSummonRoom);

  // A placement's carried item is its character's, never the map's.
  std::vector<std::uint8_t> carried(stage.items.size(), 0);
  for (const cCharaData& placed : stage.charas) {
    if (placed.isNpc != 0 && placed.heldItem >= 0 &&
        static_cast<std::size_t>(placed.heldItem) < carried.size())
      carried[static_cast<std::size_t>(placed.heldItem)] = 1;
  }
  for (std::size_t i = 0; i < stage.items.size(); ++i) {
    if (carried[i]) continue;
    const cItemData& data = stage.items[i];
    // An item at block 3 with size 32 starts at 13 * 32 + 16 - 16 = 416, one with size 96 at 384,
    // before the record's offset is added.
    const std::int32_t size = Size(data);
    // Centred on its block.
    const double left = (data.x + kMapMargin) * kBlock + kBlock / 2 - size / 2;
    const double top = (data.y + kMapMargin) * kBlock + kBlock / 2 - size / 2;
    Place({ItemSource::Placed, static_cast<std::int32_t>(i)}, data, left, top, cItem::kNoLifeLimit);
  }
}

void cStageItems::ExpandLoopsOf(ItemSource source, const std::vector<cItemData>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!HasItemLoop(list[i].commands)) continue;
    // The loops are expanded in a copy, so the stage's own data stays unchanged.
    cExpandedList e{{source, static_cast<std::int32_t>(i)}, list[i].commands};
    ExpandLoops(e.commands, true);
    expanded.push_back(std::move(e));
  }
}

// The result refers into expanded or into the record, so a reference to a copy holds only until
// Clear or Reset. Items with the same record share one copy.
const std::vector<cFlowCommand>& cStageItems::CommandsOf(const cItemRef& ref,
                                                         const cItemData& data) const {
  for (const cExpandedList& e : expanded)
    if (SameRef(e.ref, ref)) return e.commands;
  return data.commands;
}

const cItemData* cStageItems::Record(const cItemRef& ref) const {
  const std::vector<cItemData>* list = nullptr;
  switch (ref.source) {
    case ItemSource::Placed:
      list = &stage.items;
      break;
    case ItemSource::Common:
      list = &common.items;
      break;
    case ItemSource::Stage:
      list = &stage.itemPalette;
      break;
  }
  if (!list || ref.index < 0 || static_cast<std::size_t>(ref.index) >= list->size()) return nullptr;
  return &(*list)[static_cast<std::size_t>(ref.index)];
}

std::int32_t cStageItems::CreateItem(const cItemRef& entry, double x, double y,
                                     std::int32_t lifeTime) {
  // Placed entries are refused: summons come from the two palettes only.
  const cItemData* data = entry.source == ItemSource::Placed ? nullptr : Record(entry);
  if (!data) return kNoItem;
  return Place(entry, *data, x, y, lifeTime);
}

std::int32_t cStageItems::Place(const cItemRef& ref, const cItemData& data, double left, double top,
                                std::int32_t lifeTime) {
  cItem item;
  item.ref = ref;
  item.width = item.height = Size(data);
  item.left = left + OffsetX(data);
  item.top = top + OffsetY(data);
  // The offsets are already in, and the whole item has to lie within the map. A refusal uses up no
  // id.
  if (item.left < 0 || item.Right() >= env.bounds.X().mapExtent || item.top < 0 ||
      item.Bottom() >= env.bounds.Y().mapExtent)
    return kNoItem;
  item.layer = LayerOf(data);
  item.pickMode = data.pickMode;
  item.appearanceOnce = data.appearOption != 0;
  item.lifeTime = lifeTime;
  item.id = idCounter++;
  items.push_back(item);
  return item.id;
}

// Marked items are not found even before Sweep. The pointer can go stale when the list grows or is
// swept.
const cItem* cStageItems::Find(std::int32_t id) const {
  for (const cItem& item : items)
    if (item.id == id && !item.removed) return &item;
  return nullptr;
}

std::int32_t cStageItems::LiveCount() const {
  return static_cast<std::int32_t>(
      std::count_if(items.begin(), items.end(), [](const cItem& i) { return !i.removed; }));
}

bool cStageItems::Appears(cItem& item) {
  const cItemData* data = Record(item.ref);
  // An item with nothing to test appears at once. appearanceOnce makes the first success lasting;
  // without it the conditions are tested on each call.
  if (!data || data->conditions.empty() || (item.appearanceOnce && item.appeared)) return true;
  // An item's conditions are the hero's.
  const cActingScope self(context, hero.id);
  if (!EvaluateConditionList(data->conditions, data->appearMode, context)) return false;
  item.appeared = true;
  return true;
}

void cStageItems::UpdateActivation() {
  const double sx = env.bounds.X().position;
  const double sy = env.bounds.Y().position;
  // By index: nothing a condition does may move the list under the walk.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].removed) continue;
    const bool active = Appears(items[i]);
    cItem& item = items[i];
    item.active = active;
    item.onScreen = item.Right() >= sx && item.left < sx + kScreenW && item.Bottom() >= sy &&
                    item.top < sy + kScreenH;
  }
}

void cStageItems::CountDownLifeTimes() {
  for (cItem& item : items) {
    if (item.removed || item.lifeTime == cItem::kNoLifeLimit) continue;
    // The item goes when the count falls below 0, so a lifeTime of 2 lasts two calls and ends in
    // the third.
    if (--item.lifeTime < 0) Remove(item);
  }
}

void cStageItems::RemoveBeyondMargin() {
  const cMarginRecord& m = stage.itemMargin;
  const double sx = env.bounds.X().position;
  const double sy = env.bounds.Y().position;
  for (cItem& item : items) {
    if (item.removed) continue;
    // Margins are in blocks beyond the screen: with sx at 0 and rightMargin 1 the item goes once
    // its left reaches 672.
    const bool beyond = (m.leftOn && item.Right() < sx - kBlock * m.leftMargin) ||
                        (m.rightOn && item.left >= sx + kScreenW + kBlock * m.rightMargin) ||
                        (m.topOn && item.Bottom() < sy - kBlock * m.topMargin) ||
                        (m.bottomOn && item.top >= sy + kScreenH + kBlock * m.bottomMargin);
    if (beyond) Remove(item);
  }
}

bool cStageItems::Takeable(const cItem& item) const {
  return !item.removed && item.active && !item.hidden && (item.pickMode == 0 || item.pickMode == 1);
}

std::int32_t cStageItems::PickUp() {
  // Items summoned by what the taking starts wait for the next sub-step.
  const std::size_t count = items.size();
  // Items are reached by index throughout, since a summon adds to the vector and may move its
  // storage.
  for (std::size_t i = 0; i < count; ++i) {
    if (!Takeable(items[i])) continue;
    // The hero may have been moved by the last item's commands.
    if (!RangesTouch(ItemRange(hero, env.heroRanges), RangeOf(items[i]))) {
      // Moving off the item rearms it, so a pickMode 1 item works again at the next touch.
      items[i].touched = false;
      continue;
    }
    hero.RunTrigger(TriggerKind::TouchItem);
    // A pickMode 1 item stays on the map and is applied once per touch, however many sub-steps the
    // hero stands on it.
    if (items[i].pickMode == 1) {
      if (items[i].touched) continue;
      items[i].touched = true;
    }
    const std::int32_t result = ApplyItem(items[i].ref);
    // Comes before the result is looked at, so an item whose commands end the walk is still used
    // up.
    if (items[i].pickMode == 0) Remove(items[i]);
    if (result != kItemGoOn) return result;
  }
  return kItemGoOn;
}

std::int32_t cStageItems::ApplyItem(const cItemRef& ref) {
  const cItemData* data = Record(ref);
  // Entry 0 of a palette is the empty entry.
  const bool empty = ref.source != ItemSource::Placed && ref.index == 0;
  if (!data || empty || data->pickMode == 2) return kItemGoOn;
  // The popup and the sound come before the commands, so the popup takes the hero's position from
  // before they can move the hero.
  if (data->showOnTake != 0)
    popups.Add({data->pictureKind, data->pictureNo, data->pictureSub, hero.left, hero.top});
  // Sound 1 goes in as place 17; 0 or less adds none.
  if (data->sound > 0) tally.sounds.Add(kFirstUserSoundPlace + data->sound);
  return RunItemCommands(CommandsOf(ref, *data), *this, context);
}

std::int32_t cStageItems::GiveItem(cHero&, std::int32_t kind, std::int32_t index) {
  // The number is cast straight to ItemSource, so 1 and 2 are tied to that enum's values; other
  // kinds give nothing.
  if (kind != 1 && kind != 2) return kItemGoOn;
  return ApplyItem({static_cast<ItemSource>(kind), index});
}

std::int32_t cStageItems::GiveCarried(std::int32_t placedIndex) {
  return ApplyItem({ItemSource::Placed, placedIndex});
}

void cStageItems::Sweep() {
  // The remaining items keep their order but move up, so this must not run inside a walk over the
  // list.
  std::erase_if(items, [](const cItem& item) { return item.removed; });
}

std::int32_t cStageItems::TakerId() const {
  return hero.id;
}

std::int32_t cStageItems::TakerHP() const {
  return hero.hp;
}

const std::vector<cFlowCommand>* cStageItems::PaletteItemCommands(std::int32_t palette,
                                                                  std::int32_t index) const {
  // Palettes are numbered 0 and 1 here, while GiveItem takes 1 and 2.
  if (palette != 0 && palette != 1) return nullptr;
  const cItemRef ref{palette == 0 ? ItemSource::Common : ItemSource::Stage, index};
  const cItemData* data = Record(ref);
  return data ? &CommandsOf(ref, *data) : nullptr;
}

cRunScale cStageItems::ItemRunScale() const {
  return {env.judge.subSteps, hero.cloneValue, animationFrames, &moveRules, true};
}

void cStageItems::AddToHash(cStateHasher& hash) const {
  hash.Add(items.size());
  // The counter goes in as well, since it decides the ids of later items.
  hash.AddInt(idCounter);
  hash.AddBool(messageOpen);
  for (const cItem& item : items) {
    hash.AddInt(item.id);
    hash.AddInt(static_cast<std::int32_t>(item.ref.source));
    hash.AddInt(item.ref.index);
    hash.AddDouble(item.left);
    hash.AddDouble(item.top);
    hash.AddInt(item.width);
    hash.AddInt(item.height);
    hash.AddInt(item.layer);
    hash.AddInt(item.pickMode);
    hash.AddInt(item.lifeTime);
    // One bit a flag in the order listed: hidden counts 64, removed counts 1.
    std::uint64_t flags = 0;
    for (const bool b : {item.hidden, item.appearanceOnce, item.appeared, item.active,
                         item.onScreen, item.touched, item.removed})
      flags = flags << 1 | (b ? 1u : 0u);
    hash.Add(flags);
  }
}

}  // namespace vex
