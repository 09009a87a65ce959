/*
 * Fills a fixed table of 256 colours once and hands out references to it. The order of the steps
 * matters: all slots first get a dark default, then single colours, greys and ramps are written,
 * and the cycling groups are copied from finished ramps. Slots come from the header's constants
 * and index functions, except the cycling groups, whose start at 208 is written here.
 */
#include "demogen/palette.h"

#include <array>

namespace vex::demo {

namespace {

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

constexpr std::array<std::uint32_t, kRampCount> kRampBase = {
    Rgb(128, 128, 136), Rgb(200, 40, 40),   Rgb(232, 120, 32), Rgb(240, 208, 48),
    Rgb(144, 208, 48),  Rgb(48, 160, 64),   Rgb(32, 144, 128), Rgb(48, 192, 208),
    Rgb(96, 160, 232),  Rgb(48, 80, 200),   Rgb(72, 56, 160),  Rgb(128, 56, 168),
    Rgb(200, 56, 160),  Rgb(240, 128, 168), Rgb(136, 88, 48),  Rgb(200, 160, 104),
    Rgb(240, 184, 144), Rgb(128, 128, 40),  Rgb(32, 40, 96),   Rgb(80, 112, 56),
    Rgb(168, 72, 40),   Rgb(216, 168, 40),  Rgb(80, 96, 120)};

// Darker shades scale the base towards black, lighter ones mix it with white.
int ShadeChannel(int base, int shade) {
  // Shade 4 gives the base itself. A base of 200 becomes 200 * 1 / 5 = 40 at shade 0 and 200 + 55
  // * 3 / 4 = 241 at shade 7, so the lightest shade still keeps some of its hue.
  if (shade <= 4) return base * (shade + 1) / 5;
  return base + (255 - base) * (shade - 4) / 4;
}

// Colour-cycling groups (eight groups of four): water, fire and sparkle ramps.
constexpr std::array<Ramp, 8> kCycleRamps = {kBlue,   kCyan,  kRed,    kOrange,
                                             kYellow, kGreen, kPurple, kPink};

std::vector<std::uint32_t> Build() {
  std::vector<std::uint32_t> p(256, Rgb(8, 8, 16));
  p[kClear] = Rgb(0, 0, 0);
  p[kInk] = Rgb(24, 20, 40);
  p[kWhite] = Rgb(255, 255, 255);
  for (int step = 0; step < 13; ++step) {
    const int v = 16 + step * 19;
    p[Grey(step)] = Rgb(v, v, v + 4 > 255 ? 255 : v + 4);
  }
  p[kScreen] = Rgb(8, 8, 16);
  for (int ramp = 0; ramp < kRampCount; ++ramp) {
    const std::uint32_t base = kRampBase[ramp];
    for (int shade = 0; shade < 8; ++shade)
      p[Shade(static_cast<Ramp>(ramp), shade)] =
          Rgb(ShadeChannel(static_cast<int>(base >> 16), shade),
              ShadeChannel(static_cast<int>(base >> 8 & 0xFF), shade),
              ShadeChannel(static_cast<int>(base & 0xFF), shade));
  }
  for (int i = 0; i < 7; ++i)
    p[kSkyTop + i] = Rgb(40 + i * 22, 80 + i * 22, 180 + i * 12);
  // Has to run after the ramp loop, because it reads shades 3 to 6 back out of p. The last slot is
  // 208 + 7 * 4 + 3 = 239, just below kFrame.
  for (int g = 0; g < 8; ++g)
    for (int k = 0; k < 4; ++k)
      p[208 + g * 4 + k] = p[Shade(kCycleRamps[g], 3 + k)];
  p[kFrame] = Rgb(224, 224, 240);
  p[kText] = Rgb(255, 255, 255);
  p[kWindowDark] = Rgb(20, 28, 72);
  p[kWindowMid] = Rgb(36, 52, 112);
  p[kWindowLight] = Rgb(72, 96, 168);
  p[kGaugeFull] = Rgb(64, 208, 80);
  p[kGaugeLow] = Rgb(232, 64, 48);
  p[kGaugeSp] = Rgb(64, 144, 240);
  p[kGaugeEmpty] = Rgb(40, 40, 56);
  p[kGaugeGain] = Rgb(255, 240, 120);
  p[kGaugeLoss] = Rgb(160, 24, 24);
  return p;
}

}  // namespace

const std::vector<std::uint32_t>& DemoPalette() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::uint32_t> palette = Build();
  return palette;
}

}  // namespace vex::demo
