/*
 * Works out which cell a character shows and moves its animation on frame by frame.
 * cAnimationPlayer keeps no position of its own: it writes through references to the animation,
 * step and counter, so Advance changes the character itself while ShownCell and AnimationCellAfter
 * work on locals. Settle resolves control values after a restart and around each tick, which lets
 * Current simply read the step. Flow animations are replayed from their start whenever their cell
 * is asked for; AdvanceAnimations moves only the characters' own animations and gauges.
 */
#include "stage/chara_animation.h"

#include <algorithm>

#include "data/databases.h"
#include "stage/chara_list.h"

namespace vex {

namespace {

// Control steps followed in one go: a chain of animations that never reaches
// a cell stops here instead of spinning.
constexpr int kMaxControlSteps = 64;
// Frames an overlay's cell is worked out over from its start; far beyond any
// overlay's length.
constexpr std::int64_t kMaxReplayFrames = std::int64_t{1} << 16;

}  // namespace

const cAnime* cAnimationPlayer::Playing() const {
  if (animation < 0 || static_cast<std::size_t>(animation) >= animations.size()) return nullptr;
  return &animations[static_cast<std::size_t>(animation)];
}

void cAnimationPlayer::Settle() {
  for (int guard = 0; guard < kMaxControlSteps; ++guard) {
    const cAnime* anime = Playing();
    if (!anime || anime->steps.empty()) return;
    const auto count = static_cast<std::int32_t>(anime->steps.size());
    // Running past the end holds the last step.
    step = std::clamp(step, 0, count - 1);
    const cAnimeStep& s = anime->steps[static_cast<std::size_t>(step)];
    if (s.value >= 0) return;
    if (s.value == kAnimeHold) {
      if (step == 0) return;
      // With steps 5, 6, hold, the player goes back from step 2 to step 1 and shows 6 again; if
      // the step before is a control value too, the loop follows that one.
      --step;
      if (anime->steps[static_cast<std::size_t>(step)].value >= 0) return;
    } else if (s.value == kAnimeLoop) {
      // A loop value on the first step would only lead back to itself, so it ends here with no
      // cell.
      if (step == 0) return;
      step = 0;
    } else if (s.value == kAnimeChain) {
      animation = s.duration;
      step = 0;
      counter = 0;
    } else {
      return;
    }
  }
}

bool cAnimationPlayer::SetAnimation(std::int32_t index, bool force) {
  // A chain rewrites the animation number: once 3 has led on to 7, asking for 7 is refused, while
  // asking for 3 can start it over.
  if (index == animation) return false;
  return RestartAnimation(index, force);
}

bool cAnimationPlayer::RestartAnimation(std::int32_t index, bool force) {
  if (!force) {
    const cAnime* anime = Playing();
    if (anime && step >= 0 && static_cast<std::size_t>(step) < anime->steps.size() &&
        anime->steps[static_cast<std::size_t>(step)].noInterrupt != 0)
      return false;
  }
  animation = index;
  step = 0;
  counter = 0;
  Settle();
  return true;
}

std::int32_t cAnimationPlayer::Tick() {
  Settle();
  const cAnime* anime = Playing();
  if (!anime || anime->steps.empty()) return kAnimeNoCell;
  ++counter;
  // A step of duration 3 survives two ticks and gives way on the third; a duration of 0 or less
  // still takes one tick.
  if (counter >= anime->steps[static_cast<std::size_t>(step)].duration) {
    counter = 0;
    ++step;
    if (static_cast<std::size_t>(step) >= anime->steps.size()) --step;
    Settle();
  }
  return Current();
}

std::int32_t cAnimationPlayer::Current() const {
  const cAnime* anime = Playing();
  if (!anime || anime->steps.empty()) return kAnimeNoCell;
  const auto at = static_cast<std::size_t>(
      std::clamp<std::int32_t>(step, 0, static_cast<std::int32_t>(anime->steps.size()) - 1));
  const std::int32_t value = anime->steps[at].value;
  return value >= 0 ? value : kAnimeNoCell;
}

std::int32_t AnimationCellAfter(std::span<const cAnime> table, std::int32_t index,
                                std::int64_t frames) {
  std::int32_t animation = -1, step = 0, counter = 0;
  cAnimationPlayer player(table, animation, step, counter);
  player.RestartAnimation(index, true);
  const std::int64_t ticks = std::min(frames, kMaxReplayFrames);
  for (std::int64_t t = 0; t < ticks; ++t)
    player.Tick();
  return player.Current();
}

std::span<const cAnime> AnimationsOf(const cChara& c, const cDatabases& databases) {
  const std::int32_t set = c.type.animeSet;
  if (set < 0 || static_cast<std::size_t>(set) >= databases.animeSets.size()) return {};
  return databases.animeSets[static_cast<std::size_t>(set)].slots;
}

std::int32_t ShownCell(const cChara& c, const cDatabases& databases, std::int32_t subSteps) {
  const cFlowAnimation* chosen = nullptr;
  // The unpaused overlay with the least time left wins, the earlier in the list on a tie: with 12
  // and 5 sub-steps remaining, the one with 5 is chosen.
  for (const cFlowAnimation& a : c.flowAnimations)
    if (!a.paused && (!chosen || a.remaining < chosen->remaining)) chosen = &a;
  if (chosen) {
    // Offset 4 plus 10 elapsed sub-steps at 4 per frame give 14 / 4 = 3 whole frames; the max
    // keeps a count of zero from dividing.
    const std::int64_t frames =
        (std::int64_t{chosen->offset} + chosen->elapsed) / std::max(subSteps, 1);
    const std::int32_t cell = AnimationCellAfter(databases.animes, chosen->animation, frames);
    if (cell >= 0) return cell;
  }
  std::int32_t animation = c.animation, step = c.animationStep, counter = c.animationTick;
  return cAnimationPlayer(AnimationsOf(c, databases), animation, step, counter).Current();
}

namespace {

void Advance(cChara& c, const cDatabases& databases) {
  cAnimationPlayer(AnimationsOf(c, databases), c.animation, c.animationStep, c.animationTick)
      .Tick();
}

}  // namespace

void AdvanceAnimations(cHero& hero, cCharaList& charas, const cDatabases& databases) {
  // The HP gauges over the characters show for their time, counted in frames.
  if (hero.hpGaugeFrames > 0) --hero.hpGaugeFrames;
  // Gauges count down for dead and off-screen characters too, unlike the animations below.
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node))
    if (!charas.Removed(node) && charas.At(node).hpGaugeFrames > 0) --charas.At(node).hpGaugeFrames;
  if (hero.Alive()) Advance(hero, databases);
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node)) {
    if (charas.Removed(node)) continue;
    cNpc& c = charas.At(node);
    if (c.Alive() && (c.onScreen != 0 || c.processed != 0)) Advance(c, databases);
  }
}

}  // namespace vex
