// The calculation operators of the status commands.
#include <gtest/gtest.h>

#include <limits>

#include "flow/status_math.h"

namespace vex {
namespace {

// Both limits force results that int32 cannot hold: 0 - kMin is 2147483648, and so is kMin / -1.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One row: op is applied to value and operand, and the result must equal expected after being held
// to range. Rows are filled by position, so the field order matters.
struct cOpCase {
  std::int32_t op, value, operand;
  cStatusRange range;
  std::int32_t expected;
};

// The multiply rows catch wrapping: 65536 * 65536 is 2^32, which would wrap to 0, and 100000 *
// 100000 would wrap to the still positive 1410065408. Dividing by zero keeps the value but still
// clamps it, so 500 in {0, 99} gives 99.
TEST(StatusMath, OperatorsClampToTheirRange) {
  const cStatusRange var = kVariableRange;
  const cOpCase cases[] = {
      {kOpSet, 5, -7, var, -7},
      {kOpSet, 5, 2000000, var, 999999},
      {kOpAdd, 999990, 20, var, 999999},
      {kOpAdd, 3, kMax, var, 999999},  // no wrap into the negatives
      {kOpSubtract, -999990, 20, var, -999999},
      {kOpSubtract, 0, kMin, var, 999999},
      {kOpMultiply, 600, 2, {0, 999}, 999},
      // Products beyond int32 saturate by the sign they should have, even
      // where wrapping would have kept a harmless-looking sign.
      {kOpMultiply, 65536, 65536, var, 999999},
      {kOpMultiply, -65536, 65536, var, -999999},
      {kOpMultiply, -65536, -65536, var, 999999},
      {kOpMultiply, 100000, 100000, {-20, 20}, 20},
      {kOpMultiply, 7, -3, var, -21},
      {kOpDivide, 7, 2, var, 3},
      {kOpDivide, -7, 2, var, -3},  // truncating
      {kOpDivide, 7, 0, var, 7},    // unchanged
      {kOpDivide, 500, 0, {0, 99}, 99},
      {kOpDivide, kMin, -1, {kMin, kMax}, kMax},
      {kOpRemainder, 7, 3, var, 1},
      {kOpRemainder, -7, 3, var, -1},
      {kOpRemainder, 7, 0, var, 7},
      {kOpPercent, 200, 50, var, 100},
      {kOpPercent, 5, 50, var, 3},    // 2.5 rounds away from zero
      {kOpPercent, -5, 50, var, -3},  // -2.5 too
      {kOpPercent, 7, 30, var, 2},    // 2.1
      {kOpPercent, -7, 30, var, -2},
      {kOpPercent, 999999, 999999, var, 999999},
  };
  for (const cOpCase& c : cases) {
    // All rows share the same assertions, so the trace tells which one failed.
    SCOPED_TRACE(::testing::Message()
                 << "op " << c.op << " value " << c.value << " operand " << c.operand);
    const std::optional<std::int32_t> v = ApplyStatusOperator(c.op, c.value, c.operand, c.range);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.expected);
  }
}

// An unknown operator yields an empty optional, which differs from returning the value unchanged
// as division by zero does.
TEST(StatusMath, UnknownOperatorsDoNothing) {
  EXPECT_FALSE(ApplyStatusOperator(7, 1, 2, kVariableRange).has_value());
  EXPECT_FALSE(ApplyStatusOperator(-1, 1, 2, kVariableRange).has_value());
}

// PercentOf takes no range, so only the int32 limits hold it. 1 * 49 / 100 is 0.49 and gives 0,
// while 1 * -50 / 100 is -0.5 and gives -1.
TEST(StatusMath, PercentageRoundsHalvesAwayFromZero) {
  EXPECT_EQ(PercentOf(3, 50), 2);    // 1.5
  EXPECT_EQ(PercentOf(-3, 50), -2);  // -1.5
  EXPECT_EQ(PercentOf(1, 49), 0);
  EXPECT_EQ(PercentOf(1, -50), -1);
  EXPECT_EQ(PercentOf(kMax, kMax), kMax);  // held to int32
  EXPECT_EQ(PercentOf(kMax, kMin), kMin);
}

}  // namespace
}  // namespace vex
