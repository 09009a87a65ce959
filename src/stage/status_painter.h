#pragma once
// The status bar along the top of the play field and the large timer under it.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vex {

class Font;
class cStageWorld;
class cStatusItem;
struct DDSURFACEDATA;

inline constexpr int kStatusEntries = 5;

// Where a shown entry stands on the bar; width 0 for a hidden one.
struct cStatusSlot {
  int x = 0;
  int width = 0;
};

// The entries spread over the bar with equal gaps.
std::array<cStatusSlot, kStatusEntries> StatusLayout(std::span<const cStatusItem> items);

// A gauge's filled width: value * width / maximum, none without a maximum.
int GaugeFill(std::int64_t value, std::int64_t maximum, int width);
// Whether a gauge shows its low colour.
bool GaugeLow(std::int64_t value, std::int64_t maximum, const cStatusItem& item);

// The sheets the bar is cut from; null ones are left out.
struct cStatusSheets {
  DDSURFACEDATA* window = nullptr;     // "bmp\StatusWindow.bmp"
  DDSURFACEDATA* accessory = nullptr;  // "bmp\Accessory.bmp"
  DDSURFACEDATA* word = nullptr;       // "bmp\Word.bmp"
};

// Draws the bar (when the stage shows it) and the timer (when the stage has a
// time limit) from the world's values; reads only.
void PaintStatus(const cStageWorld& world, DDSURFACEDATA* dest, const cStatusSheets& sheets,
                 Font& middle, Font& small);

}  // namespace vex
