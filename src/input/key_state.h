#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace vex {

// Bits of the direction word; several may be set at once.
inline constexpr std::uint16_t kKeyLeft = 1;
inline constexpr std::uint16_t kKeyRight = 2;
inline constexpr std::uint16_t kKeyUp = 4;
inline constexpr std::uint16_t kKeyDown = 8;
// Logical buttons 1..8 are bits 0..7 of the button word.
inline constexpr int kButtonCount = 8;
inline constexpr std::uint16_t kAllButtons = 0xFF;

inline constexpr int kRunHistoryLength = 32;
inline constexpr int kEdgeListLength = 32;
inline constexpr int kDirectionEdgeLists = 16;  // 10 in use
inline constexpr int kButtonEdgeLists = 9;
inline constexpr int kRingDirection = 0;
inline constexpr int kRingButtons = 1;

// One run of the run history: a word's value and how many frames it lasted.
struct cKeyRun {
  std::uint16_t value = 0;
  std::int32_t frames = 0;
};

// One event of an edge list: the key's condition and how long it has held.
struct cKeyEdge {
  std::int32_t pressed = 0;
  std::int32_t frames = 0;
};

// The logical input of one player for the current frame and what the game
// derives from it. Replays record exactly `direction` and `buttons`.
class cKeyState {
 public:
  cKeyState();

  std::uint16_t direction = 0;
  std::uint16_t buttons = 0;
  // The raw direction bits of the last four frames, newest in the low nibble.
  std::uint16_t directionHistory = 0;
  // Numeric-pad code 1..9, 5 = none.
  int padDirection = 5;
  int repeatCountH = 0;
  int repeatCountV = 0;
  int repeatDelay = 18;
  int repeatInterval = 6;
  int buttonLatch = 0;
  // The joystick button bits that produce logical button i.
  std::array<std::uint16_t, kButtonCount> joystickButtonMasks{};

  // Ring 0 the direction word, ring 1 the button word.
  std::array<std::array<cKeyRun, kRunHistoryLength>, 2> runHistory{};
  std::array<int, 2> runPosition{};

  // Newest event first; kEdgeListLength events each.
  std::array<std::vector<cKeyEdge>, kDirectionEdgeLists> directionEdges;
  std::array<std::vector<cKeyEdge>, kButtonEdgeLists> buttonEdges;
};

// The numeric-pad code of a direction word: left wins over right, up over down.
int PadDirectionOf(std::uint16_t direction);
void UpdatePadDirection(cKeyState& state);

// Menu auto-repeat: a held direction fires on its first frame, then at
// repeatDelay and every repeatInterval frames after.
void RepeatDirections(cKeyState& state);
// One action per press of a masked button (mask 0 = all eight buttons).
void LatchButtons(cKeyState& state, std::uint16_t mask);

void UpdateRunHistory(cKeyState& state);
// The word of `ring` as it was n frames ago (0 = now); 0 beyond the history.
std::uint16_t ValueFramesAgo(const cKeyState& state, int ring, int n);
void ResetHistory(cKeyState& state);

void UpdateEdgeLists(cKeyState& state);
void TrimEdgeLists(cKeyState& state);

void ClearDirections(cKeyState& state);
void ClearButtons(cKeyState& state);

}  // namespace vex
