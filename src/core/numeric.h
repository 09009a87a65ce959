#pragma once
#include <cstdint>
#include <string_view>

namespace vex {

// The one double-to-int conversion of the simulation: truncation toward zero,
// NaN gives 0 and values outside int32 saturate, so no data can make it undefined.
int TruncToInt(double value);

// Clamps a 64-bit intermediate into int32.
int ClampToInt(std::int64_t value);

// Numbers read from text: skip leading white space, optional sign, decimal
// digits up to the first other character; no digits gives 0. Saturates.
int ParseDecimalPrefix(std::string_view text);

}  // namespace vex
