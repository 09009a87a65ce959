/*
 * Checks sine, cosine and arc tangent in degrees at several levels of strictness. Exact
 * comparisons cover quarter turns, diagonals, whole-turn reduction and the recorded bit patterns;
 * tolerances cover high-precision constants and a sweep against the C library. The tolerance tests
 * tell whether a result is accurate, while the recorded bits tell whether it changed at all, so a
 * new implementation can pass the former and still fail the latter.
 */
#include "core/detmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vex {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DetMath, QuarterTurnsAreExact) {
  struct cCase {
    double degrees, sin, cos;
  };
  // Angles outside one turn reduce first: -3600270 is -10000 turns and -270 degrees, which is the
  // same direction as 90.
  for (const cCase& c : {cCase{0, 0, 1},
                         {90, 1, 0},
                         {180, 0, -1},
                         {270, -1, 0},
                         {360, 0, 1},
                         {-90, -1, 0},
                         {-180, 0, -1},
                         {450, 1, 0},
                         {-3600270, 1, 0},
                         {1e300, 0, 1}}) {
    // 0.0 and -0.0 compare equal, so the sign of a zero result is not checked here.
    EXPECT_EQ(SinDeg(c.degrees), c.sin) << c.degrees;
    EXPECT_EQ(CosDeg(c.degrees), c.cos) << c.degrees;
  }
  struct cAtan {
    double y, x, degrees;
  };
  for (const cAtan& c : {cAtan{0, 7, 0},
                         {7, 7, 45},
                         {7, 0, 90},
                         {7, -7, 135},
                         {0, -7, 180},
                         {-7, -7, -135},
                         {-7, 0, -90},
                         {-7, 7, -45},
                         {1e-300, 1e-300, 45}})
    EXPECT_EQ(Atan2Deg(c.y, c.x), c.degrees) << c.y << "," << c.x;
}

TEST(DetMath, SignedZerosAndInfinitiesFollowAtan2) {
  EXPECT_EQ(Atan2Deg(0.0, 0.0), 0.0);
  // Needs signbit, because comparing with -0.0 would also accept 0.0.
  EXPECT_TRUE(std::signbit(Atan2Deg(-0.0, 0.0)));
  EXPECT_EQ(Atan2Deg(0.0, -0.0), 180.0);
  EXPECT_EQ(Atan2Deg(-0.0, -0.0), -180.0);
  EXPECT_EQ(Atan2Deg(0.0, -5), 180.0);
  EXPECT_EQ(Atan2Deg(-0.0, -5), -180.0);
  // Two infinities count as equal lengths, so the result is the diagonal of their quadrant; a
  // single infinity outweighs any finite value.
  EXPECT_EQ(Atan2Deg(kInf, kInf), 45.0);
  EXPECT_EQ(Atan2Deg(kInf, -kInf), 135.0);
  EXPECT_EQ(Atan2Deg(-kInf, 1), -90.0);
  EXPECT_EQ(Atan2Deg(1, -kInf), 180.0);
  EXPECT_EQ(Atan2Deg(1, kInf), 0.0);
  EXPECT_TRUE(std::isnan(Atan2Deg(kNaN, 1)));
  EXPECT_TRUE(std::isnan(SinDeg(kInf)));
  EXPECT_TRUE(std::isnan(CosDeg(-kInf)));
  EXPECT_TRUE(std::isnan(SinDeg(kNaN)));
}

// High-precision values: the functions are within two units in the last place.
TEST(DetMath, MatchesKnownValues) {
  struct cTrig {
    double degrees, sin, cos;
  };
  for (const cTrig& c : {cTrig{1, 0.017452406437283512819, 0.99984769515639123916},
                         {30, 0.5, 0.86602540378443864676},
                         {45, 0.7071067811865475244, 0.7071067811865475244},
                         {60, 0.86602540378443864676, 0.5},
                         {72, 0.95105651629515357212, 0.3090169943749474241},
                         {123.456, 0.83430943331480655969, -0.55129644428558247891},
                         {-77.7, -0.97704557443526363481, 0.21303038627497652825},
                         {359.9, -0.0017453283658987056771, 0.99999847691328769811}}) {
    // Doubles between 0.5 and 1 are 1.11e-16 apart, so 2.3e-16 allows just over two steps there.
    EXPECT_NEAR(SinDeg(c.degrees), c.sin, 2.3e-16) << c.degrees;
    EXPECT_NEAR(CosDeg(c.degrees), c.cos, 2.3e-16) << c.degrees;
  }
  struct cAtan {
    double y, x, degrees;
  };
  for (const cAtan& c : {cAtan{1, 2, 26.565051177077989352},
                         {-3, -4, -143.1301023541559787},
                         {0.5, -7, 175.91438322002512348},
                         {0.001, 1, 0.05729576041450061019},
                         {5, 1, 78.690067525979786914},
                         {1, 1.7320508075688772, 30.000000000000001437}}) {
    // The tolerance grows with the angle because the spacing of doubles does. For 26.565 it is
    // about 6.4e-15, where one step is 3.6e-15.
    EXPECT_NEAR(Atan2Deg(c.y, c.x), c.degrees, 2 * std::abs(c.degrees) * 1.2e-16) << c.y << c.x;
  }
}

// The reduction is exact: a whole number of turns away gives the same bits.
TEST(DetMath, ReductionIsExact) {
  // These fractions are sums of powers of two, so adding or subtracting the whole turns rounds
  // nothing: 30.5 + 36000000 is exact. An angle such as 0.1 would change in the addition itself
  // and could not give equal bits.
  for (const double d : {30.5, -12.25, 89.75, 271.125}) {
    EXPECT_EQ(SinDeg(d + 360.0 * 100000), SinDeg(d)) << d;
    EXPECT_EQ(CosDeg(d - 360.0 * 3333333), CosDeg(d)) << d;
  }
  // 10^20 is exact in a double and leaves 280 degrees.
  EXPECT_EQ(SinDeg(1e20), SinDeg(280));
  // -280 degrees is the same direction as 80.
  EXPECT_EQ(CosDeg(-1e20), CosDeg(80));
  // 2^53 leaves 32 degrees.
  EXPECT_EQ(SinDeg(9007199254740992.0), SinDeg(32));
}

// The C library is only a reference here, with a tolerance for its own
// rounding of the radian argument.
TEST(DetMath, AgreesWithTheLibraryEverywhere) {
  constexpr double kRad = 3.14159265358979323846 / 180;
  double worstTrig = 0, worstAtan = 0;
  // Covers about -2924 to 2924 degrees, roughly eight turns each way, in steps that rarely meet a
  // special angle.
  for (int i = -40000; i <= 40000; ++i) {
    const double d = i * 0.0731;
    worstTrig = std::max(worstTrig, std::abs(SinDeg(d) - std::sin(d * kRad)));
    worstTrig = std::max(worstTrig, std::abs(CosDeg(d) - std::cos(d * kRad)));
  }
  for (int i = -200; i <= 200; ++i)
    for (int j = -200; j <= 200; ++j) {
      // The small offsets keep both coordinates away from zero, so the grid covers all four
      // quadrants without touching an axis, where the sign of a zero would decide the result.
      const double y = i * 0.37 + 0.001, x = j * 0.29 - 0.0005;
      worstAtan = std::max(worstAtan, std::abs(Atan2Deg(y, x) - std::atan2(y, x) / kRad));
    }
  // The largest argument is about 51 radians, where doubles are 7.1e-15 apart, so rounding it can
  // already move the reference by several 1e-15. Near 180 degrees one step is 2.8e-14, hence the
  // wider limit for the arc tangent.
  EXPECT_LT(worstTrig, 1e-14);
  EXPECT_LT(worstAtan, 1e-13);
}

// The bits of this build; a change of polynomial or of evaluation order
// shows here and would break every recorded replay.
TEST(DetMath, GoldenBits) {
  struct cGolden {
    double degrees, sin, cos;
  };
  // Hexadecimal literals name each double exactly. The recorded values need not be the nearest
  // ones: the sine of 30 is one step below 0.5, and the sine and cosine of 45 differ in the last
  // digit.
  for (const cGolden& g : {cGolden{1, 0x1.1df0b2b89dd1ep-6, 0x1.ffec097f5af8ap-1},
                           {30, 0x1.fffffffffffffp-2, 0x1.bb67ae8584cabp-1},
                           {45, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1},
                           {123.456, 0x1.ab2a9b25a9ab9p-1, -0x1.1a43870d371f9p-1},
                           {-77.7, -0x1.f43f5149cd4ebp-1, 0x1.b4494670d7988p-3},
                           {359.9, -0x1.c98701025f245p-10, 0x1.ffffcce4c8e64p-1}}) {
    EXPECT_EQ(SinDeg(g.degrees), g.sin) << g.degrees;
    EXPECT_EQ(CosDeg(g.degrees), g.cos) << g.degrees;
  }
  EXPECT_EQ(Atan2Deg(1, 2), 0x1.a90a731a61dc3p+4);
  EXPECT_EQ(Atan2Deg(-3, -4), -0x1.1e429cc698771p+7);
  EXPECT_EQ(Atan2Deg(0.5, -7), 0x1.5fd42a099409cp+7);
  EXPECT_EQ(Atan2Deg(0.001, 1), 0x1.d55deb25c05c6p-5);
  EXPECT_EQ(Atan2Deg(5, 1), 0x1.3ac2a10fc0759p+6);
}

}  // namespace
}  // namespace vex
