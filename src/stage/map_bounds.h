#pragma once
#include <cstdint>

namespace vex {

class cStageData;

// The lines of one axis that moves are held to or reported against, in map
// dots: the stage area inside its margin of 10 empty blocks, the outer edge of
// the map, and the window's limits.
struct cAxisBounds {
  double stageStart = 320;  // first dot of the stage area
  double stageEnd = 320;    // first dot after it
  double mapExtent = 640;   // outer edge of the map
  double minPos = 320;      // smallest window position
  double maxEnd = 320;      // largest window position + screen size

  static cAxisBounds FromStage(std::int32_t sizeBlocks, std::int32_t startOn,
                               std::int32_t startBlock, std::int32_t endOn, std::int32_t endBlock);
};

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

// Both axes of a stage's map. Positions are changed in place; each test
// returns a BoundsResult.
class cMapBounds {
 public:
  static cMapBounds FromStage(const cStageData& stage);

  const cAxisBounds& X() const { return x; }
  const cAxisBounds& Y() const { return y; }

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
  cAxisBounds x;
  cAxisBounds y;
};

}  // namespace vex
