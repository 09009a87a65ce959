#pragma once
#include <cstdint>

#include "record/record.h"

namespace vex {

// Parameters of the movement commands and "ワープ". A new record starts with
// the values below (they matter for members an old file did not store).
class cEdMove : public cRecord<cEdMove> {
 public:
  std::int8_t targetMode = 0;  // 0 by direction, 1 toward a target point (more kinds for ワープ)
  std::int8_t direction = 0;
  std::int16_t angle = 0;
  std::int16_t anglePerClone = 0;
  std::int8_t mirrorAngle = 1;
  std::int8_t opt1 = 1;
  std::int8_t opt2 = 1;
  std::int16_t targetXbl = 0;
  std::int16_t targetYbl = 0;
  std::int16_t targetXdot = 0;
  std::int16_t targetYdot = 0;
  std::int8_t opt3 = 0;
  std::int8_t opt4 = 1;
  std::int8_t lockX = 0;
  std::int8_t lockY = 0;
  std::int8_t mirrorTargetX = 1;
  std::int8_t mirrorTargetY = 0;
  std::int8_t followFacing = 1;
  std::int8_t opt5 = 0;
  std::int8_t opt6 = 0;
  std::int8_t speedMode = 0;  // 0 time and speed, 1 time and distance, 2 speed and distance
  std::int16_t speed = 10;    // tenths of a dot per frame
  std::int16_t speedPerClone = 0;
  std::int16_t distance = 0;
  std::int16_t distancePerClone = 0;
  std::int8_t distanceInDots = 0;
  std::int16_t extra = 0;
  std::int16_t extraPerClone = 0;
  std::int8_t hasSpeed2 = 0;
  std::int16_t speed2 = 0;
  double scale = 1.0;
  std::int8_t animationChoice = 0;  // 0 移動アニメ, 1 静止アニメ, 2 the command's own animation
  std::int8_t targetSlot = 0;

  template <class V>
  void visit(V& v, int version) {
    v.Int8("targetMode", targetMode);
    v.Int8("direction", direction);
    v.Int16("angle", angle);
    v.Int16("anglePerClone", anglePerClone);
    if (version >= 158) v.Int8("mirrorAngle", mirrorAngle);
    v.Int8("opt1", opt1);
    v.Int8("opt2", opt2);
    v.Int16("targetXbl", targetXbl);
    v.Int16("targetYbl", targetYbl);
    v.Int16("targetXdot", targetXdot);
    v.Int16("targetYdot", targetYdot);
    v.Int8("opt3", opt3);
    v.Int8("opt4", opt4);
    v.Int8("lockX", lockX);
    v.Int8("lockY", lockY);
    v.Int8("mirrorTargetX", mirrorTargetX);
    v.Int8("mirrorTargetY", mirrorTargetY);
    v.Int8("followFacing", followFacing);
    v.Int8("opt5", opt5);
    if (version >= 162) v.Int8("opt6", opt6);
    v.Int8("speedMode", speedMode);
    v.Int16("speed", speed);
    v.Int16("speedPerClone", speedPerClone);
    v.Int16("distance", distance);
    v.Int16("distancePerClone", distancePerClone);
    if (version >= 159) v.Int8("distanceInDots", distanceInDots);
    v.Int16("extra", extra);
    v.Int16("extraPerClone", extraPerClone);
    v.Int8("hasSpeed2", hasSpeed2);
    v.Int16("speed2", speed2);
    v.Double("scale", scale);
    if (version >= 162) v.Int8("animationChoice", animationChoice);
    if (version >= 767) v.Int8("targetSlot", targetSlot);
  }
};

}  // namespace vex
