/*
 * Computes the value a status operator leaves: the arithmetic runs in 64 bits and one clamp at the
 * end brings the result into the caller's range. The percent operator goes through PercentOf,
 * which rounds and holds to int32 before that last clamp.
 */
#include "flow/status_math.h"

#include <algorithm>
#include <limits>

namespace vex {

namespace {

// The range applies first and int32 second, so the cast stays in bounds even for a range wider
// than int32.
std::int32_t ClampTo(std::int64_t v, cStatusRange range) {
  v = std::clamp(v, range.min, range.max);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

constexpr cStatusRange kInt32Range{std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max()};

}  // namespace

std::int32_t PercentOf(std::int32_t value, std::int32_t percent) {
  const std::int64_t p = std::int64_t{value} * percent;
  std::int64_t q = p / 100;
  // The remainder carries the product's sign: 5 at 50 percent is 250, so 2 rest 50 becomes 3, and
  // -5 gives -3.
  const std::int64_t r = p % 100;
  if (r >= 50) ++q;
  if (r <= -50) --q;
  return ClampTo(q, kInt32Range);
}

std::optional<std::int32_t> ApplyStatusOperator(std::int32_t op, std::int32_t value,
                                                std::int32_t operand, cStatusRange range) {
  const std::int64_t v = value, b = operand;
  std::int64_t result = v;
  switch (op) {
    case kOpSet:
      result = b;
      break;
    case kOpAdd:
      result = v + b;
      break;
    case kOpSubtract:
      result = v - b;
      break;
    case kOpMultiply:
      result = v * b;
      break;
    case kOpDivide:
      if (b != 0) result = v / b;
      break;
    case kOpRemainder:
      if (b != 0) result = v % b;
      break;
    case kOpPercent:
      result = PercentOf(value, operand);
      break;
    default:
      return std::nullopt;
  }
  return ClampTo(result, range);
}

}  // namespace vex
