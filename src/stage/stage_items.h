#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "flow/flow.h"
#include "flow/item_commands.h"
#include "stage/hit_ranges.h"
#include "stage/move_env.h"
#include "stage/stage_tally.h"
#include "stage/touch_effects.h"

namespace vex {

class cCommonPalette;
class cExecContext;
class cHero;
class cItemData;
class cStageData;
class cStateHasher;
struct cMoveRules;

inline constexpr std::int32_t kNoItem = -1;

// Where an item's record lives: the stage's placed items, or an entry of the
// common or the stage's item palette (numbered as blocks and shots give them).
enum class ItemSource : std::int8_t { Placed = 0, Common = 1, Stage = 2 };

struct cItemRef {
  ItemSource source = ItemSource::Placed;
  std::int32_t index = 0;
};

// An item on the map. Its record stays in the stage or the palette it came
// from, which play never changes.
struct cItem {
  static constexpr std::int32_t kNoLifeLimit = std::numeric_limits<std::int32_t>::max();

  std::int32_t id = kNoItem;
  cItemRef ref;
  double left = 0, top = 0;
  std::int32_t width = 32, height = 32;
  std::int8_t layer = 0;
  std::int8_t pickMode = 0;  // 0 taken once, 1 again and again, 2 never
  bool hidden = false;
  bool appearanceOnce = false, appeared = false;
  bool active = false, onScreen = false;
  // Mode 1: taken, and touched by the hero ever since.
  bool touched = false;
  bool removed = false;                  // waits for the sweep
  std::int32_t lifeTime = kNoLifeLimit;  // sub-steps left

  double Right() const { return left + width - 1; }
  double Bottom() const { return top + height - 1; }
};

// The item's picture shown on the taker when it is taken (a pop-up of the
// stage drawing).
struct cItemPopup {
  std::int16_t pictureKind = 0;
  std::int16_t pictureNo = 0;
  std::int16_t pictureSub = 0;
  double x = 0, y = 0;
};

// Pop-ups a frame asked for, taken by the drawing after it. Fixed room: more
// in one frame are dropped.
class cItemPopups {
 public:
  void Add(const cItemPopup& popup) {
    if (count < entries.size()) entries[count++] = popup;
  }
  std::span<const cItemPopup> Pending() const { return {entries.data(), count}; }
  void Clear() { count = 0; }

 private:
  std::array<cItemPopup, 16> entries{};
  std::size_t count = 0;
};

// The items of the stage in play: placed at set-up and by summons, activated
// by their conditions, picked up by the hero, given by blocks, shots and
// carriers, timed out and dropped beyond the screen's margins. Items live in
// a list in creation order; removing one marks it and Sweep erases it.
class cStageItems final : public cItemGiver, public cItemCommandHost {
 public:
  cStageItems(const cStageData& stage, const cCommonPalette& common, cHero& hero,
              const cMoveEnv& env, cStageTally& tally, const cMoveRules& moveRules,
              const std::vector<std::int32_t>& animationFrames, cExecContext& context);
  cStageItems(const cStageItems&) = delete;
  cStageItems& operator=(const cStageItems&) = delete;

  // An item's width and height in dots: its size in blocks (summons place
  // by it).
  static std::int32_t Size(const cItemData& data);

  // Set-up, once the map's bounds are known: every placed item that no
  // character carries is created, inside the map only.
  void Reset();
  // An empty list (a stage that could not be set up).
  void Clear();
  // A summoned item of palette entry `entry` (Common or Stage) with its
  // top-left corner at (x, y) before its own offsets, living `lifeTime`
  // sub-steps; its id, or kNoItem when it would not lie inside the map.
  std::int32_t CreateItem(const cItemRef& entry, double x, double y,
                          std::int32_t lifeTime = cItem::kNoLifeLimit);

  // Every sub-step: conditions (the hero's) and the on-screen mark.
  void UpdateActivation();
  // Every sub-step while the hero lives.
  void CountDownLifeTimes();
  // Items beyond the stage's item margins leave (first sub-step of a frame).
  void RemoveBeyondMargin();
  // The hero takes the items it touches: 0, kItemStageEnd or kItemHeroDies.
  std::int32_t PickUp();
  // An item's effect, sound and commands on the hero: 0, kItemStageEnd or
  // kItemHeroDies; nothing for a missing or empty item or one of mode 2.
  std::int32_t ApplyItem(const cItemRef& item);
  // Blocks and shots: `kind` 1 the common palette, 2 the stage's.
  std::int32_t GiveItem(cHero& hero, std::int32_t kind, std::int32_t index) override;
  // A carrier's death: the placed item it carried.
  std::int32_t GiveCarried(std::int32_t placedIndex) override;
  // Erases the items removed since the last sweep.
  void Sweep();

  std::span<const cItem> Items() const { return items; }
  const cItem* Find(std::int32_t id) const;
  // Items in the world (not removed).
  std::int32_t LiveCount() const;
  std::int32_t IdCounter() const { return idCounter; }
  // The record behind `ref`; none outside its list.
  const cItemData* Record(const cItemRef& ref) const;
  bool ItemMessageOpen() const { return messageOpen; }
  std::span<const cItemPopup> PopupRequests() const { return popups.Pending(); }
  void ClearPopupRequests() { popups.Clear(); }

  void AddToHash(cStateHasher& hash) const;

  // What item command lists ask of the world.
  std::int32_t TakerId() const override;
  std::int32_t TakerHP() const override;
  const std::vector<cFlowCommand>* PaletteItemCommands(std::int32_t palette,
                                                       std::int32_t index) const override;
  cRunScale ItemRunScale() const override;
  void SetStageEndRequest(std::int32_t request) override { tally.stageEndRequest = request; }
  void SetItemMessageOpen(bool open) override { messageOpen = open; }

 private:
  // A record's command list with its loops expanded.
  struct cExpandedList {
    cItemRef ref;
    std::vector<cFlowCommand> commands;
  };

  void ExpandLoopsOf(ItemSource source, const std::vector<cItemData>& list);
  const std::vector<cFlowCommand>& CommandsOf(const cItemRef& ref, const cItemData& data) const;
  // Appends an item of `data` at (left, top) unless it would leave the map.
  std::int32_t Place(const cItemRef& ref, const cItemData& data, double left, double top,
                     std::int32_t lifeTime);
  bool Appears(cItem& item);
  bool Takeable(const cItem& item) const;
  void Remove(cItem& item) { item.removed = true; }

  const cStageData& stage;
  const cCommonPalette& common;
  cHero& hero;
  const cMoveEnv& env;
  cStageTally& tally;
  const cMoveRules& moveRules;
  const std::vector<std::int32_t>& animationFrames;
  cExecContext& context;

  std::vector<cItem> items;
  std::vector<cExpandedList> expanded;
  std::int32_t idCounter = 0;
  bool messageOpen = false;
  cItemPopups popups;
};

}  // namespace vex
