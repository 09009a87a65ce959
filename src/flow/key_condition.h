#pragma once
#include <cstdint>
#include <vector>

#include "record/record.h"

namespace vex {

// One step of a flow's key conditions; several steps form a key sequence.
class cKeyCondition : public cRecord<cKeyCondition> {
 public:
  // Marks per key: entries 0..9 the direction entries of the input history,
  // 10..18 the buttons. 0 not tested, 1 "押", 2 "離".
  static constexpr int kKeyCount = 19;
  enum KeyMark : std::int8_t { kNotTested = 0, kPressed = 1, kReleased = 2 };

  std::vector<std::int8_t> keys = std::vector<std::int8_t>(kKeyCount, 0);
  std::int8_t relativeToFacing = 0;
  std::int16_t minFrames = 0;
  std::int16_t maxFrames = 0;
  std::int8_t anyDuration = 0;
  std::int8_t keyMode = 0;  // 0 every marked key, 1 at least one, 2 exactly one

  template <class V>
  void visit(V& v, int) {
    v.Int8("relativeToFacing", relativeToFacing);
    v.Int16("minFrames", minFrames);
    v.Int16("maxFrames", maxFrames);
    v.Int8("anyDuration", anyDuration);
    v.Int8("keyMode", keyMode);
    v.Int8List("keys", keys);
  }
};

}  // namespace vex
