#pragma once
#include <cstdint>
#include <vector>

namespace vex::demo {

// The one 256-colour palette every demo image is drawn in. Index 0 is the
// transparent colour (pure black, the demo project's explicit colour key), so
// no other entry is pure black.
enum Ramp {
  kGrey,
  kRed,
  kOrange,
  kYellow,
  kLime,
  kGreen,
  kTeal,
  kCyan,
  kSky,
  kBlue,
  kIndigo,
  kPurple,
  kMagenta,
  kPink,
  kBrown,
  kTan,
  kSkin,
  kOlive,
  kNavy,
  kMoss,
  kRust,
  kGold,
  kSlate,
  kRampCount
};

inline constexpr std::uint8_t kClear = 0;
inline constexpr std::uint8_t kInk = 1;  // outlines
inline constexpr std::uint8_t kWhite = 2;
inline constexpr std::uint8_t kScreen = 16;   // what scenes clear the screen to
inline constexpr std::uint8_t kSkyTop = 201;  // 201..207: sky from high to low
inline constexpr std::uint8_t kFrame = 240;   // text-box frames
inline constexpr std::uint8_t kText = 241;    // text
inline constexpr std::uint8_t kWindowDark = 242;
inline constexpr std::uint8_t kWindowMid = 243;
inline constexpr std::uint8_t kWindowLight = 244;
inline constexpr std::uint8_t kGaugeFull = 245;
inline constexpr std::uint8_t kGaugeLow = 246;
inline constexpr std::uint8_t kGaugeSp = 247;
inline constexpr std::uint8_t kGaugeEmpty = 248;
inline constexpr std::uint8_t kGaugeGain = 249;
inline constexpr std::uint8_t kGaugeLoss = 250;

// Shade 0 is the darkest, 4 the ramp's own colour, 7 the lightest.
constexpr std::uint8_t Shade(Ramp ramp, int shade) {
  return static_cast<std::uint8_t>(17 + ramp * 8 + shade);
}
// 3..15: greys from dark to light.
constexpr std::uint8_t Grey(int step) {
  return static_cast<std::uint8_t>(3 + step);
}

// 256 entries of 0xRRGGBB.
const std::vector<std::uint32_t>& DemoPalette();

}  // namespace vex::demo
