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
  cScrollAxis x;
  cScrollAxis y;
};

}  // namespace vex
