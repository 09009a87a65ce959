#pragma once
// Item command lists: what runs on the hero when it takes an item, from the
// map, a block, a shot, a carrier's death or "アイテムの取得".
#include <cstdint>
#include <span>
#include <vector>

#include "flow/command_state.h"

namespace vex {

class cExecContext;
class cFlowCommand;

// What an item command list ends with.
inline constexpr std::int32_t kItemGoOn = 0;
inline constexpr std::int32_t kItemStageEnd = 1;
inline constexpr std::int32_t kItemHeroDies = 2;

// Item lists that take items run inside each other at most this deep; an item
// that takes itself would otherwise never end.
inline constexpr std::int32_t kMaxItemListDepth = 16;

// What item command lists need of the world besides the execution context.
class cItemCommandHost {
 public:
  // The character that takes items (the hero).
  virtual std::int32_t TakerId() const = 0;
  virtual std::int32_t TakerHP() const = 0;
  // The command list of entry `index` of the common (`palette` 0) or the
  // stage's (1) item palette, loops expanded; none outside the palettes.
  virtual const std::vector<cFlowCommand>* PaletteItemCommands(std::int32_t palette,
                                                               std::int32_t index) const = 0;
  // How item commands turn their times and speeds into sub-steps.
  virtual cRunScale ItemRunScale() const = 0;
  virtual void SetStageEndRequest(std::int32_t request) = 0;
  // The message window of item lists: closed when a list starts, open after
  // each of its "メッセージ".
  virtual void SetItemMessageOpen(bool open) = 0;

  // Lists running now, one inside the other.
  std::int32_t listDepth = 0;
  bool depthReported = false;

 protected:
  cItemCommandHost() = default;
  cItemCommandHost(const cItemCommandHost&) = default;
  cItemCommandHost& operator=(const cItemCommandHost&) = default;
  ~cItemCommandHost() = default;
};

// Runs each command of `commands` (item catalog) once, the taker acting:
// kItemHeroDies as soon as the taker's HP is 0 or less, a command's own
// non-zero result at once, else kItemGoOn.
std::int32_t RunItemCommands(std::span<const cFlowCommand> commands, cItemCommandHost& host,
                             cExecContext& context);

// "アイテムの取得": the taker takes entry `index` of item palette `palette`
// (0 common, 1 the stage's); a non-zero result becomes the stage's end request.
std::int32_t TakeItemType(std::int32_t palette, std::int32_t index, cExecContext& context);

}  // namespace vex
