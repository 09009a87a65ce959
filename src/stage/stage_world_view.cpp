// What play finds out for the drawing of the frame, so that drawing asks the
// world nothing that could change it.
#include "core/numeric.h"
#include "stage/stage_world.h"

namespace vex {

void cStageWorld::MarkShownBlocks() {
  // The cells the painter starts from.
  shownColumn0 = FloorDiv(TruncToInt(ScrollX()), 32);
  shownRow0 = FloorDiv(TruncToInt(ScrollY()), 32);
  for (int r = 0; r < kShownRows; ++r)
    for (int c = 0; c < kShownColumns; ++c) {
      const std::int32_t cell = blockMap.CellOf(shownColumn0 + c, shownRow0 + r);
      const cBlockCell* b = blockMap.Block(cell);
      // Only blocks with something to show ask their conditions.
      const bool shown = b && b->pictureNo > 0 && blockMap.Present(cell, *this);
      shownBlocks[static_cast<std::size_t>(r * kShownColumns + c)] = shown ? 1 : 0;
    }
}

bool cStageWorld::BlockShown(std::int32_t column, std::int32_t row) const {
  const std::int32_t c = column - shownColumn0, r = row - shownRow0;
  if (c >= 0 && c < kShownColumns && r >= 0 && r < kShownRows)
    return shownBlocks[static_cast<std::size_t>(r * kShownColumns + c)] != 0;
  // Outside the window found at the frame's end: a block without conditions is there.
  const cBlockCell* b = blockMap.Block(blockMap.CellOf(column, row));
  return b && b->conditions < 0;
}

}  // namespace vex
