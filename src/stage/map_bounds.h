#pragma once
#include <cstdint>

#include "stage/scroll_axis.h"

namespace vex {

class cStageData;

// What a bounds test says about an object after a move.
enum BoundsResult : std::int32_t {
  kBoundsInside = 0,
  kBoundsBeyondLimit = 1,  // outside the window's limits
  kBoundsPartlyOut = 2,    // partly outside the stage area
  kBoundsLeftMap = 3,      // left the map (sideways, or over its top)
  kBoundsAtLimitEnd = 4,   // the bottom reached the window's end limit
  kBoundsFellOut = 5,      // the bottom passed the bottom of the stage area
  kBoundsMapBottom = 6,    // the bottom reached the bottom of the map
};

// Both axes of a stage's map with the play window on them. Positions are
// changed in place; each test returns a BoundsResult.
class cMapBounds {
 public:
  static cMapBounds FromStage(const cStageData& stage);

  const cScrollAxis& X() const { return x; }
  const cScrollAxis& Y() const { return y; }
  cScrollAxis& X() { return x; }
  cScrollAxis& Y() { return y; }

  // A flying hero stays inside the window's limits; a walking one inside the
  // stage area.
  std::int32_t HeroX(double& left, std::int32_t width, bool flying) const;
  // Everything that is not the hero.
  std::int32_t OtherX(double& left, std::int32_t width) const;
  // A flying hero.
  void FlyingHeroY(double& top, std::int32_t height) const;
  // A walking hero after its fall test: kept inside the stage area.
  std::int32_t WalkingHeroY(double& top, std::int32_t height) const;
  // Every other vertical move (a walking hero's too, first): reports falls
  // and objects leaving the map.
  std::int32_t FallY(double& top, std::int32_t height) const;

 private:
  // Objects at least this tall are never held at the map's top or bottom.
  static constexpr std::int32_t kTallObject = 320;

  cScrollAxis x;
  cScrollAxis y;
};

// Inline: every character and shot takes them each sub-step.
inline std::int32_t cMapBounds::OtherX(double& left, std::int32_t width) const {
  if (left < 0) {
    left = 0;
    return kBoundsLeftMap;
  }
  if (left + width - 1 >= x.mapExtent) {
    left = x.mapExtent - width;
    return kBoundsLeftMap;
  }
  const double right = left + width - 1;
  if (left < x.stageStart || right >= x.stageEnd) return kBoundsPartlyOut;
  if (left < x.minPos || right >= x.maxEnd) return kBoundsBeyondLimit;
  return kBoundsInside;
}

inline std::int32_t cMapBounds::FallY(double& top, std::int32_t height) const {
  if (top < 0) {
    if (height >= kTallObject) return kBoundsInside;
    top = 0;
    return kBoundsLeftMap;
  }
  const double bottom = top + height - 1;
  if (bottom >= y.mapExtent) {
    if (height >= kTallObject) return kBoundsInside;
    top = y.mapExtent - height;
    return kBoundsMapBottom;
  }
  if (top < y.stageStart) return kBoundsPartlyOut;
  if (bottom >= y.stageEnd) return kBoundsFellOut;
  if (top < y.minPos) return kBoundsBeyondLimit;
  if (bottom >= y.maxEnd) return kBoundsAtLimitEnd;
  return kBoundsInside;
}

}  // namespace vex
