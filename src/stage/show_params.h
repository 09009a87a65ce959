#pragma once
// What the world's presentation code shares: screen measures and the
// reading of command parameters.
#include <algorithm>
#include <cstdint>
#include <span>

namespace vex::shows {

inline constexpr std::int32_t kScreenW = 640;
inline constexpr std::int32_t kScreenH = 480;
inline constexpr std::int32_t kCentreX = 320;
inline constexpr std::int32_t kCentreY = 240;
inline constexpr std::int32_t kCell = 32;
// The stage starts 10 blocks into the map.
inline constexpr std::int32_t kMargin = 10;
inline constexpr std::int32_t kOpeningFrames = 10;
inline constexpr int kSoundMessageKey = 12;
inline constexpr int kSoundMessageOpen = 11;

inline std::int32_t Param(std::span<const std::int32_t> p, std::size_t i) {
  return i < p.size() ? p[i] : 0;
}

// Tenths of a second as frames; one frame when `oneFrame`.
inline std::int32_t ShowFrames(std::int32_t tenths, bool oneFrame) {
  if (oneFrame) return 1;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{tenths} * 6, 0, 1 << 30));
}

// size * percent / 100, halves away from zero.
inline std::int32_t Scaled(std::int32_t size, std::int32_t percent) {
  const std::int64_t n = std::int64_t{size} * percent;
  const std::int64_t r = (n >= 0 ? n + 50 : n - 50) / 100;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, -(1 << 24), 1 << 24));
}

}  // namespace vex::shows
