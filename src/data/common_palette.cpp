/*
 * Gives the three common lists the same minimal shape before any file is read and after a load, so
 * indices below kMinPaletteSize exist either way.
 */
#include "data/common_palette.h"

#include <algorithm>

#include "data/data_folders.h"
#include "data/record_file.h"
#include "data/stage_data.h"

namespace vex {

namespace {

template <class T>
void SettleCommonList(std::vector<T>& list) {
  if (!list.empty()) list[0] = T::EmptyEntry();
  for (T& entry : list)
    std::fill(entry.inheritFlags.begin(), entry.inheritFlags.end(), 0);
  // Padding comes last, so an empty list, for which the steps above do nothing, still gets its
  // empty entries.
  if (list.size() < kMinPaletteSize) list.resize(kMinPaletteSize, T::EmptyEntry());
}

}  // namespace

cCommonPalette::cCommonPalette() {
  blocks.assign(kMinPaletteSize, cBlockData::EmptyEntry());
  charas.assign(kMinPaletteSize, cCharaData::EmptyEntry());
  items.assign(kMinPaletteSize, cItemData::EmptyEntry());
}

void cCommonPalette::AfterLoad(const cReadContext& /*ctx*/) {
  SettleCommonList(blocks);
  SettleCommonList(charas);
  SettleCommonList(items);
}

cLoadResult LoadCommonPalette(const cGameRoot& root, cCommonPalette& palette) {
  return LoadFile(root, names::kCommonPalette, palette);
}

}  // namespace vex
