/*
 * Reads decimal text and takes integer square roots, both through 64-bit intermediates that cannot
 * overflow.
 */
#include "core/numeric.h"

#include <cmath>
#include <limits>

namespace vex {

int ParseDecimalPrefix(std::string_view text) {
  std::size_t i = 0;
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && isSpace(text[i]))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The cap is 2^31, not 2^31 - 1, so that "-2147483648" stays exact; ClampToInt trims the
    // positive case.
    if (value > 2147483648LL) value = 2147483648LL;  // keep saturating, never overflow
  }
  return ClampToInt(negative ? -value : value);
}

int IntSqrt(std::int64_t v) {
  if (v <= 0) return 0;
  std::int64_t w = 0;
  // Tries bits from high to low, keeping those whose square still fits: v = 10 keeps 2, then 1,
  // giving 3.
  for (std::int64_t bit = std::int64_t{1} << 30; bit > 0; bit >>= 1)
    if ((w + bit) * (w + bit) <= v) w += bit;
  return static_cast<int>(w);
}

}  // namespace vex
