#pragma once
#include <cstdint>
#include <vector>

#include "graphics/dd_surface.h"

namespace vex {

// A glyph cache: characters pre-drawn into the cells of one colour-keyed
// surface so that text is drawn by plain copies. Kind 0 holds one cell per
// byte value (16 x 16 cells); kind 1 holds full-width characters in the order
// they were added.
class FastFont {
 public:
  static constexpr int kHalf = 0;
  static constexpr int kFull = 1;

  struct cEntry {
    std::uint16_t character = 0;  // lead << 8 | trail
    int index = 0;
    int x = 0;
    int y = 0;
  };

  // Makes the surface of columns x rows cells; false when it cannot be made.
  bool Create(int kind, int cellWidth, int cellHeight, int columns, int rows);
  void Release();

  // Appends a character in the next free cell; false when the cache is full.
  bool Add(std::uint16_t character);
  // The first entry of a character, or nullptr.
  const cEntry* Find(std::uint16_t character) const;
  // Copies the cell of a cached character to (x, y) with the transparent
  // colour; false when the character is not cached.
  bool DrawFull(DDSURFACEDATA* dest, int x, int y, std::uint16_t character);
  // Copies the cell of a byte value to (x, y) with the transparent colour.
  void DrawHalf(DDSURFACEDATA* dest, int x, int y, unsigned char byte);

  // Forgets the entries (the surface keeps its size).
  void Clear();

  int Kind() const { return kind; }
  int CellWidth() const { return cellWidth; }
  int CellHeight() const { return cellHeight; }
  int Columns() const { return columns; }
  int Rows() const { return rows; }
  int Capacity() const { return columns * rows; }
  int Count() const { return static_cast<int>(entries.size()); }
  const std::vector<cEntry>& Entries() const { return entries; }
  DDSURFACEDATA& Surface() { return surface; }

 private:
  int kind = kHalf;
  int cellWidth = 0;
  int cellHeight = 0;
  int columns = 0;
  int rows = 0;
  std::vector<cEntry> entries;
  // First entry per character code, for lookups in constant time (-1 = none).
  std::vector<std::int16_t> firstEntry;
  DDSURFACEDATA surface;
};

}  // namespace vex
