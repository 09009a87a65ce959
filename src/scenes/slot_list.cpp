/*
 * Draws the window box and row lines first, then the slot texts over them, with the skin and frame
 * taken from the middle font's parameters.
 */
#include "scenes/slot_list.h"

#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/screen_fonts.h"

namespace vex {

namespace {
constexpr int kNumberIndent = 16;
constexpr int kTimeIndent = 64;
}  // namespace

void DrawSlotList(DDSURFACEDATA* dest, const cSaveSlotList& slots, int top, int x, int y,
                  int rows) {
  if (rows <= 0) return;
  // Converted to CP932 once, on the first call that gets this far, and kept for later frames.
  static const std::string damaged = Cp932Text("-- 読み込めません --");
  Font& font = ScreenFont(FONT_MIDDLE);
  const cFontParams& params = font.Params();
  DDDrawWindowBox(dest, x, y, kSlotListWidth, kSlotRowHeight * rows, params.skin,
                  params.frameThickness, params.frameColour);
  // Lines go between rows, not under the last: 10 rows get 9 lines, the first at y + 15.
  for (int i = 0; i + 1 < rows; ++i)
    DDFillRect(dest, x, y + kSlotRowHeight * i + kSlotRowHeight - 1, kSlotListWidth, 1,
               params.frameColour);
  for (int i = 0; i < rows; ++i) {
    const int slot = top + i;
    if (slot < 0 || slot >= kSaveSlots) continue;
    const int rowY = y + kSlotRowHeight * i;
    const cSaveSlotInfo& info = slots[static_cast<std::size_t>(slot)];
    // Slots count from 0 but show from 1; one neither used nor damaged shows its number alone.
    PutTextf(font, dest, x + kNumberIndent, rowY, "%d", slot + 1);
    if (info.state == SlotState::Used) {
      const cSaveTime& t = info.saveTime;
      PutTextf(font, dest, x + kTimeIndent, rowY, "%04d/%02d/%02d %02d:%02d", t.year, t.month,
               t.day, t.hour, t.minute);
    } else if (info.state == SlotState::Damaged) {
      font.PutText(dest, x + kTimeIndent, rowY, damaged);
    }
  }
}

}  // namespace vex
