#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace vex {

// What flow commands may refer to in the databases: the number of entries of
// each list (entry 0 is the "none" entry), filled by whoever loads the flows.
struct cFlowReferences {
  int animationSets = 0;  // AnimeSet.dat
  int animations = 0;     // Anime.dat
  int charaBitmaps = 0;   // Bmp_CharaExc.dat
  int effects = 0;        // Effect.dat
  int charaEffects = 0;   // CharaEffect.dat
  int screenEffects = 0;  // ScrEffect.dat
  int pictures = 0;       // Picture.dat
  int sounds = 0;         // Sound.dat
  int music = 0;          // Bgm.dat
  // Per SwordType.dat entry: the sum of its frames' durations (tenths of a second).
  std::vector<std::int64_t> swordTimes;
};

// Sizes of the palettes commands summon from or give items of; [0] the common
// palette, [1] the stage's.
struct cPaletteSizes {
  std::array<int, 2> blocks{};
  std::array<int, 2> charas{};
  std::array<int, 2> items{};
};

// True when `value`, read as unsigned as the stored references are, is not
// an index into a list of `count` entries.
constexpr bool OutsideList(std::int64_t value, int count) {
  return value < 0 || count <= 0 || value >= count;
}

}  // namespace vex
