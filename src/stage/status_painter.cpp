/*
 * Spreads up to five status entries across the top of the screen and draws them, then draws a
 * three-digit countdown below. PaintStatus takes its positions from StatusLayout, where a slot of
 * width 0 marks an entry to pass over, so both must agree on entry order and on the width of an
 * entry's head. Gauges get their length from GaugeFill and their colour row from GaugeLow, while
 * the other entries are text. The countdown is drawn whether or not the bar is shown.
 */
#include "stage/status_painter.h"

#include <algorithm>
#include <cstdio>

#include "data/project.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

constexpr int kBarWidth = 638;
// One unit serves as the icon size, the room per label byte and the room per digit, so changing it
// moves all three.
constexpr int kHead = 16;
constexpr int kGaugeWidth = 50;
constexpr int kGaugeHeight = 16;
constexpr int kTextY = 3;
constexpr int kGaugeNumberY = 6;
constexpr int kIconRow = 32;
constexpr int kGaugeFrameRow = 128;
constexpr int kGaugeFillRow = 144;
constexpr int kGaugeLowRow = 160;
constexpr int kTimerX = 272;
constexpr int kTimerY = 24;
constexpr int kTimerDigitRow = 160;
constexpr int kTimerDigit = 32;
// These indices must match the order of the values array in PaintStatus. HP and SP must stay
// adjacent, because maxima is indexed by i - kHpEntry.
constexpr int kHpEntry = 2;
constexpr int kSpEntry = 3;
constexpr int kLivesEntry = 4;

bool IsGauge(int entry) {
  return entry == kHpEntry || entry == kSpEntry;
}

int HeadWidth(const cStatusItem& item) {
  // Labels are counted in half-width characters: CP932 bytes.
  return item.iconMode != 0 ? kHead : kHead * static_cast<int>(item.label.size());
}

// A line of the bar, formatted into fixed room.
struct cLine {
  // View stops at the first NUL, which snprintf always leaves within the 96 bytes, cutting longer
  // text.
  std::array<char, 96> text{};
  std::string_view View() const { return {text.data()}; }
};

}  // namespace

std::array<cStatusSlot, kStatusEntries> StatusLayout(std::span<const cStatusItem> items) {
  std::array<cStatusSlot, kStatusEntries> slots{};
  int shown = 0;
  int total = 0;
  // A list shorter than five leaves the remaining slots at width 0, which is what lets PaintStatus
  // index items after its width test.
  for (int i = 0; i < kStatusEntries && i < static_cast<int>(items.size()); ++i) {
    const cStatusItem& item = items[static_cast<std::size_t>(i)];
    if (item.shown == 0) continue;
    const int body = IsGauge(i) ? kGaugeWidth : kHead * std::max(item.digits, 0);
    slots[static_cast<std::size_t>(i)].width = HeadWidth(item) + body;
    total += slots[static_cast<std::size_t>(i)].width;
    ++shown;
  }
  if (shown == 0) return slots;
  // There is one more gap than entries, so the bar also has a margin at both ends. With a 112-wide
  // score and a 66-wide HP gauge, the gap is (638 - 178) / 3 = 153, giving x = 153 and 153 + 112 +
  // 153 = 418.
  const int gap = (kBarWidth - total) / (shown + 1);
  int x = gap;
  for (cStatusSlot& slot : slots) {
    if (slot.width == 0) continue;
    slot.x = x;
    x += slot.width + gap;
  }
  return slots;
}

// Multiplying before dividing keeps the fraction: 30 of 80 at width 50 gives 1500 / 80 = 18. A
// negative value clamps to 0 and one above the maximum to the full width.
int GaugeFill(std::int64_t value, std::int64_t maximum, int width) {
  if (maximum <= 0) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(value * width / maximum, 0, width));
}

// The threshold is either a plain value or a truncated percentage: 25 of 99 counts as 25 percent.
// In percent mode a maximum of 0 or less is never low, and that test also guards the division.
bool GaugeLow(std::int64_t value, std::int64_t maximum, const cStatusItem& item) {
  if (item.lowInPercent == 0) return value <= item.lowThreshold;
  return maximum > 0 && value * 100 / maximum <= item.lowThreshold;
}

void PaintStatus(const cStageWorld& world, DDSURFACEDATA* dest, const cStatusSheets& sheets,
                 Font& middle, Font& small) {
  const cProject& project = world.Project();
  const std::vector<cStatusItem>& items = project.systemData.statusItems;
  if (project.stage.showStatusBar != 0) {
    const std::array<cStatusSlot, kStatusEntries> slots = StatusLayout(items);
    bool any = false;
    for (const cStatusSlot& s : slots)
      any = any || s.width > 0;
    if (any && sheets.window) DDBlt(dest, 0, 0, 640, 20, sheets.window, 0, 0, 1);
    const cHero& hero = world.Hero();
    const std::int64_t values[kStatusEntries] = {project.progress.totalScoreAtStageStart,
                                                 world.StageScore(), hero.hp, hero.sp,
                                                 world.LivesLeft()};
    const std::int64_t maxima[2] = {hero.type.maxHP, hero.type.maxSP};
    for (int i = 0; i < kStatusEntries; ++i) {
      const cStatusSlot& slot = slots[static_cast<std::size_t>(i)];
      if (slot.width == 0) continue;
      const cStatusItem& item = items[static_cast<std::size_t>(i)];
      const long long value = values[i];
      cLine line;
      if (item.iconMode != 0 && sheets.accessory) {
        const int iconX = i == kLivesEntry ? 64 : 16 * i;
        DDBlt(dest, slot.x, kTextY, kHead, kHead, sheets.accessory, iconX, kIconRow, 1);
      }
      const int head = HeadWidth(item);
      if (IsGauge(i)) {
        if (item.iconMode == 0) middle.PutText(dest, slot.x, kTextY, item.label);
        const int gx = slot.x + head;
        const int sheetX = i == kHpEntry ? 0 : 64;
        const std::int64_t maximum = maxima[i - kHpEntry];
        if (sheets.accessory) {
          DDBlt(dest, gx, kTextY, kGaugeWidth, kGaugeHeight, sheets.accessory, sheetX,
                kGaugeFrameRow, 1);
          // The fill goes over the frame drawn just before it, so the order matters. Its width
          // crops the sheet picture from the left.
          const int fill = GaugeFill(value, maximum, kGaugeWidth);
          const int row = GaugeLow(value, maximum, item) ? kGaugeLowRow : kGaugeFillRow;
          DDBlt(dest, gx, kTextY, fill, kGaugeHeight, sheets.accessory, sheetX, row, 1);
        }
        // The number doesn't depend on the accessory sheet. It is centred on the gauge: text 18
        // wide starts (50 - 18) / 2 = 16 in.
        if (item.numberOnGauge != 0) {
          std::snprintf(line.text.data(), line.text.size(), "%lld", value);
          const int w = small.MeasureText(line.View()).width;
          small.PutText(dest, gx + (kGaugeWidth - w) / 2, kGaugeNumberY, line.View());
        }
        continue;
      }
      const bool infinite = i == kLivesEntry && value == kInfiniteLives;
      if (item.iconMode != 0) {
        if (infinite)
          std::snprintf(line.text.data(), line.text.size(), "-");
        else
          std::snprintf(line.text.data(), line.text.size(), "%lld", value);
        // The number isn't padded to item.digits, which only reserves room in the layout.
        middle.PutText(dest, slot.x + kHead, kTextY, line.View());
      } else {
        if (infinite)
          std::snprintf(line.text.data(), line.text.size(), "%s-", item.label.c_str());
        else
          std::snprintf(line.text.data(), line.text.size(), "%s%lld", item.label.c_str(), value);
        middle.PutText(dest, slot.x, kTextY, line.View());
      }
    }
  }
  if (world.NoTimeLimit() || !sheets.word) return;
  // The clamp keeps the value to three digits, and leading zeros are drawn: 75 becomes 0, 7, 5.
  const int t = std::clamp(world.TimeLeft(), 0, 999);
  const int digits[3] = {t / 100, t / 10 % 10, t % 10};
  for (int d = 0; d < 3; ++d)
    DDBlt(dest, kTimerX + d * kTimerDigit, kTimerY, kTimerDigit, kTimerDigit, sheets.word,
          digits[d] * kTimerDigit, kTimerDigitRow, 1);
}

}  // namespace vex
