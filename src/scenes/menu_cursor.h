#pragma once
// The cursor helpers every menu scene shares.
#include <cstdint>
#include <vector>

namespace vex {

class cAudio;
class cKeyState;

// One cursor: its cell in the menu and where it is drawn.
struct cCursor {
  std::int32_t column = 0;
  std::int32_t row = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The menus' cursors: the top is the current one; a window opened over a menu
// pushes a cursor and pops it when it closes, so the menu's cursor comes back.
class cCursorStack {
 public:
  cCursorStack() { ResetCursors(); }
  // One zeroed cursor.
  void ResetCursors();
  // copy 0 pushes a zeroed cursor, 1 a copy of the current one.
  void PushCursor(int copy);
  // Removes the top (never the last record): mode 0 zeroes the new top, 1
  // keeps it, 2 replaces it by the removed one.
  void PopCursor(int mode);
  cCursor& Current();
  const cCursor& Current() const;
  // The cursor under the current one (the current one when there is none).
  const cCursor& Below() const;
  int Depth() const;

 private:
  std::vector<cCursor> records;
};

// Left/right move the column, up/down the row, each wrapping at both ends;
// then x = x0 + stepX * column, y = y0 + stepY * row. Nothing happens when
// columns or rows is negative.
void MoveGridCursor(cCursor& cursor, const cKeyState& keys, int x0, int y0, int stepX, int stepY,
                    int columns, int rows);

// Moves the row of a scrolling list of `total` entries of which `visible`
// show from `top`; with paging, right and left turn a page of visible - 1
// rows. No wrap-around. Then y = y0 + step * (row - top) and x as given.
void MoveListCursor(cCursor& cursor, const cKeyState& keys, int& top, int y0, int step, int x,
                    int visible, int total, bool paging);

// The menu cursor sound: axes bit 1 for left/right, bit 2 for up/down.
void CursorSound(cAudio& audio, const cKeyState& keys, int axes);

}  // namespace vex
