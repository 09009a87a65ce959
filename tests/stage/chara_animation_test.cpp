// The animation player: which cell each frame shows as steps run out, loop,
// hold, chain and refuse interruption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/database_records.h"
#include "stage/chara_animation.h"

namespace vex {
namespace {

// Scripts short animations as step lists and checks the cell shown frame by frame. Anime turns a
// list into a cAnime, and Cells plays animation 0 of a set from a forced restart, recording one
// cell per tick. The player works on the caller's animation, step and counter variables, so a test
// can read its progress directly.
struct cStep {
  // For a kAnimeChain step, duration holds the index of the animation to go on with, not a time.
  std::int32_t value, duration, noInterrupt = 0;
};

cAnime Anime(std::initializer_list<cStep> steps) {
  cAnime a;
  for (const cStep& s : steps) {
    cAnimeStep step;
    step.value = s.value;
    step.duration = s.duration;
    step.noInterrupt = s.noInterrupt;
    a.steps.push_back(step);
  }
  return a;
}

// The cells shown by `frames` ticks of animation 0 of `set`.
std::vector<std::int32_t> Cells(const std::vector<cAnime>& set, int frames) {
  std::int32_t animation = -1, step = 0, counter = 0;
  cAnimationPlayer player(set, animation, step, counter);
  player.RestartAnimation(0, true);
  std::vector<std::int32_t> cells;
  for (int i = 0; i < frames; ++i)
    cells.push_back(player.Tick());
  return cells;
}

// With steps {5, 2}, {6, 1} and a loop, the first tick brings the counter to 1 and still shows 5,
// the second uses up the duration and shows 6, the third wraps to 5. The lists therefore open with
// one 5 but repeat two.
TEST(AnimationPlayer, StepsRunForTheirDurationsThenLoopHoldOrChain) {
  struct cCase {
    std::string name;
    std::vector<cAnime> set;
    std::vector<std::int32_t> cells;
  } cases[] = {
      {"loop", {Anime({{5, 2}, {6, 1}, {kAnimeLoop, 0}})}, {5, 6, 5, 5, 6, 5, 5}},
      {"hold last", {Anime({{5, 1}, {6, 2}, {kAnimeHold, 0}})}, {6, 6, 6, 6, 6, 6, 6}},
      {"once without an end mark holds the last",
       {Anime({{1, 1}, {2, 1}, {3, 1}})},
       {2, 3, 3, 3, 3, 3, 3}},
      {"chain",
       {Anime({{1, 2}, {kAnimeChain, 1}}), Anime({{8, 1}, {9, 1}, {kAnimeLoop, 0}})},
       {1, 8, 9, 8, 9, 8, 9}},
      {"chain to itself stops", {Anime({{kAnimeChain, 0}})}, {-1, -1, -1, -1, -1, -1, -1}},
      {"no steps", {Anime({})}, {-1, -1, -1, -1, -1, -1, -1}},
      {"zero duration advances every frame",
       {Anime({{4, 0}, {7, 0}, {kAnimeLoop, 0}})},
       {7, 4, 7, 4, 7, 4, 7}},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(Cells(c.set, 7), c.cells) << c.name;
}

TEST(AnimationPlayer, SetAnimationKeepsTheRunningOneAndRespectsNoInterrupt) {
  const std::vector<cAnime> set = {Anime({{1, 3}, {2, 3, 1}, {kAnimeLoop, 0}}),
                                   Anime({{7, 1}, {kAnimeLoop, 0}})};
  // Starting at -1 makes the first request for animation 0 count as a change.
  std::int32_t animation = -1, step = 0, counter = 0;
  cAnimationPlayer player(set, animation, step, counter);
  ASSERT_TRUE(player.SetAnimation(0, false));
  player.Tick();
  player.Tick();
  // Asking for the animation that plays changes nothing; a restart does.
  EXPECT_FALSE(player.SetAnimation(0, false));
  EXPECT_EQ(counter, 2);
  EXPECT_TRUE(player.RestartAnimation(0, false));
  EXPECT_EQ(counter, 0);
  // Three ticks use up the first step's duration of 3 and reach the step marked noInterrupt.
  for (int i = 0; i < 3; ++i)
    player.Tick();
  ASSERT_EQ(player.Current(), 2);
  // The step may not be interrupted unless forced.
  EXPECT_FALSE(player.SetAnimation(1, false));
  EXPECT_EQ(player.Current(), 2);
  EXPECT_TRUE(player.SetAnimation(1, true));
  EXPECT_EQ(player.Current(), 7);
}

TEST(AnimationPlayer, AnUnknownAnimationShowsNoCell) {
  const std::vector<cAnime> set = {Anime({{1, 1}})};
  std::int32_t animation = 0, step = 0, counter = 0;
  cAnimationPlayer player(set, animation, step, counter);
  // Index 9 is past the end of a one-animation set; the -3 below covers the negative side.
  player.SetAnimation(9, true);
  EXPECT_EQ(player.Tick(), kAnimeNoCell);
  EXPECT_EQ(AnimationCellAfter(set, -3, 5), kAnimeNoCell);
}

TEST(AnimationPlayer, CellAfterFramesMatchesTicking) {
  const std::vector<cAnime> set = {Anime({{3, 2}, {4, 3}, {kAnimeLoop, 0}})};
  const std::vector<std::int32_t> ticked = Cells(set, 12);
  EXPECT_EQ(AnimationCellAfter(set, 0, 0), 3);
  // Twelve frames cover the five-frame loop twice and part of a third time. Frame f pairs with
  // entry f - 1, which is why frame 0 is checked separately.
  for (int f = 1; f <= 12; ++f)
    EXPECT_EQ(AnimationCellAfter(set, 0, f), ticked[static_cast<std::size_t>(f - 1)]) << f;
}

}  // namespace
}  // namespace vex
