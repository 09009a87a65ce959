#pragma once
// A flow and its commands. The two records hold each other ("フローの変更"
// carries flows), so they are declared together.
#include <cstdint>
#include <string>
#include <vector>

#include "core/box.h"
#include "core/small_list.h"
#include "flow/command_kind.h"
#include "flow/command_numbers.h"
#include "flow/cond_list.h"
#include "flow/condition.h"
#include "flow/ed_move.h"
#include "flow/ed_shot.h"
#include "flow/key_condition.h"
#include "record/record.h"

namespace vex {

class cFlow;

// Flows nested inside commands go at most this deep; deeper files are corrupt.
inline constexpr int kMaxNestedFlowDepth = 4;

// Parameters kept inside a command; all but a few kinds take at most this many.
inline constexpr std::size_t kInlineParams = 8;

// One command of a command list.
class cFlowCommand : public cRecord<cFlowCommand> {
 public:
  // The small members together, so a stage's many commands pack tight.
  std::int8_t itemCatalog = 0;  // 0: `command` numbers the character catalog, 1: the item catalog
  std::int8_t command = 0;
  std::int8_t concurrent = 0;  // runs together with the commands after it
  std::int8_t soundOnScreenOnly = 0;
  std::int16_t time = 0;          // tenths of a second
  std::int16_t timePerClone = 0;  // added once per clone value
  std::int16_t sound = 0;
  std::int16_t animation = 0;
  std::string text;  // program, message or stage path
  // Most commands have none of these: kept on the heap, they leave a stage's
  // hundreds of thousands of commands small.
  cBox<cEdMove> move;
  cBox<cEdShot> shot;
  cBox<cCondList> condList;
  std::vector<cFlow> flows;  // "フローの変更" only
  cSmallList<std::int32_t, kInlineParams> params;

  // Defined below, once cFlow is complete.
  cFlowCommand();
  cFlowCommand(const cFlowCommand&);
  cFlowCommand(cFlowCommand&&) noexcept;
  cFlowCommand& operator=(const cFlowCommand&);
  cFlowCommand& operator=(cFlowCommand&&) noexcept;
  ~cFlowCommand() override;

  // The kind this command's number stands for.
  const cCommandKind& Kind() const;

  void visit(cBinder& v, int version);
  // Upgrades of commands from older files.
  void AfterLoad(const cReadContext& ctx) override;
};

// One flow: a trigger, key conditions, a condition list and a command list.
class cFlow : public cRecord<cFlow> {
 public:
  std::string name;  // the author's; not kept at run time
  std::int8_t flowId = 0;
  std::int8_t flowGroup = 0;
  std::int8_t testPlayOnly = 0;
  std::int8_t conditionMode = 0;   // 0 all conditions, 1 at least one
  std::int8_t conditionLatch = 0;  // once met, the conditions count as met
  std::int8_t trigger = 0;         // TriggerKind
  std::int8_t captureTarget = 0;   // the trigger's partner goes to target slot captureSlot
  std::int8_t captureSlot = 0;
  std::int8_t keyLeniency = 0;
  std::int8_t keyRepeat = 0;
  std::vector<cCondition> conditions;
  std::vector<cKeyCondition> keyConditions;
  std::vector<cFlowCommand> commands;

  template <class V>
  void visit(V& v, int version) {
    v.Int8("flowId", flowId);
    v.Int8("flowGroup", flowGroup);
    v.Int8("testPlayOnly", testPlayOnly);
    v.Int8("conditionMode", conditionMode);
    v.Int8("conditionLatch", conditionLatch);
    v.Int8("trigger", trigger);
    if (version >= 762) v.Int8("captureTarget", captureTarget);
    if (version >= 767) v.Int8("captureSlot", captureSlot);
    v.Int8("keyLeniency", keyLeniency);
    v.Int8("keyRepeat", keyRepeat);
    if (version >= 676) v.String("name", name);
    v.List("conditions", conditions);
    v.List("keyConditions", keyConditions);
    v.List("commands", commands);
  }
  // Upgrades of the trigger from older files.
  void AfterLoad(const cReadContext& ctx) override;
};

inline cFlowCommand::cFlowCommand() = default;
inline cFlowCommand::cFlowCommand(const cFlowCommand&) = default;
inline cFlowCommand::cFlowCommand(cFlowCommand&&) noexcept = default;
inline cFlowCommand& cFlowCommand::operator=(const cFlowCommand&) = default;
inline cFlowCommand& cFlowCommand::operator=(cFlowCommand&&) noexcept = default;
inline cFlowCommand::~cFlowCommand() = default;

}  // namespace vex
