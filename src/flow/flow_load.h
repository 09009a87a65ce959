#pragma once
// The load-time steps of flows that need the game around them: the databases
// their commands refer to, the palettes, and whether this is test play. The
// version upgrades run with the record layer's load steps (RunLoadSteps); an
// owner of flows (character type, item type) runs these after them:
//
//   RunLoadSteps(record, ctx);                       // upgrades, inner first
//   PrepareFlows(chara.flows, {refs, testPlay});     // once per owner list
//   ... all palettes loaded ...
//   RepairPaletteReferences(chara.flows, sizes);
//
// and NormalizeFlows before writing flows out.
#include <vector>

#include "flow/flow.h"
#include "flow/flow_references.h"

namespace vex {

struct cFlowLoadContext {
  const cFlowReferences& refs;
  // Test play (the game started by the authoring tool) keeps the flows marked
  // for test play only; everything else drops them.
  bool keepTestPlayFlows = false;
};

// Resets invalid sound, animation and database references and fits params to
// the catalog count of the command; then its nested flows likewise.
void NormalizeCommand(cFlowCommand& command, const cFlowReferences& refs);
void NormalizeFlow(cFlow& flow, const cFlowReferences& refs);
void NormalizeFlows(std::vector<cFlow>& flows, const cFlowReferences& refs);
void NormalizeCommands(std::vector<cFlowCommand>& commands, const cFlowReferences& refs);

// Drops the flows marked testPlayOnly (not those nested in their commands).
void RemoveTestPlayFlows(std::vector<cFlow>& flows);

// After loading a flow list (a character type's) or a command list (an item
// type's): test-play-only flows removed at every depth unless kept, flow names
// dropped, every command normalised.
void PrepareFlows(std::vector<cFlow>& flows, const cFlowLoadContext& ctx);
void PrepareCommands(std::vector<cFlowCommand>& commands, const cFlowLoadContext& ctx);

// Once the palettes are loaded: items given and objects summoned by commands
// that lie outside their palettes are reset, at every depth.
void RepairPaletteReferences(std::vector<cFlow>& flows, const cPaletteSizes& sizes);
void RepairPaletteReferences(std::vector<cFlowCommand>& commands, const cPaletteSizes& sizes);

}  // namespace vex
