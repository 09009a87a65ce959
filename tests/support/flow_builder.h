#pragma once
// Flows and character types for tests, written compactly:
//
//   cFlow walk = test::FlowOf(0)                            // the trigger
//                    .Then(kCmdStraightMove, {}, 20)         // number, params, time
//                    .Then(kCmdWait, {}, 10);
//   cCharaData enemy = test::CharaType({.force = 1, .maxHP = 3, .boxMode = 1, .flows = {walk}});
#include <cstdint>
#include <vector>

#include "data/palette_records.h"
#include "flow/flow.h"

namespace vex::test {

class cFlowBuilder {
 public:
  explicit cFlowBuilder(int trigger);
  // Appends a character-catalog command.
  cFlowBuilder& Then(int command, std::vector<std::int32_t> params = {}, std::int16_t time = 0);
  // The same with the command running together with the next one.
  cFlowBuilder& With(int command, std::vector<std::int32_t> params = {}, std::int16_t time = 0);
  cFlowBuilder& When(const cCondition& condition);
  operator cFlow() const { return flow; }

 private:
  cFlow flow;
};

inline cFlowBuilder FlowOf(int trigger) {
  return cFlowBuilder(trigger);
}

// What a test character type differs in from the empty entry.
struct cCharaTraits {
  bool hero = false;
  std::int8_t force = 1;
  std::int32_t maxHP = 1;
  std::int32_t maxSP = 0;
  std::int8_t boxMode = 0;  // 0 box A, 1 box B, 2 box D, 3 a 32 x 32 box
  std::int8_t flyMode = 0;
  std::int8_t isBlockChara = 0;
  std::int16_t pictureNo = 1;
  std::int32_t bodyPower = 0;
  std::int32_t defence = 0;
  std::vector<cFlow> flows = {};
};

cCharaData CharaType(const cCharaTraits& traits);

// An item-catalog command: character command `charaCommand` as item lists number it.
cFlowCommand ItemCommand(int charaCommand, std::vector<std::int32_t> params = {});

}  // namespace vex::test
