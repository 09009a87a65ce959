#pragma once
// The list of story save slots the title's slot screens and the story menu's
// save screen show.
#include "data/progress_files.h"

namespace vex {

struct DDSURFACEDATA;

inline constexpr int kSlotListX = 160;
inline constexpr int kSlotListY = 160;
inline constexpr int kSlotListWidth = 320;
inline constexpr int kSlotRowHeight = 16;
inline constexpr int kSlotListRows = 10;

// Draws `rows` slots from `top` in a text window at (x, y): each row the
// slot's number and, for a used slot, its save time; a damaged slot says so.
// Rows past the last slot stay empty.
void DrawSlotList(DDSURFACEDATA* dest, const cSaveSlotList& slots, int top, int x, int y, int rows);

}  // namespace vex
