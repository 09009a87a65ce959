/*
 * Keeps characters in equal cells of one surface and copies them out by position. Create makes the
 * surface, Add assigns the next cell and Find looks it up; Add draws nothing, so the caller must
 * paint the new cell through Surface().
 */
#include "graphics/fast_font.h"

#include "graphics/dd_draw.h"

namespace vex {

bool FastFont::Create(int kind, int cellWidth, int cellHeight, int columns, int rows) {
  Release();
  if (cellWidth <= 0 || cellHeight <= 0 || columns <= 0 || rows <= 0) return false;
  if (!DDCreateSurface(&surface, cellWidth * columns, cellHeight * rows, true, false,
                       DTMEMORYTYPE_VIDEO_RT))
    return false;
  surface.kind = "FastFont";
  this->kind = kind;
  this->cellWidth = cellWidth;
  this->cellHeight = cellHeight;
  this->columns = columns;
  this->rows = rows;
  return true;
}

void FastFont::Release() {
  DDReleaseSurface(&surface);
  entries.clear();
  firstEntry.clear();
  // Capacity becomes 0, so Add refuses until the next Create.
  columns = rows = 0;
}

void FastFont::Clear() {
  entries.clear();
  firstEntry.clear();
}

bool FastFont::Add(std::uint16_t character) {
  if (Count() >= Capacity()) return false;
  cEntry e;
  e.character = character;
  e.index = Count();
  // Cells fill row by row: with 32 columns of 16 x 16 cells, index 33 lands at (16, 16).
  e.x = e.index % columns * cellWidth;
  e.y = e.index / columns * cellHeight;
  // The table is built on the first Add. A character added twice takes a second cell, but lookups
  // keep finding the first.
  if (firstEntry.empty()) firstEntry.assign(0x10000, -1);
  if (firstEntry[character] < 0) firstEntry[character] = static_cast<std::int16_t>(e.index);
  entries.push_back(e);
  return true;
}

const FastFont::cEntry* FastFont::Find(std::uint16_t character) const {
  if (firstEntry.empty() || firstEntry[character] < 0) return nullptr;
  return &entries[static_cast<std::size_t>(firstEntry[character])];
}

bool FastFont::DrawFull(DDSURFACEDATA* dest, int x, int y, std::uint16_t character) {
  const cEntry* e = Find(character);
  if (!e) return false;
  DDBlt(dest, x, y, cellWidth, cellHeight, &surface, e->x, e->y, 1);
  return true;
}

void FastFont::DrawHalf(DDSURFACEDATA* dest, int x, int y, unsigned char byte) {
  DDBlt(dest, x, y, cellWidth, cellHeight, &surface, byte % 16 * cellWidth, byte / 16 * cellHeight,
        1);
}

}  // namespace vex
