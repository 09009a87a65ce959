/*
 * Works out where the parts of a placement stand and reports how a character other than the hero
 * meets the map's edges. PartCell adds PartOffset's result to the block's corner behind the
 * margin. The two bound checks turn the answers of cMapBounds into move results.
 */
#include "stage/npc.h"

#include <algorithm>

namespace vex {

namespace {
constexpr double kBlock = 32;
constexpr double kMarginBlocks = 10;
}  // namespace

std::int32_t cNpc::PartCount(const cCharaData& type) {
  return std::max<std::int32_t>(type.charaAttr2, 0) + 1;
}

void cNpc::PartOffset(const cCharaData& type, std::int32_t part, double& dx, double& dy) {
  // The part counts out from the placement by a step per part after a base offset.
  dx = static_cast<double>(part) * type.charaAttr3 + type.charaAttr5;
  dy = static_cast<double>(part) * type.charaAttr4 + type.charaAttr6;
  // Mirroring flips the base offset along with the steps: with a step of 32 and a base of 8, part
  // 2 stands at 72, or at -72 when mirrored.
  if (type.initialDirection == 1) {
    if (type.charaAttr7 != 0) dx = -dx;
    if (type.charaAttr8 != 0) dy = -dy;
  }
}

void cNpc::PartCell(const cCharaData& type, std::int32_t bx, std::int32_t by, std::int32_t part,
                    double& cellLeft, double& cellTop) {
  double dx = 0;
  double dy = 0;
  PartOffset(type, part, dx, dy);
  cellLeft = (bx + kMarginBlocks) * kBlock + dx;
  cellTop = (by + kMarginBlocks) * kBlock + dy;
}

void cNpc::SetRangeTests() {
  const std::int8_t mode = type.activityMode;
  ignoreRangeX = mode == 2 || mode == 3 ? 1 : 0;
  ignoreRangeY = mode == 1 || mode == 3 ? 1 : 0;
}

std::int32_t cNpc::BoundX(const cMoveEnv& env) {
  const std::int32_t result = env.bounds.OtherX(left, width);
  UpdateRect();
  return result == kBoundsLeftMap ? kMoveLeftMap : kMoveOk;
}

std::int32_t cNpc::BoundY(const cMoveEnv& env) {
  const std::int32_t result = env.bounds.FallY(top, height);
  UpdateRect();
  // The map's bottom ends both ways of moving, but the other two results are judged by flying:
  // kBoundsFellOut is no exit for a flyer, nor kBoundsLeftMap for a walker.
  if (!flying && (result == kBoundsFellOut || result == kBoundsMapBottom)) return kMoveFellOut;
  if (flying && (result == kBoundsLeftMap || result == kBoundsMapBottom)) return kMoveFlewOut;
  return kMoveOk;
}

}  // namespace vex
