#pragma once
#include <cstdint>
#include <string_view>

namespace vex {

// The one double-to-int conversion of the simulation: truncation toward zero,
// NaN gives 0 and values outside int32 saturate, so no data can make it
// undefined. Inline: collision converts a handful of dots per character and
// sub-step.
inline int TruncToInt(double value) {
  if (value != value) return 0;  // NaN
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

// Clamps a 64-bit intermediate into int32. Inline: every hit range clamps
// its four edges.
inline int ClampToInt(std::int64_t value) {
  if (value > 2147483647) return 2147483647;
  if (value < -2147483647 - 1) return -2147483647 - 1;
  return static_cast<int>(value);
}
// Division rounding toward minus infinity (divisor > 0): the cell of a dot
// left of or above the map is a negative cell, never cell 0.
inline int FloorDiv(std::int32_t value, std::int32_t divisor) {
  const std::int64_t v = value;
  return static_cast<int>(v >= 0 ? v / divisor : -((-v + divisor - 1) / divisor));
}

// Largest w with w * w <= v; 0 for v <= 0.
int IntSqrt(std::int64_t v);

// Numbers read from text: skip leading white space, optional sign, decimal
// digits up to the first other character; no digits gives 0. Saturates.
int ParseDecimalPrefix(std::string_view text);

}  // namespace vex
