#pragma once
// Stored flows written byte by byte at any version, independently of the
// records' own field tables, for fixtures of old files. Members not given are
// 0; arrays are given element-wise ("formationArgs.1"); unknown names fail the test.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "record/byte_writer.h"
#include "record/record.h"

namespace vex::test {

using cValues = std::map<std::string, double>;

struct cConditionShape {
  // Below 110 the discarded pair is "legacyValue1" and "legacyValue2", or
  // "legacyPair.0" and "legacyPair.1" when stored as one entry of two values.
  cValues values;
  bool legacyOneEntry = false;
};

struct cKeyConditionShape {
  cValues values;
  std::vector<std::int8_t> keys = std::vector<std::int8_t>(19, 0);
};

struct cCondListShape {
  std::int8_t enabled = 0;
  std::int8_t mode = 0;
  std::vector<cConditionShape> conditions;
};

struct cFlowShape;

struct cCommandShape {
  cValues values;
  std::string text;
  std::optional<cValues> move;
  std::optional<cValues> shot;
  std::optional<cCondListShape> condList;  // written from version 764 only
  std::vector<cFlowShape> flows;
  std::vector<std::int32_t> params;
};

struct cFlowShape {
  cValues values;
  std::string name;  // written from version 676 only
  std::vector<cConditionShape> conditions;
  std::vector<cKeyConditionShape> keyConditions;
  std::vector<cCommandShape> commands;
};

class cFlowBytes {
 public:
  explicit cFlowBytes(int version) : version(version) {}

  cFlowBytes& Flow(const cFlowShape& flow);
  cFlowBytes& Command(const cCommandShape& command);
  cFlowBytes& Condition(const cConditionShape& condition);
  cFlowBytes& KeyCondition(const cKeyConditionShape& key);
  cFlowBytes& CondList(const cCondListShape& list);
  cFlowBytes& Move(const cValues& move);
  cFlowBytes& Shot(const cValues& shot);
  // int32 count, then each element.
  cFlowBytes& Flows(const std::vector<cFlowShape>& flows);
  cFlowBytes& Commands(const std::vector<cCommandShape>& commands);
  cFlowBytes& Int32(std::int32_t v) { return w.Int32(v), *this; }

  const std::vector<std::uint8_t>& Bytes() const { return w.Bytes(); }
  // The version header, then what was built.
  std::vector<std::uint8_t> File() const;

 private:
  struct cField {
    const char* name;
    int width;  // 1, 2, 4 or 8 (double)
    int count = 1;
    int from = 0;           // first version storing it
    int below = 1'000'000;  // first version no longer storing it
  };
  void Fields(const std::vector<cField>& table, const cValues& values);
  void String(const std::string& s);

  int version;
  cByteWriter w;
};

// A file that is only a list of flows, or only a list of commands, as the
// owners of flows store them after their own members.
class cFlowListFile : public cRecord<cFlowListFile> {
 public:
  std::vector<cFlow> flows;
  template <class V>
  void visit(V& v, int) {
    v.NoRecordPart();
    v.List("flows", flows);
  }
};

class cCommandListFile : public cRecord<cCommandListFile> {
 public:
  std::vector<cFlowCommand> commands;
  template <class V>
  void visit(V& v, int) {
    v.NoRecordPart();
    v.List("commands", commands);
  }
};

}  // namespace vex::test
