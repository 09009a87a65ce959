/*
 * Assembles flows, commands and character types in memory for tests. Then appends a command, With
 * appends through Then and marks the result, and When adds a condition; the finished flow is
 * copied out by conversion.
 */
#include "support/flow_builder.h"

namespace vex::test {

cFlowBuilder::cFlowBuilder(int trigger) {
  flow.trigger = static_cast<std::int8_t>(trigger);
}

cFlowBuilder& cFlowBuilder::Then(int command, std::vector<std::int32_t> params, std::int16_t time) {
  cFlowCommand c;
  // The command number is stored before Kind is asked below, since the kind decides which parts
  // the command needs.
  c.command = static_cast<std::int8_t>(command);
  c.params = std::move(params);
  c.time = time;
  // Commands that carry a move or a shot part get a fresh one to fill in.
  if (c.Kind().Uses(kUsesMove)) c.move.emplace();
  if (c.Kind().Uses(kUsesShot)) c.shot.emplace();
  flow.commands.push_back(std::move(c));
  return *this;
}

cFlowBuilder& cFlowBuilder::With(int command, std::vector<std::int32_t> params, std::int16_t time) {
  Then(command, std::move(params), time);
  // Then has just appended this command, so back() is the right one.
  flow.commands.back().concurrent = 1;
  return *this;
}

cFlowBuilder& cFlowBuilder::When(const cCondition& condition) {
  flow.conditions.push_back(condition);
  return *this;
}

cCharaData CharaType(const cCharaTraits& traits) {
  cCharaData c = cCharaData::EmptyEntry();
  c.name = traits.hero ? "hero" : "chara";
  c.isNpc = traits.hero ? 0 : 1;
  c.force = traits.force;
  c.maxHP = traits.maxHP;
  c.maxSP = traits.maxSP;
  c.boxMode = traits.boxMode;
  c.flyMode = traits.flyMode;
  c.isBlockChara = traits.isBlockChara;
  c.pictureNo = traits.pictureNo;
  c.bodyPower = traits.bodyPower;
  c.defence = traits.defence;
  c.flows = traits.flows;
  return c;
}

cFlowCommand ItemCommand(int charaCommand, std::vector<std::int32_t> params) {
  cFlowCommand c;
  // Marks the number as one from the item catalog, into which ItemCommandOf translates the
  // character command.
  c.itemCatalog = kItemCatalog;
  c.command = static_cast<std::int8_t>(ItemCommandOf(charaCommand));
  c.params = std::move(params);
  return c;
}

}  // namespace vex::test
