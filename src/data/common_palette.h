#pragma once
// "data\\CommonPalette.cplt4": the palette entries every stage of the project
// may inherit from.
#include <vector>

#include "data/game_root.h"
#include "data/palette_records.h"
#include "record/load_result.h"
#include "record/record.h"

namespace vex {

class cCommonPalette : public cRecord<cCommonPalette> {
 public:
  std::vector<cBlockData> blocks;
  std::vector<cCharaData> charas;
  std::vector<cItemData> items;

  // A palette as it stands before any file: the two empty entries of each list.
  cCommonPalette();

  template <class V>
  void visit(V& v, int /*version*/) {
    v.List("blocks", blocks);
    v.List("charas", charas);
    v.List("items", items);
  }
  // Entry 0 made the empty entry, inheritance switched off (common entries
  // never inherit), every list at least two long, references repaired.
  void AfterLoad(const cReadContext& ctx) override;
};

// Loads the project's common palette; `palette` is replaced only on success.
cLoadResult LoadCommonPalette(const cGameRoot& root, cCommonPalette& palette);

}  // namespace vex
