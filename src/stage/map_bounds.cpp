/*
 * Sets up both axes of the map from the stage's sizes and scroll limits, then holds the hero to
 * them by changing its position in place and, for a walker, reporting where it stands against the
 * window.
 */
#include "stage/map_bounds.h"

#include <algorithm>

#include "data/stage_data.h"

namespace vex {

namespace {
constexpr double kScreenW = 640;
constexpr double kScreenH = 480;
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
    left = std::max(std::min(left, x.maxEnd - width), x.minPos);
    return kBoundsInside;
  }
  left = std::max(std::min(left, x.stageEnd - width), x.stageStart);
  const double right = left + width - 1;
  // `right` is the last dot covered: with width 32 and maxEnd 960, left 928 gives 959, inside, and
  // left 929 gives 960, beyond.
  return left < x.minPos || right >= x.maxEnd ? kBoundsBeyondLimit : kBoundsInside;
}

void cMapBounds::FlyingHeroY(double& top, std::int32_t height) const {
  // The start limit is applied last, so it wins when the height does not fit between the two.
  top = std::max(std::min(top, y.maxEnd - height), y.minPos);
}

std::int32_t cMapBounds::WalkingHeroY(double& top, std::int32_t height) const {
  top = std::max(std::min(top, y.stageEnd - height), y.stageStart);
  if (top < y.minPos) return kBoundsBeyondLimit;
  if (top + height - 1 >= y.maxEnd) return kBoundsAtLimitEnd;
  return kBoundsInside;
}

}  // namespace vex
