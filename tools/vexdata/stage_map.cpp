/*
 * Turns a stage drawn as rows of characters into the lists of blocks, charas and items that a
 * stage record is read from. The legend links a character to a palette entry, which is copied and
 * given the cell's position. A body without a map passes through unchanged.
 */
#include "stage_map.h"

#include <array>

namespace vex {

namespace {

using json = nlohmann::ordered_json;

struct cPlacementKind {
  const char* legendKey;
  const char* palette;
  const char* placements;
};

constexpr std::array<cPlacementKind, 3> kKinds = {{
    {"block", "blockPalette", "blocks"},
    {"chara", "charaPalette", "charas"},
    {"item", "itemPalette", "items"},
}};

bool Fail(std::string& error, const std::string& what) {
  error = "map: " + what;
  return false;
}

}  // namespace

// On failure the body may already hold some of the new placements, so the caller must discard it.
bool ExpandStageMap(json& body, std::string& error) {
  if (!body.is_object() || !body.contains("map")) return true;
  // These are copies because adding a key to body below can move its members and leave references
  // dangling.
  const json map = body["map"];
  const json legend = body.contains("legend") ? body["legend"] : json::object();
  if (!map.is_array() || !legend.is_object())
    return Fail(error, "\"map\" must be an array of strings and \"legend\" an object");

  std::size_t width = 0;
  for (std::size_t y = 0; y < map.size(); ++y) {
    if (!map[y].is_string()) return Fail(error, "row " + std::to_string(y) + " is not a string");
    const std::string row = map[y].get<std::string>();
    // The longest row sets the width; shorter rows just leave cells empty.
    width = std::max(width, row.size());
    for (std::size_t x = 0; x < row.size(); ++x) {
      const std::string cell(1, row[x]);
      // Skipped before the lookup, so neither character can have a legend entry.
      if (cell == "." || cell == " ") continue;
      if (!legend.contains(cell))
        return Fail(error, "'" + cell + "' at row " + std::to_string(y) + " is not in the legend");
      const json& what = legend[cell];
      bool placed = false;
      for (const cPlacementKind& k : kKinds) {
        if (!what.is_object() || !what.contains(k.legendKey)) continue;
        const json& index = what[k.legendKey];
        // A missing palette counts as empty, so any index into it is reported as an error.
        const json& palette = body.contains(k.palette) ? body[k.palette] : json::array();
        if (!index.is_number_unsigned() || index.get<std::size_t>() >= palette.size())
          return Fail(error, "'" + cell + "' names no entry of " + k.palette);
        json entry = palette[index.get<std::size_t>()];
        entry["x"] = x;
        entry["y"] = y;
        // Only a chara gets this default, and a value from the palette is kept.
        if (std::string(k.legendKey) == "chara" && !entry.contains("heldItem"))
          entry["heldItem"] = -1;
        body[k.placements].push_back(std::move(entry));
        placed = true;
        break;
      }
      if (!placed) return Fail(error, "'" + cell + "' must name a block, chara or item");
    }
  }
  // Sizes given in the body win. Otherwise the rows "..A" and "B" give width 3 and height 2.
  if (!body.contains("width")) body["width"] = width;
  if (!body.contains("height")) body["height"] = map.size();
  body.erase("map");
  body.erase("legend");
  return true;
}

}  // namespace vex
