#pragma once
#include <array>
#include <cstdint>

namespace vex {

// Texture-stage operations of the draw state (the values stored in data).
inline constexpr int D3DTOP_DISABLE = 1;
inline constexpr int D3DTOP_SELECTARG1 = 2;
inline constexpr int D3DTOP_SELECTARG2 = 3;
inline constexpr int D3DTOP_MODULATE = 4;
inline constexpr int D3DTOP_ADD = 7;
inline constexpr int D3DTOP_SUBTRACT = 10;

inline constexpr std::uint32_t kDefaultDiffuse = 0xFFFFFFFFu;
inline constexpr int kDefaultColorOp = D3DTOP_MODULATE;
inline constexpr int kDefaultAlphaOp = D3DTOP_SELECTARG1;

// A (diffuse colour, colour operation) pair drawn with DDBltStyled.
struct DDFLASHSTYLE {
  std::uint32_t diffuse = kDefaultDiffuse;
  int colorOp = kDefaultColorOp;
};

// A level between 0 and 255 that rises and falls by a fixed speed; at each
// turn it keeps its last value for one call.
class cFlashOscillator {
 public:
  // One call's move; true when the level turned from falling to rising (a cycle ended).
  bool Step(int speed);
  int Level() const { return level; }

 private:
  int level = 0;
  bool rising = true;
};

// The ten flash styles selected by the flash kind of character and effect
// data; entry 0 is the plain draw.
class cFlashTable {
 public:
  static constexpr int kCount = 10;

  cFlashTable();
  // Moves every oscillator by `speed` (the system data's flash speed) and
  // rebuilds the styles.
  void Update(int speed);
  const DDFLASHSTYLE& Style(int kind) const;

 private:
  void Rebuild();

  std::array<cFlashOscillator, 9> oscillators;
  int cycleColour = 0;  // entry 9: red, green, blue, yellow
  std::array<DDFLASHSTYLE, kCount> styles;
};

}  // namespace vex
