#pragma once
#include <array>
#include <cstdint>

#include "record/record.h"

namespace vex {

// One test of a condition list: variables, statuses, distances. How it is
// evaluated belongs to the condition evaluator; this is its stored form.
class cCondition : public cRecord<cCondition> {
 public:
  std::int8_t kind = 0;
  std::int32_t operand = 0;
  std::int32_t randomMin = 0;
  std::int32_t randomMax = 0;
  std::int8_t target = 0;
  std::int8_t statusKind = 0;
  std::int8_t leftKind = 0;
  std::int8_t leftVarKind = 0;
  std::int16_t index = 0;
  std::int8_t rightKind = 0;
  std::int8_t rightObject = 0;
  std::int8_t rightStatus = 0;
  std::int8_t rightVarKind = 0;
  std::int16_t index2 = 0;
  std::int8_t compare = 0;
  std::int8_t percent = 0;
  std::int8_t shape = 0;
  // Two values files before version 110 stored where randomMin..statusKind are
  // now; they mean nothing any more and are kept only to write those files back.
  std::array<std::int16_t, 2> legacyPair{};

  template <class V>
  void visit(V& v, int version) {
    v.Int8("kind", kind);
    v.Int32("operand", operand);
    if (version >= 110) {
      v.Int32("randomMin", randomMin);
      v.Int32("randomMax", randomMax);
      v.Int8("target", target);
      v.Int8("statusKind", statusKind);
    } else if (StoresLegacyPairAsOneEntry(v.StoredFieldCount(), version)) {
      v.Int16("legacyPair", legacyPair);
    } else {
      v.Int16("legacyValue1", legacyPair[0]);
      v.Int16("legacyValue2", legacyPair[1]);
    }
    if (version >= 110) {
      v.Int8("leftKind", leftKind);
      v.Int8("leftVarKind", leftVarKind);
      v.Int16("index", index);
      v.Int8("rightKind", rightKind);
      v.Int8("rightObject", rightObject);
      v.Int8("rightStatus", rightStatus);
      v.Int8("rightVarKind", rightVarKind);
      v.Int16("index2", index2);
    }
    v.Int8("compare", compare);
    if (version >= 43) v.Int8("percent", percent);
    v.Int8("shape", shape);
  }

  // Old files stored the discarded pair either as one entry of two values or as
  // two entries; the entry count N of the record tells which. Without a file
  // (writing, converting) the two-entry layout is used.
  static bool StoresLegacyPairAsOneEntry(int storedFieldCount, int version) {
    return storedFieldCount >= 0 && storedFieldCount == (version >= 43 ? 6 : 5);
  }
};

}  // namespace vex
