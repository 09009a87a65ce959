/*
 * Ties a command to its catalog entry, its stored form and its version upgrades.
 */
#include "flow/command_catalog.h"
#include "flow/command_upgrades.h"
#include "flow/flow.h"

namespace vex {

const cCommandKind& cFlowCommand::Kind() const {
  // Numbers repeat between the catalogs, so the pair picks the kind.
  return cCommandCatalog::Get().Kind(itemCatalog, command);
}

void cFlowCommand::visit(cBinder& v, int version) {
  v.Int8("itemCatalog", itemCatalog);
  v.Int8("command", command);
  v.Int16("time", time);
  v.Int16("timePerClone", timePerClone);
  v.Int8("concurrent", concurrent);
  v.Int16("sound", sound);
  v.Int8("soundOnScreenOnly", soundOnScreenOnly);
  v.Int16("animation", animation);
  v.String("text", text);
  v.Optional("move", move);
  v.Optional("shot", shot);
  // Data older than 764 has no condList, so the member is left untouched.
  if (version >= 764) v.Optional("condList", condList);
  v.List("flows", flows, kMaxNestedFlowDepth);
  v.Int32List("params", params);
}

void cFlowCommand::AfterLoad(const cReadContext& ctx) {
  UpgradeCommand(*this, ctx.version);
}

}  // namespace vex
