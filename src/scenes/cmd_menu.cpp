/*
 * Runs a vertical text menu whose cursor counts enabled entries only. ReadMenuKeys filters the
 * player's key words into a record fit for Move, and GetCmdNum turns the resulting cursor position
 * back into an entry number. Sizing and drawing go by the same enabled entries, so a disabled one
 * leaves no gap and the lit row matches the entry GetCmdNum gives.
 */
#include "scenes/cmd_menu.h"

#include <algorithm>

#include "core/report_log.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/screen_fonts.h"
#include "input/key_state.h"

namespace vex {

namespace {
constexpr int kCell = 16;
// Menus act on buttons 1 to 4 only.
constexpr std::uint16_t kMenuButtons = 15;
// The cursor row is lit by a white wash of this strength.
constexpr int kCursorAlpha = 96;
}  // namespace

void ReadMenuKeys(const cKeyState& player, cKeyState& menu) {
  menu.direction = player.direction;
  menu.buttons = player.buttons;
  RepeatDirections(menu);
  LatchButtons(menu, kMenuButtons);
}

// The member texts is declared before enabled, so it is already filled when its size is read here;
// swapping the two declarations would break that.
cCmd::cCmd(std::vector<std::string> entryTexts)
    : texts(std::move(entryTexts)), enabled(texts.size(), true) {}

void cCmd::Enable(int entry, bool on) {
  if (entry < 0 || entry >= EntryCount()) return;
  enabled[static_cast<std::size_t>(entry)] = on;
}

bool cCmd::Enabled(int entry) const {
  return entry >= 0 && entry < EntryCount() && enabled[static_cast<std::size_t>(entry)];
}

int cCmd::EnabledCount() const {
  return static_cast<int>(std::count(enabled.begin(), enabled.end(), true));
}

bool cCmd::Move(const cKeyState& keys) {
  const bool up = (keys.direction & kKeyUp) != 0;
  const bool down = (keys.direction & kKeyDown) != 0;
  const int rows = EnabledCount();
  if (rows > 0) {
    // With three rows, up at 0 gives -1 and wraps to 2; up and down together cancel out.
    if (up) --cursor;
    if (down) ++cursor;
    if (cursor < 0) cursor = rows - 1;
    if (cursor >= rows) cursor = 0;
  }
  return up || down;
}

// With entry 2 of four disabled, position 2 skips it and gives entry 3.
int cCmd::GetCmdNum(int position) const {
  int seen = 0;
  for (int entry = 0; entry < EntryCount(); ++entry) {
    if (!Enabled(entry)) continue;
    if (seen == position) return entry;
    ++seen;
  }
  Report("cCmd::GetCmdNum 番号が不正です！");
  return 0;
}

int cCmd::Width() const {
  int longest = 0;
  for (const std::string& text : texts)
    longest = std::max(longest, CountCells(text));
  return kCell * (longest + 1);
}

int cCmd::Height() const {
  return kCell * EnabledCount();
}

void cCmd::Draw(DDSURFACEDATA* dest, int centreX, int centreY) const {
  const int width = Width();
  const int height = Height();
  const int x = centreX - width / 2;
  const int y = centreY - height / 2;
  Font& font = ScreenFont(FONT_MIDDLE);
  const cFontParams& params = font.Params();
  DDDrawWindowBox(dest, x, y, width, height, params.skin, params.frameThickness,
                  params.frameColour);
  int row = 0;
  for (int entry = 0; entry < EntryCount(); ++entry) {
    if (!Enabled(entry)) continue;
    font.PutText(dest, x + kCell, y + kCell * row, texts[static_cast<std::size_t>(entry)]);
    ++row;
  }
  // Washed last so that it tints the text too; with no enabled entry there is no row to light.
  if (row > 0)
    DDChangeColor(dest, x, y + kCell * cursor, width, kCell, kCursorAlpha, 255, 255, 255);
}

}  // namespace vex
