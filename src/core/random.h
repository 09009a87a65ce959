#pragma once
#include <cstdint>

namespace vex {

// The simulation's linear congruential generator. Replays depend on every
// draw happening in the same order, so only the simulation may draw from the
// game's instance; menus and drawing use their own or none.
class cRandom {
 public:
  void Seed(std::uint32_t seed) { state = seed; }
  std::uint32_t State() const { return state; }
  // One draw: 0..32767.
  int Draw() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
  // lo + draw mod (hi - lo + 1), lo/hi the smaller/larger of a and b. The span
  // is computed in 64 bits so that extreme bounds cannot overflow.
  int Range(int a, int b);

 private:
  std::uint32_t state = 0;
};

}  // namespace vex
