/*
 * Holds objects within the map, the stage area or the play window, and reports which limit they
 * met. Positions are corrected through the reference, while the result code tells the caller what
 * happened. Some limits are only reported, so a result other than kBoundsInside does not mean that
 * the object was moved.
 */
#include "stage/map_bounds.h"

#include <algorithm>

#include "data/stage_data.h"

namespace vex {

namespace {
constexpr double kScreenW = 640;
constexpr double kScreenH = 480;
// Objects at least this tall are never held at the map's top or bottom.
constexpr std::int32_t kTallObject = 320;
}  // namespace

cMapBounds cMapBounds::FromStage(const cStageData& stage) {
  cMapBounds m;
  m.x.SetUp(cAxisBounds::FromStage(stage.width, stage.viewExtendX, stage.scrollLimitLeftOn,
                                   stage.scrollLimitLeft, stage.scrollLimitRightOn,
                                   stage.scrollLimitRight),
            kScreenW);
  m.y.SetUp(cAxisBounds::FromStage(stage.height, stage.viewExtendY, stage.scrollLimitTopOn,
                                   stage.scrollLimitTop, stage.scrollLimitBottomOn,
                                   stage.scrollLimitBottom),
            kScreenH);
  return m;
}

std::int32_t cMapBounds::HeroX(double& left, std::int32_t width, bool flying) const {
  if (flying) {
    // The start limit is applied last, so it wins when the object is wider than the window.
    left = std::max(std::min(left, x.maxEnd - width), x.minPos);
    return kBoundsInside;
  }
  left = std::max(std::min(left, x.stageEnd - width), x.stageStart);
  const double right = left + width - 1;
  // A walking hero is held by the stage area alone; passing the window's limits is reported
  // without moving it.
  return left < x.minPos || right >= x.maxEnd ? kBoundsBeyondLimit : kBoundsInside;
}

std::int32_t cMapBounds::OtherX(double& left, std::int32_t width) const {
  if (left < 0) {
    left = 0;
    return kBoundsLeftMap;
  }
  if (left + width - 1 >= x.mapExtent) {
    left = x.mapExtent - width;
    return kBoundsLeftMap;
  }
  const double right = left + width - 1;
  // From here on left stays as it is: only the map's edges stop other objects.
  if (left < x.stageStart || right >= x.stageEnd) return kBoundsPartlyOut;
  if (left < x.minPos || right >= x.maxEnd) return kBoundsBeyondLimit;
  return kBoundsInside;
}

void cMapBounds::FlyingHeroY(double& top, std::int32_t height) const {
  top = std::max(std::min(top, y.maxEnd - height), y.minPos);
}

std::int32_t cMapBounds::WalkingHeroY(double& top, std::int32_t height) const {
  top = std::max(std::min(top, y.stageEnd - height), y.stageStart);
  if (top < y.minPos) return kBoundsBeyondLimit;
  if (top + height - 1 >= y.maxEnd) return kBoundsAtLimitEnd;
  return kBoundsInside;
}

std::int32_t cMapBounds::FallY(double& top, std::int32_t height) const {
  if (top < 0) {
    // Returns before the stage and window tests, so a tall object past the map's edge counts as
    // inside and keeps its position.
    if (height >= kTallObject) return kBoundsInside;
    top = 0;
    return kBoundsLeftMap;
  }
  const double bottom = top + height - 1;
  // With a map extent of 480 and a height of 32, a top of 448 still fits (bottom 479), while 449
  // is put back to 448.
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
