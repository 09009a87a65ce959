#pragma once
// What palette entries take from elsewhere: inherited property groups from an
// origin entry, and references into the databases and palettes that must stay
// inside them. A stage is resolved once, after its file is read, so the game
// only ever works with complete records.
#include "data/common_palette.h"
#include "data/databases.h"
#include "data/palette_records.h"
#include "flow/flow_references.h"

namespace vex {

class cStageData;

// What references are checked against.
struct cReferenceScope {
  cFlowReferences refs;    // database sizes
  cPaletteSizes palettes;  // [0] the common palette, [1] the stage's
};

// The database sizes flow commands and palette entries are checked against.
cFlowReferences FlowReferencesOf(const cDatabases& databases);

// Copies every property group whose inheritance flag is set from `origin`.
void CopyInheritedGroups(cBlockData& entry, const cBlockData& origin);
void CopyInheritedGroups(cCharaData& entry, const cCharaData& origin);
void CopyInheritedGroups(cItemData& entry, const cItemData& origin);

// Out-of-range origins, database entries and item references reset, values
// that must be positive made so, flows and commands normalised.
void CheckReferences(cBlockData& block, const cReferenceScope& scope);
void CheckReferences(cCharaData& chara, const cReferenceScope& scope);
void CheckReferences(cItemData& item, const cReferenceScope& scope);

struct cStageResolve {
  const cCommonPalette& common;
  const cDatabases& databases;
  // Test play (started by the authoring tool) keeps the flows marked for it.
  bool keepTestPlayFlows = false;
};

// Everything a freshly read stage needs before play: entries inherit from
// their origins in stored order, entry 0 of each palette becomes the empty
// entry, placements inherit from the finished palettes, palettes are padded to
// two entries, and every reference is checked.
void ResolveStage(cStageData& stage, const cStageResolve& with);

}  // namespace vex
