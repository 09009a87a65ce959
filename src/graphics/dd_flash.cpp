/*
 * Turns pulsing levels into the colours and operations of the flash styles. Update steps the
 * oscillators, moves the cycling colour on and then rebuilds the style table, so Style is a plain
 * lookup between updates.
 */
#include "graphics/dd_flash.h"

#include <algorithm>

namespace vex {

// From a new oscillator, speed 100 gives the levels 100, 200, 200, 100, 100, 200: a move that
// would reach 0 or 255 only flips the direction. At speed 255 a level of 0 therefore stays at 0.
bool cFlashOscillator::Step(int speed) {
  speed = std::clamp(speed, 0, 255);
  if (rising) {
    if (level + speed >= 255)
      rising = false;
    else
      level += speed;
    return false;
  }
  if (level - speed <= 0) {
    rising = true;
    return true;
  }
  level -= speed;
  return false;
}

cFlashTable::cFlashTable() {
  Rebuild();
}

void cFlashTable::Update(int speed) {
  for (std::size_t i = 0; i < oscillators.size(); ++i) {
    const bool cycled = oscillators[i].Step(speed);
    // The colour changes at the low turn, when the level is at the bottom of its cycle.
    if (i == 8 && cycled) cycleColour = (cycleColour + 1) % 4;
  }
  Rebuild();
}

// A kind outside 0 to 9 gets the plain style.
const DDFLASHSTYLE& cFlashTable::Style(int kind) const {
  if (kind < 0 || kind >= kCount) return styles[0];
  return styles[static_cast<std::size_t>(kind)];
}

void cFlashTable::Rebuild() {
  auto argb = [](int r, int g, int b) {
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
  };
  // The oscillators all start at 0 and take the same speed, so the styles pulse in step.
  auto v = [this](int i) { return oscillators[static_cast<std::size_t>(i)].Level(); };
  styles[0] = DDFLASHSTYLE{};
  styles[1] = {argb(v(0), v(0), v(0)), D3DTOP_ADD};
  styles[2] = {argb(v(1), v(1), v(1)), D3DTOP_SUBTRACT};
  styles[3] = {argb(v(2), 0, 0), D3DTOP_ADD};
  styles[4] = {argb(0, v(3), 0), D3DTOP_ADD};
  styles[5] = {argb(0, 0, v(4)), D3DTOP_ADD};
  styles[6] = {argb(v(5), v(5), 0), D3DTOP_ADD};
  styles[7] = {argb(v(6), 0, v(6) / 4), D3DTOP_ADD};
  styles[8] = {argb(v(7) / 4, 0, v(7)), D3DTOP_ADD};
  const int c = v(8);
  static constexpr int kCycle[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
  const int* k = kCycle[cycleColour];
  styles[9] = {argb(c * k[0], c * k[1], c * k[2]), D3DTOP_ADD};
}

}  // namespace vex
