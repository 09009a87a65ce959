#pragma once
#include <string>
#include <vector>

namespace vex {

class cKeyState;
struct DDSURFACEDATA;

// Menus read the player's words through the menu filters: a held direction
// repeats, a held button acts once. `menu` keeps the filters' state from frame
// to frame; the player's own record is left as it is.
void ReadMenuKeys(const cKeyState& player, cKeyState& menu);

// A window of text entries, some of which may be disabled. The cursor moves
// over the enabled entries only; GetCmdNum turns its position into the entry.
class cCmd {
 public:
  cCmd() = default;
  // CP932 texts, every entry enabled.
  explicit cCmd(std::vector<std::string> texts);

  void Enable(int entry, bool on);
  bool Enabled(int entry) const;
  int EntryCount() const { return static_cast<int>(texts.size()); }
  int EnabledCount() const;

  // Position among the enabled entries.
  int Cursor() const { return cursor; }
  void ResetCursor() { cursor = 0; }
  // Up and down move the cursor, wrapping at either end. True when one was
  // pressed (the cursor sound plays).
  bool Move(const cKeyState& keys);

  // The entry at the cursor, or at `position`; a position beyond the enabled
  // entries is logged and gives entry 0.
  int GetCmdNum() const { return GetCmdNum(cursor); }
  int GetCmdNum(int position) const;

  // The window: one 16-pixel cell per character of the longest text and one
  // for the cursor, one 16-pixel row per enabled entry.
  int Width() const;
  int Height() const;
  // Draws the window centred on (centreX, centreY) with the middle font.
  void Draw(DDSURFACEDATA* dest, int centreX, int centreY) const;

 private:
  std::vector<std::string> texts;
  std::vector<bool> enabled;
  int cursor = 0;
};

}  // namespace vex
