/*
 * Maps exactly one draw into an inclusive range, even when both bounds are equal.
 */
#include "core/random.h"

#include <algorithm>

namespace vex {

int cRandom::Range(int a, int b) {
  const std::int64_t lo = std::min(a, b);
  const std::int64_t hi = std::max(a, b);
  const std::int64_t span = hi - lo + 1;  // 1 .. 2^32
  // Bounds 5 and 3 with a draw of 10 give 3 + 10 % 3 = 4.
  return static_cast<int>(lo + Draw() % span);
}

}  // namespace vex
