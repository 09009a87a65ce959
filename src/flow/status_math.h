#pragma once
// The arithmetic of "ステータスの操作" and "アレンジ": the seven calculation
// operators on a value held in a range.
#include <cstdint>
#include <optional>

namespace vex {

// "＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％".
enum StatusOperator : std::int32_t {
  kOpSet = 0,
  kOpAdd = 1,
  kOpSubtract = 2,
  kOpMultiply = 3,
  kOpDivide = 4,
  kOpRemainder = 5,
  kOpPercent = 6,
};

struct cStatusRange {
  std::int64_t min = 0, max = 0;
};

inline constexpr std::int32_t kStatusBig = 999999;
inline constexpr cStatusRange kVariableRange{-kStatusBig, kStatusBig};

// round(value × percent ÷ 100), halves away from zero, held to int32.
std::int32_t PercentOf(std::int32_t value, std::int32_t percent);

// `value` op `operand`, clamped to `range`. A division or remainder by 0
// leaves the value as it was (still clamped). Products are exact, so one too
// large for any width saturates at the end of the range its sign points to.
// None for an operator outside the seven.
std::optional<std::int32_t> ApplyStatusOperator(std::int32_t op, std::int32_t value,
                                                std::int32_t operand, cStatusRange range);

}  // namespace vex
