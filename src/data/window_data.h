#pragma once
#include <cstdint>

#include "record/record.h"

namespace vex {

// "user_data\\Window.dat": where the window was when the game last closed.
class cWindowData : public cRecord<cWindowData> {
 public:
  std::int32_t left = 100;
  std::int32_t top = 100;
  std::int32_t clientWidth = 640;
  std::int32_t clientHeight = 480;
  std::int32_t maximised = 0;  // 1 = maximised

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("left", left);
    v.Int32("top", top);
    v.Int32("clientWidth", clientWidth);
    v.Int32("clientHeight", clientHeight);
    v.Int32("maximised", maximised);
  }
};

}  // namespace vex
