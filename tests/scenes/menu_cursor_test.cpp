#include "scenes/menu_cursor.h"

#include <gtest/gtest.h>

#include "input/key_state.h"

namespace vex {
namespace {

cKeyState Keys(std::uint16_t direction) {
  cKeyState k;
  k.direction = direction;
  return k;
}

TEST(CursorStack, PopKeepsTheLastRecordAndItsModesActOnTheNewTop) {
  cCursorStack s;
  s.Current().row = 3;
  s.PushCursor(1);
  EXPECT_EQ(s.Current().row, 3);
  s.Current().row = 7;
  EXPECT_EQ(s.Below().row, 3);
  s.PopCursor(2);  // the removed record replaces the new top
  EXPECT_EQ(s.Depth(), 1);
  EXPECT_EQ(s.Current().row, 7);
  s.PushCursor(0);
  EXPECT_EQ(s.Current().row, 0);
  s.PopCursor(1);
  EXPECT_EQ(s.Current().row, 7);
  s.PopCursor(1);  // never below one record
  EXPECT_EQ(s.Depth(), 1);
  EXPECT_EQ(s.Current().row, 7);
  s.PushCursor(1);
  s.PopCursor(0);
  EXPECT_EQ(s.Current().row, 0);
}

TEST(MoveGridCursor, WrapsBothWaysAndPlacesTheCursor) {
  struct cCase {
    int column, row;
    std::uint16_t keys;
    int columns, rows;
    int wantColumn, wantRow;
  };
  const cCase cases[] = {
      {0, 0, kKeyUp, 1, 3, 0, 2},   {0, 2, kKeyDown, 1, 3, 0, 0},
      {0, 5, kKeyDown, 1, 3, 0, 0},  // a row outside the list wraps to 0
      {0, 5, kKeyUp, 1, 3, 0, 0},   {1, 0, kKeyRight, 2, 1, 0, 0},
      {0, 0, kKeyLeft, 2, 1, 1, 0}, {0, 1, kKeyDown, -1, 3, 0, 1},  // negative count: nothing
  };
  for (const cCase& c : cases) {
    cCursor cursor{c.column, c.row, 0, 0};
    MoveGridCursor(cursor, Keys(c.keys), 100, 240, 50, 32, c.columns, c.rows);
    EXPECT_EQ(cursor.column, c.wantColumn) << c.column << "," << c.row << " keys " << c.keys;
    EXPECT_EQ(cursor.row, c.wantRow) << c.column << "," << c.row << " keys " << c.keys;
    if (c.columns >= 0) {
      EXPECT_EQ(cursor.x, 100 + 50 * c.wantColumn);
      EXPECT_EQ(cursor.y, 240 + 32 * c.wantRow);
    }
  }
}

TEST(MoveListCursor, ScrollsPagesAndClampsWithoutWrapping) {
  struct cCase {
    int row, top;
    std::uint16_t keys;
    int total;
    int wantRow, wantTop;
  };
  // Ten rows visible.
  const cCase cases[] = {
      {0, 0, kKeyUp, 99, 0, 0},         // no wrap at the top
      {5, 5, kKeyUp, 99, 4, 4},         // up on the first visible row scrolls by one
      {9, 0, kKeyDown, 99, 10, 1},      // down on the last visible row scrolls by one
      {98, 89, kKeyDown, 99, 98, 89},   // no wrap at the bottom
      {3, 0, kKeyRight, 99, 12, 9},     // a page is visible - 1 rows
      {95, 89, kKeyRight, 99, 98, 89},  // the last page: to the last row
      {12, 9, kKeyLeft, 99, 3, 0},     {4, 0, kKeyLeft, 99, 0, 0},
      {2, 0, kKeyRight, 5, 4, 0},  // fewer rows than visible
      {0, 0, kKeyDown, 0, 0, 0},   // an empty list
  };
  for (const cCase& c : cases) {
    cCursor cursor{0, c.row, 0, 0};
    int top = c.top;
    MoveListCursor(cursor, Keys(c.keys), top, 160, 16, 152, 10, c.total, true);
    EXPECT_EQ(cursor.row, c.wantRow) << c.row << "/" << c.top << " keys " << c.keys;
    EXPECT_EQ(top, c.wantTop) << c.row << "/" << c.top << " keys " << c.keys;
    EXPECT_EQ(cursor.x, 152);
    EXPECT_EQ(cursor.y, 160 + 16 * (c.wantRow - c.wantTop));
  }
  cCursor cursor{0, 3, 0, 0};
  int top = 0;
  MoveListCursor(cursor, Keys(kKeyRight), top, 160, 16, 152, 10, 99, false);
  EXPECT_EQ(cursor.row, 3) << "without paging right does nothing";
}

}  // namespace
}  // namespace vex
