/*
 * Moves the menus' cursors and stacks them in a vector that stays non-empty: the constructor
 * resets it to one record and PopCursor refuses to remove the last. The movers turn a frame's
 * direction bits into a cell, then into screen coordinates; the grid wraps while the list clamps
 * and scrolls. CursorSound reads the same keys but is a separate call.
 */
#include "scenes/menu_cursor.h"

#include <algorithm>

#include "audio/audio.h"
#include "input/key_state.h"

namespace vex {

namespace {

constexpr int kCursorSound = 0;

int Wrap(int value, int count) {
  if (value < 0) return count - 1;
  if (value >= count) return 0;
  return value;
}

}  // namespace

void cCursorStack::ResetCursors() {
  records.assign(1, cCursor{});
}

void cCursorStack::PushCursor(int copy) {
  records.push_back(copy == 1 ? records.back() : cCursor{});
}

void cCursorStack::PopCursor(int mode) {
  // The last record stays: every menu reads a current cursor.
  if (records.size() < 2) {
    if (mode == 0) records.back() = cCursor{};
    return;
  }
  const cCursor removed = records.back();
  records.pop_back();
  if (mode == 0) records.back() = cCursor{};
  if (mode == 2) records.back() = removed;
}

// The reference points into the vector, so fetch it again after a push, pop or reset.
cCursor& cCursorStack::Current() {
  return records.back();
}
const cCursor& cCursorStack::Current() const {
  return records.back();
}

const cCursor& cCursorStack::Below() const {
  return records.size() < 2 ? records.back() : records[records.size() - 2];
}

int cCursorStack::Depth() const {
  return static_cast<int>(records.size());
}

void MoveGridCursor(cCursor& cursor, const cKeyState& keys, int x0, int y0, int stepX, int stepY,
                    int columns, int rows) {
  if (columns < 0 || rows < 0) return;
  const std::uint16_t d = keys.direction;
  if (d & kKeyLeft) cursor.column = Wrap(cursor.column - 1, columns);
  if (d & kKeyRight) cursor.column = Wrap(cursor.column + 1, columns);
  if (d & kKeyUp) cursor.row = Wrap(cursor.row - 1, rows);
  if (d & kKeyDown) cursor.row = Wrap(cursor.row + 1, rows);
  cursor.x = x0 + stepX * cursor.column;
  cursor.y = y0 + stepY * cursor.row;
}

void MoveListCursor(cCursor& cursor, const cKeyState& keys, int& top, int y0, int step, int x,
                    int visible, int total, bool paging) {
  const std::uint16_t d = keys.direction;
  int row = cursor.row;
  if (d & kKeyUp) {
    if (row - top < 1) --top;
    --row;
  }
  if (d & kKeyDown) {
    if (row - top >= visible - 1) ++top;
    ++row;
  }
  if (paging && (d & kKeyRight)) {
    // With 20 entries and 5 visible, right from top 0 and row 2 gives top 4 and row 6; at top 15
    // the last page already shows, so the row jumps to 19.
    if (top == total - visible) {
      row = total - 1;
    } else {
      top += visible - 1;
      row += visible - 1;
    }
  }
  if (paging && (d & kKeyLeft)) {
    if (top != 0) {
      top -= visible - 1;
      row -= visible - 1;
    } else {
      row = 0;
    }
  }
  // An empty list ends at row 0 and top 0; a list shorter than the window keeps top at 0.
  cursor.row = std::clamp(row, 0, std::max(0, total - 1));
  top = std::clamp(top, 0, std::max(0, total - visible));
  cursor.x = x;
  cursor.y = y0 + step * (cursor.row - top);
}

// Goes by the keys alone, so it also sounds when a list cursor is stopped at an end.
void CursorSound(cAudio& audio, const cKeyState& keys, int axes) {
  const std::uint16_t d = keys.direction;
  const bool across = (axes & 1) != 0 && (d & (kKeyLeft | kKeyRight)) != 0;
  const bool along = (axes & 2) != 0 && (d & (kKeyUp | kKeyDown)) != 0;
  if (across || along) audio.PlaySound(kCursorSound);
}

}  // namespace vex
