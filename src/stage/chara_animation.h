#pragma once
// Which picture cell a character shows: the player of its animation set, the
// animations its flows run over it, and their advance once per play frame.
#include <cstdint>
#include <span>

namespace vex {

class cAnime;
class cChara;
class cCharaList;
class cDatabases;
class cHero;

// Step values that steer the player instead of naming a cell.
inline constexpr std::int32_t kAnimeHold = -1;    // stay on the step before
inline constexpr std::int32_t kAnimeLoop = -2;    // back to the first step
inline constexpr std::int32_t kAnimeChain = -3;   // on to the animation in the step's duration
inline constexpr std::int32_t kAnimeNoCell = -1;  // no step to show

// Plays one animation of a set on the position it is given (the animation,
// its step and the frames spent on that step), which its owner keeps.
class cAnimationPlayer {
 public:
  cAnimationPlayer(std::span<const cAnime> animations, std::int32_t& animation, std::int32_t& step,
                   std::int32_t& counter)
      : animations(animations), animation(animation), step(step), counter(counter) {}

  // Switches to `index` at its first step; refused when it plays already or,
  // without `force`, while the current step may not be interrupted.
  bool SetAnimation(std::int32_t index, bool force);
  // The same, but an animation already playing starts over.
  bool RestartAnimation(std::int32_t index, bool force);
  // One frame on; returns the cell then shown.
  std::int32_t Tick();
  // The cell shown; kAnimeNoCell when the animation has no cell to show.
  std::int32_t Current() const;

 private:
  std::span<const cAnime> animations;
  std::int32_t& animation;
  std::int32_t& step;
  std::int32_t& counter;

  const cAnime* Playing() const;
  // Follows the control values from the current step to a cell step.
  void Settle();
};

// The cell animation `index` of `table` shows `frames` frames after it started.
std::int32_t AnimationCellAfter(std::span<const cAnime> table, std::int32_t index,
                                std::int64_t frames);

// The animations of a character's set (none when the set is unknown).
std::span<const cAnime> AnimationsOf(const cChara& c, const cDatabases& databases);

// The cell the character shows now: a running animation of its flows over
// its own player; `subSteps` converts the flows' sub-steps into frames.
std::int32_t ShownCell(const cChara& c, const cDatabases& databases, std::int32_t subSteps);

// Once per play frame: the characters that are on the screen or processed
// move their animation on; the dead stop where they are. The HP gauges
// shown over characters count their frames down.
void AdvanceAnimations(cHero& hero, cCharaList& charas, const cDatabases& databases);

}  // namespace vex
