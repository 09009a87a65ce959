#pragma once
#include <cstdint>
#include <vector>

#include "flow/condition.h"
#include "record/record.h"

namespace vex {

// A condition list that gates a command ("フローの操作").
class cCondList : public cRecord<cCondList> {
 public:
  std::int8_t enabled = 0;  // non-zero: the list is tested
  std::int8_t mode = 0;     // 0 all conditions, 1 at least one
  std::vector<cCondition> conditions;

  template <class V>
  void visit(V& v, int version) {
    v.Int8("enabled", enabled);
    v.Int8("mode", mode);
    if (version >= 766) v.List("conditions", conditions);
  }
};

}  // namespace vex
