/*
 * Pins down the core helpers that other code leans on for exact results: seeded random draws,
 * number conversion, checked container access and CP932 text. Each test stands alone, building its
 * own generator or containers. The fault tests also hold a sink object that collects the reports
 * raised by bad indexes, so the texts can be compared in order afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <list>
#include <vector>

#include "core/checked.h"
#include "core/cp932.h"
#include "core/numeric.h"
#include "core/random.h"
#include "support/access_fault_sink.h"

namespace vex {
namespace {

// These five values are the well-known start of the Microsoft C runtime's rand() after srand(1),
// so a change to the generator's constants shows up here.
TEST(Random, SeedOneYieldsTheKnownSequence) {
  cRandom r;
  r.Seed(1);
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i)
    draws.push_back(r.Draw());
  EXPECT_EQ(draws, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(Random, RangeOrdersBoundsAndSurvivesExtremes) {
  // From INT_MIN to INT_MAX there are 2^32 values, a count that overflows a 32-bit int; the equal
  // pair leaves -5 as the sole legal result.
  struct Case {
    int a, b;
  } cases[] = {{3, 7}, {7, 3}, {-5, -5}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {0, INT_MAX}};
  for (const Case& c : cases) {
    cRandom r;
    r.Seed(12345);
    const long long lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    for (int i = 0; i < 200; ++i) {
      const int v = r.Range(c.a, c.b);
      EXPECT_GE(v, lo) << c.a << ".." << c.b;
      EXPECT_LE(v, hi) << c.a << ".." << c.b;
    }
  }
  // Swapped bounds draw the same value as ordered ones.
  cRandom x, y;
  x.Seed(99);
  y.Seed(99);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(x.Range(10, 20), y.Range(20, 10));
  // The full int range is lo + draw: the first draw from seed 1 is 41.
  cRandom z;
  z.Seed(1);
  EXPECT_EQ(z.Range(INT_MAX, INT_MIN), INT_MIN + 41);
}

// A plain cast of NaN or an out-of-range double to int is undefined behaviour in C++. The rule
// held here is NaN to 0 and everything too large clamped to the nearer int limit.
TEST(Numeric, TruncToIntIsDefinedEverywhere) {
  EXPECT_EQ(TruncToInt(2.9), 2);
  EXPECT_EQ(TruncToInt(-2.9), -2);
  EXPECT_EQ(TruncToInt(std::nan("")), 0);
  EXPECT_EQ(TruncToInt(1e300), INT_MAX);
  EXPECT_EQ(TruncToInt(-1e300), INT_MIN);
  EXPECT_EQ(TruncToInt(std::numeric_limits<double>::infinity()), INT_MAX);
  EXPECT_EQ(TruncToInt(-std::numeric_limits<double>::infinity()), INT_MIN);
}

// Cells of dots: left of the map is a negative cell, and no value overflows.
TEST(Numeric, FloorDivRoundsTowardMinusInfinity) {
  EXPECT_EQ(FloorDiv(63, 32), 1);
  EXPECT_EQ(FloorDiv(0, 32), 0);
  // Built-in division truncates toward zero, so -1 / 32 would give 0 and merge the first cell left
  // of the map with cell 0.
  EXPECT_EQ(FloorDiv(-1, 32), -1);
  EXPECT_EQ(FloorDiv(-32, 32), -1);
  EXPECT_EQ(FloorDiv(-33, 32), -2);
  EXPECT_EQ(FloorDiv(INT_MIN, 32), INT_MIN / 32);
  EXPECT_EQ(FloorDiv(INT_MAX, 32), INT_MAX / 32);
}

// Leading blanks, one optional sign, then digits up to the first other character. A blank after
// the sign leaves no digits, hence 0; leading zeros don't mean octal; overflow clamps.
TEST(Numeric, DecimalPrefixRule) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"12ab", 12},
               {"  -7", -7},
               {"+3x", 3},
               {"abc", 0},
               {"", 0},
               {"- 5", 0},
               {"\t42", 42},
               {"99999999999", INT_MAX},
               {"-99999999999", INT_MIN},
               {"-2147483648", INT_MIN},
               {"0012", 12}};
  for (const Case& c : cases)
    EXPECT_EQ(ParseDecimalPrefix(c.text), c.value) << c.text;
}

TEST(CheckedAccess, GoodIndexesReportNothing) {
  std::vector<int> v{1, 2, 3};
  EXPECT_EQ(CheckedAt(v, 2), 3);
  std::list<int> l{4, 5};
  EXPECT_EQ(CheckedAt(l, 1), 5);
}

TEST(CheckedAccess, BadIndexReportsAndUsesElementZero) {
  test::cExpectAccessFaults faults;
  std::vector<std::int32_t> v{10, 20, 30};
  EXPECT_EQ(CheckedAt(v, 3), 10);
  EXPECT_EQ(CheckedAt(v, -1), 10);
  std::list<std::int16_t> l{7};
  EXPECT_EQ(CheckedAt(l, 5), 7);
  ASSERT_EQ(faults.Reports().size(), 3u);
  // The brackets hold the index, the parentheses the element count and element size in bytes:
  // three int32_t give ( 3 , 4 ), one int16_t gives ( 1 , 2 ).
  EXPECT_EQ(faults.Reports()[0], "err V[3] ( 3 , 4 )");
  EXPECT_EQ(faults.Reports()[1], "err V[-1] ( 3 , 4 )");
  EXPECT_EQ(faults.Reports()[2], "err L[5] ( 1 , 2 )");
}

TEST(CheckedAccess, EmptyContainersYieldZeroedStandIns) {
  test::cExpectAccessFaults faults;
  std::vector<double> v;
  CheckedAt(v, 0) = 5.0;  // a write to the stand-in must not leak into the next fault
  EXPECT_EQ(CheckedAt(v, 0), 0.0);
  std::list<int> l;
  EXPECT_EQ(CheckedAt(l, 0), 0);
  ASSERT_EQ(faults.Reports().size(), 3u);
  // An empty vector has its own text without index or sizes, while an empty list keeps the usual
  // form.
  EXPECT_EQ(faults.Reports()[0], "invalid vector<T> subscript");
  EXPECT_EQ(faults.Reports()[2], "err L[0] ( 0 , 4 )");
}

TEST(Cp932, ConvertsBothWaysAndMarksBadBytes) {
  // "ソ" is 0x83 0x5C: its trail byte is a backslash.
  const std::string so = "\x83\x5C";
  EXPECT_EQ(Cp932ToUtf8(so), "ソ");
  EXPECT_EQ(Utf8ToCp932("ソ\\"), so + "\\");
  // The literal is split because "\x80b" would read b as another hex digit.
  EXPECT_EQ(Cp932ToUtf8("a\x80"
                        "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_FALSE(Cp932ToUtf8Exact("a\x80").has_value());
  EXPECT_TRUE(StartsDoubleByte(so, 0));
  EXPECT_FALSE(StartsDoubleByte(so, 1));
  // A lead byte counts only when a trail byte follows it.
  EXPECT_FALSE(StartsDoubleByte("\x83", 0));
}

}  // namespace
}  // namespace vex
