#include "core/detmath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace vex {

namespace {

constexpr double kTwo53 = 9007199254740992.0;
constexpr double kRadPerDeg = 0.017453292519943295;  // pi / 180, rounded
constexpr double kDegPerRad = 57.29577951308232;     // 180 / pi, rounded
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTan15 = 0.2679491924311227;  // 2 - sqrt(3)

// Taylor coefficients: below 0.8 radians (46 degrees) the first omitted term
// is far under a unit in the last place.
constexpr double kS3 = -1.0 / 6.0;
constexpr double kS5 = 1.0 / 120.0;
constexpr double kS7 = -1.0 / 5040.0;
constexpr double kS9 = 1.0 / 362880.0;
constexpr double kS11 = -1.0 / 39916800.0;
constexpr double kS13 = 1.0 / 6227020800.0;
constexpr double kS15 = -1.0 / 1307674368000.0;
constexpr double kS17 = 1.0 / 355687428096000.0;
constexpr double kC2 = -1.0 / 2.0;
constexpr double kC4 = 1.0 / 24.0;
constexpr double kC6 = -1.0 / 720.0;
constexpr double kC8 = 1.0 / 40320.0;
constexpr double kC10 = -1.0 / 3628800.0;
constexpr double kC12 = 1.0 / 479001600.0;
constexpr double kC14 = -1.0 / 87178291200.0;
constexpr double kC16 = 1.0 / 20922789888000.0;
constexpr double kC18 = -1.0 / 6402373705728000.0;

double SinKernel(double t) {
  const double t2 = t * t;
  const double p =
      kS3 +
      t2 * (kS5 + t2 * (kS7 + t2 * (kS9 + t2 * (kS11 + t2 * (kS13 + t2 * (kS15 + t2 * kS17))))));
  return t + t * t2 * p;
}

double CosKernel(double t) {
  const double t2 = t * t;
  const double p =
      kC2 +
      t2 * (kC4 +
            t2 * (kC6 +
                  t2 * (kC8 + t2 * (kC10 + t2 * (kC12 + t2 * (kC14 + t2 * (kC16 + t2 * kC18)))))));
  return 1.0 + t2 * p;
}

// Arc tangent in radians for |z| <= tan 15 degrees: z^29 / 29 is negligible.
double AtanKernel(double z) {
  const double z2 = z * z;
  double p = 1.0 / 27.0;
  for (const double c : {1.0 / 25.0, 1.0 / 23.0, 1.0 / 21.0, 1.0 / 19.0, 1.0 / 17.0, 1.0 / 15.0,
                         1.0 / 13.0, 1.0 / 11.0, 1.0 / 9.0, 1.0 / 7.0, 1.0 / 5.0, 1.0 / 3.0})
    p = c - z2 * p;
  return z - z * z2 * p;
}

// Arc tangent in degrees for 0 <= z < 1.
double AtanDeg01(double z) {
  if (z <= kTan15) return AtanKernel(z) * kDegPerRad;
  // atan z = 30 degrees + atan((z sqrt 3 - 1) / (z + sqrt 3))
  return 30.0 + AtanKernel((z * kSqrt3 - 1.0) / (z + kSqrt3)) * kDegPerRad;
}

// |x| >= 2^53 is an integer m * 2^e: its remainder by 360 is found in
// integers, exactly.
double ReduceHuge(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  std::uint64_t pow = 1;
  for (int i = 0; i < e; ++i)
    pow = pow * 2 % 360;
  std::uint64_t r = m % 360 * pow % 360;
  if (x < 0) r = (360 - r) % 360;
  return static_cast<double>(r);
}

struct cReduced {
  int quadrant;  // multiples of 90 degrees, 0..3
  double rest;   // degrees, at most about 45 either way
};

// Exact: below 2^53, x - k * 90 needs no more bits than x has.
cReduced Reduce(double degrees) {
  double x = degrees;
  if (x >= kTwo53 || x <= -kTwo53) x = ReduceHuge(x);
  const double q = x / 90.0;
  const auto k = static_cast<std::int64_t>(q < 0 ? q - 0.5 : q + 0.5);
  return {static_cast<int>(k & 3), x - static_cast<double>(k) * 90.0};
}

}  // namespace

double SinDeg(double degrees) {
  if (!(degrees - degrees == 0)) return degrees - degrees;  // NaN for NaN and infinities
  const cReduced r = Reduce(degrees);
  const double t = r.rest * kRadPerDeg;
  switch (r.quadrant) {
    case 0:
      return SinKernel(t);
    case 1:
      return CosKernel(t);
    case 2:
      return -SinKernel(t);
    default:
      return -CosKernel(t);
  }
}

double CosDeg(double degrees) {
  if (!(degrees - degrees == 0)) return degrees - degrees;
  const cReduced r = Reduce(degrees);
  const double t = r.rest * kRadPerDeg;
  switch (r.quadrant) {
    case 0:
      return CosKernel(t);
    case 1:
      return -SinKernel(t);
    case 2:
      return -CosKernel(t);
    default:
      return SinKernel(t);
  }
}

double Atan2Deg(double y, double x) {
  if (x != x || y != y) return x + y;
  if (y == 0) {
    if (x > 0 || (x == 0 && !std::signbit(x))) return y;
    return std::signbit(y) ? -180.0 : 180.0;
  }
  if (x == 0) return y > 0 ? 90.0 : -90.0;
  const double a = y < 0 ? -y : y;
  const double b = x < 0 ? -x : x;
  double deg;
  if (a == b)  // both infinite too
    deg = 45.0;
  else if (a - a != 0)
    deg = 90.0;
  else if (b - b != 0)
    deg = 0.0;
  else if (a < b)
    deg = AtanDeg01(a / b);
  else
    deg = 90.0 - AtanDeg01(b / a);
  if (x < 0) deg = 180.0 - deg;
  return y < 0 ? -deg : deg;
}

}  // namespace vex
