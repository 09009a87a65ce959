#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace vex {

// System sounds the simulation asks for in a frame, played by the scene after
// it. Fixed room: a frame that asks for more drops the rest (a sound already
// playing restarts anyway).
class cSoundRequests {
 public:
  void Add(int place) {
    if (count < places.size()) places[count++] = place;
  }
  std::span<const int> Pending() const { return {places.data(), count}; }
  void Clear() { count = 0; }

 private:
  std::array<int, 16> places{};
  std::size_t count = 0;
};

inline constexpr int kSoundHeroDeath = 8;
inline constexpr int kSoundCharaDeath = 9;

// The running values of the stage that characters' deaths and flows read
// and change.
struct cStageTally {
  std::int32_t stageScore = 0;  // 0..999999
  // 0 none, 1 the stage is to end, 2 the hero is to die.
  std::int32_t stageEndRequest = 0;
  // Once a flow made another character die or vanish, every sub-step checks
  // the HP of every character.
  bool hpCheckEnabled = false;
  cSoundRequests sounds;
};

}  // namespace vex
