/*
 * Makes loaded flows fit the databases and palettes around them by resetting references that point
 * nowhere. Flows and commands nest, so the functions call each other down to the innermost flow.
 * PrepareFlows or PrepareCommands comes first, and RepairPaletteReferences is a separate walk for
 * when palette sizes are known.
 */
#include "flow/flow_load.h"

#include <algorithm>

namespace vex {

namespace {

void NormalizeShot(cEdShot& shot, const cFlowReferences& refs) {
  if (shot.sizeFactor <= 0) shot.sizeFactor = 1;
  if (OutsideList(shot.effectNo, refs.effects)) shot.effectNo = 0;
}

void PrepareFlow(cFlow& flow, const cFlowLoadContext& ctx) {
  flow.name.clear();
  PrepareCommands(flow.commands, ctx);
}

}  // namespace

void NormalizeCommand(cFlowCommand& c, const cFlowReferences& refs) {
  // Entry 0 is the "none" entry: with 12 animations, 11 stays and 12 becomes 0.
  if (OutsideList(c.animation, refs.animations)) c.animation = 0;
  if (OutsideList(c.sound, refs.sounds)) c.sound = 0;
  const cCommandKind& kind = c.Kind();
  // A number outside the catalogs keeps what it stored; it does nothing.
  if (kind.IsKnown()) {
    // Missing parameters become 0 and extra ones are cut, so RepairReferences gets a list of the
    // catalog's length.
    c.params.resize(static_cast<std::size_t>(kind.ParamCount()), 0);
    kind.RepairReferences(c, refs);
  }
  if (c.shot) NormalizeShot(*c.shot, refs);
  NormalizeFlows(c.flows, refs);
}

void NormalizeFlow(cFlow& flow, const cFlowReferences& refs) {
  NormalizeCommands(flow.commands, refs);
}

void NormalizeFlows(std::vector<cFlow>& flows, const cFlowReferences& refs) {
  for (cFlow& f : flows)
    NormalizeFlow(f, refs);
}

void NormalizeCommands(std::vector<cFlowCommand>& commands, const cFlowReferences& refs) {
  for (cFlowCommand& c : commands)
    NormalizeCommand(c, refs);
}

void RemoveTestPlayFlows(std::vector<cFlow>& flows) {
  std::erase_if(flows, [](const cFlow& f) { return f.testPlayOnly != 0; });
}

void PrepareFlows(std::vector<cFlow>& flows, const cFlowLoadContext& ctx) {
  // Removal comes first, so dropped flows and everything nested in them are not prepared.
  if (!ctx.keepTestPlayFlows) RemoveTestPlayFlows(flows);
  for (cFlow& f : flows)
    PrepareFlow(f, ctx);
}

void PrepareCommands(std::vector<cFlowCommand>& commands, const cFlowLoadContext& ctx) {
  for (cFlowCommand& c : commands) {
    // Nested flows first, so normalising the command finds them final.
    PrepareFlows(c.flows, ctx);
    NormalizeCommand(c, ctx.refs);
  }
}

void RepairPaletteReferences(std::vector<cFlow>& flows, const cPaletteSizes& sizes) {
  for (cFlow& f : flows)
    RepairPaletteReferences(f.commands, sizes);
}

void RepairPaletteReferences(std::vector<cFlowCommand>& commands, const cPaletteSizes& sizes) {
  for (cFlowCommand& c : commands) {
    c.Kind().RepairPaletteReferences(c, sizes);
    // Nested flows are walked even when the outer command refers to no palette.
    RepairPaletteReferences(c.flows, sizes);
  }
}

}  // namespace vex
