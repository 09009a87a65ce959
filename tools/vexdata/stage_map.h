#pragma once
// Hand-written stage sources may draw their placements as a text map instead of
// listing every placed block, character and item.
#include <nlohmann/json.hpp>
#include <string>

namespace vex {

// Replaces "map" (one string per block row) and "legend" (a character to
// {"block"|"chara"|"item": palette index}) in a stage body by the placement
// lists: each mapped cell gets a copy of its palette entry at its position.
// Width and height default to the map's. False with `error` on a bad map.
bool ExpandStageMap(nlohmann::ordered_json& body, std::string& error);

}  // namespace vex
