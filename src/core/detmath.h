#pragma once
// Sine, cosine and arc tangent for the simulation. The C library's results
// differ between builds and machines in the last bits, and replays must not:
// these use fixed polynomials and an exact argument reduction, so they give
// the same bits everywhere. Accurate to a few units in the last place.

namespace vex {

// Sine and cosine of an angle in degrees; exact at every multiple of 90.
// Infinite or NaN arguments give NaN.
double SinDeg(double degrees);
double CosDeg(double degrees);

// The angle of the point (x, y) in degrees, -180..180, with the signed-zero
// and infinite cases of atan2; exact at multiples of 45.
double Atan2Deg(double y, double x);

}  // namespace vex
