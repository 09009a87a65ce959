#pragma once
#include <filesystem>

#include "data/world_map.h"

namespace vex::test {

// A 10 x 5 map (pitch 16): open ground (kind 0), a blocked river (kind 1) in
// column 6 crossed by a bridge (kind 2) at row 2, start (1, 2), one point at
// (3, 2) with a stage entry.
cWorldMap MakeWorldMap();

// Writes data/WorldMap.dat under the game folder `root`.
void WriteWorldMap(const std::filesystem::path& root, const cWorldMap& map = MakeWorldMap(),
                   int version = DATA_VERSION);

}  // namespace vex::test
