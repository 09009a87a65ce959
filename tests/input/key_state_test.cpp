#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "input/key_state.h"

namespace vex {
namespace {

// Runs RepeatDirections over a sequence of held words and returns the words it let through.
std::vector<std::uint16_t> Repeat(const std::vector<std::uint16_t>& held) {
  cKeyState state;
  std::vector<std::uint16_t> out;
  for (std::uint16_t word : held) {
    state.direction = word;
    RepeatDirections(state);
    out.push_back(state.direction);
  }
  return out;
}

std::vector<int> FiringFrames(const std::vector<std::uint16_t>& out, std::uint16_t bit) {
  std::vector<int> frames;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] & bit) frames.push_back(static_cast<int>(i));
  return frames;
}

TEST(KeyState, HeldDirectionRepeatsAfter18ThenEvery6) {
  const auto out = Repeat(std::vector<std::uint16_t>(40, kKeyDown));
  EXPECT_EQ(FiringFrames(out, kKeyDown), (std::vector<int>{0, 18, 24, 30, 36}));
}

TEST(KeyState, EachAxisRepeatsOnItsOwnCounter) {
  // Right held throughout; down joins at frame 10; up is added at frame 30,
  // which changes the vertical bits and restarts only the vertical counter.
  std::vector<std::uint16_t> held;
  for (int f = 0; f < 60; ++f) {
    std::uint16_t w = kKeyRight;
    if (f >= 10) w |= kKeyDown;
    if (f >= 30) w |= kKeyUp;
    held.push_back(w);
  }
  const auto out = Repeat(held);
  EXPECT_EQ(FiringFrames(out, kKeyRight), (std::vector<int>{0, 18, 24, 30, 36, 42, 48, 54}));
  EXPECT_EQ(FiringFrames(out, kKeyDown), (std::vector<int>{10, 28, 30, 48, 54}));
  EXPECT_EQ(FiringFrames(out, kKeyUp), (std::vector<int>{30, 48, 54}));
}

TEST(KeyState, ReleaseAndPressFiresAtOnce) {
  const auto out = Repeat({kKeyLeft, kKeyLeft, 0, kKeyLeft, kKeyLeft});
  EXPECT_EQ(out, (std::vector<std::uint16_t>{kKeyLeft, 0, 0, kKeyLeft, 0}));
}

TEST(KeyState, LatchLetsOnePressThroughAndOutlivesTheMenu) {
  struct Step {
    std::uint16_t held, mask, expected;
  } steps[] = {
      {1, 3, 1},                     // decide pressed: acts
      {1, 3, 0},                     // still held: latched
      {1 | 4, 3, 4},                 // an unmasked button passes while latched
      {1 | 2, 3, 0},                 // cancel pressed while decide is held: swallowed
      {0, 3, 0},                     // all released: latch off
      {2, 3, 2},                     // cancel pressed again: acts
      {2, 15, 0},                    // a new menu with another mask still sees the held latch
      {0, 0, 0},     {128, 0, 128},  // mask 0 means all eight buttons
      {128, 0, 0},
  };
  cKeyState state;
  for (const Step& s : steps) {
    state.buttons = s.held;
    LatchButtons(state, s.mask);
    EXPECT_EQ(state.buttons, s.expected) << "held " << s.held << " mask " << s.mask;
  }
}

TEST(KeyState, PadDirectionPrefersLeftAndUp) {
  struct Case {
    std::uint16_t word;
    int pad;
  } cases[] = {{0, 5},
               {kKeyLeft, 4},
               {kKeyRight, 6},
               {kKeyUp, 2},
               {kKeyDown, 8},
               {kKeyUp | kKeyLeft, 1},
               {kKeyUp | kKeyRight, 3},
               {kKeyDown | kKeyLeft, 7},
               {kKeyDown | kKeyRight, 9},
               {kKeyLeft | kKeyRight, 4},
               {kKeyUp | kKeyDown, 2},
               {15, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(PadDirectionOf(c.word), c.pad) << c.word;
}

TEST(KeyState, ValueFramesAgoMatchesThePastWithin32Runs) {
  cKeyState state;
  std::vector<std::uint16_t> past;  // every frame's direction word, oldest first
  std::vector<int> runStarts;       // frame index where each run began
  for (int f = 0; f < 400; ++f) {
    const auto word = static_cast<std::uint16_t>((f / (1 + f % 7)) % 5);
    if (past.empty() || past.back() != word) runStarts.push_back(f);
    past.push_back(word);
    state.direction = word;
    state.buttons = static_cast<std::uint16_t>(f < 200 ? 1 : 0);
    UpdateRunHistory(state);
  }
  ASSERT_GT(runStarts.size(), 40u);
  const int now = static_cast<int>(past.size()) - 1;
  const int oldestKept = runStarts[runStarts.size() - kRunHistoryLength];
  for (int n = 0; n <= now + 5; ++n) {
    const std::uint16_t expected =
        now - n >= oldestKept ? past[static_cast<std::size_t>(now - n)] : 0;
    EXPECT_EQ(ValueFramesAgo(state, kRingDirection, n), expected) << "n=" << n;
  }
  EXPECT_EQ(ValueFramesAgo(state, kRingButtons, 199), 0);
  EXPECT_EQ(ValueFramesAgo(state, kRingButtons, 200), 1);
  EXPECT_EQ(ValueFramesAgo(state, kRingButtons, 399), 1);
  EXPECT_EQ(ValueFramesAgo(state, kRingButtons, 400), 0);
  EXPECT_EQ(ValueFramesAgo(state, 2, 0), 0);
  EXPECT_EQ(ValueFramesAgo(state, kRingDirection, -1), 0);

  ResetHistory(state);
  EXPECT_EQ(ValueFramesAgo(state, kRingDirection, 0), 0);
  state.direction = 3;
  UpdateRunHistory(state);
  EXPECT_EQ(ValueFramesAgo(state, kRingDirection, 0), 3);
  EXPECT_EQ(ValueFramesAgo(state, kRingDirection, 1), 0);
}

TEST(KeyState, RunCountsSaturate) {
  cKeyState state;
  state.runHistory[0][0] = cKeyRun{0, INT32_MAX - 1};
  UpdateRunHistory(state);
  UpdateRunHistory(state);
  EXPECT_EQ(state.runHistory[0][0].frames, INT32_MAX);
  EXPECT_EQ(state.runPosition[0], 0);
}

TEST(KeyState, EdgeListsRecordPressesNewestFirst) {
  cKeyState state;
  const std::uint16_t frames[] = {kKeyLeft, kKeyLeft, kKeyLeft, 0, kKeyUp | kKeyLeft};
  for (std::uint16_t w : frames) {
    state.direction = w;
    state.buttons = w == 0 ? 2 : 0;
    UpdateEdgeLists(state);
  }
  const auto& left = state.directionEdges[1];
  ASSERT_EQ(left.size(), 32u);
  EXPECT_EQ(left[0].pressed, 0);
  EXPECT_EQ(left[0].frames, 2);
  EXPECT_EQ(left[1].pressed, 1);
  EXPECT_EQ(left[1].frames, 3);
  EXPECT_EQ(left[2].pressed, 0);                     // the frames before any press
  EXPECT_EQ(state.directionEdges[5][0].pressed, 1);  // up-left is its own list
  EXPECT_EQ(state.directionEdges[9][0].frames, 1);   // "any direction" came back on
  EXPECT_EQ(state.directionEdges[9][1].pressed, 0);
  EXPECT_EQ(state.buttonEdges[2][1].pressed, 1);  // button 2 during the released frame
  EXPECT_EQ(state.buttonEdges[0][0].pressed, 1);  // no button now
  for (const auto& list : state.directionEdges)
    EXPECT_EQ(list.size(), 32u);

  // A key that keeps changing never grows its list beyond 32 events.
  for (int f = 0; f < 100; ++f) {
    state.buttons = static_cast<std::uint16_t>(f & 1);
    UpdateEdgeLists(state);
  }
  EXPECT_EQ(state.buttonEdges[1].size(), 32u);

  state.buttonEdges[1].resize(40, cKeyEdge{1, 9});
  state.buttonEdges[2].resize(3);
  const cKeyEdge newest = state.buttonEdges[2][0];
  TrimEdgeLists(state);
  EXPECT_EQ(state.buttonEdges[1].size(), 32u);
  EXPECT_EQ(state.buttonEdges[1][31].frames, 1);  // the oldest events were cut
  ASSERT_EQ(state.buttonEdges[2].size(), 32u);
  EXPECT_EQ(state.buttonEdges[2][0].pressed, newest.pressed);
  EXPECT_EQ(state.buttonEdges[2][31].pressed, 0);
  EXPECT_EQ(state.buttonEdges[2][31].frames, 0);
}

}  // namespace
}  // namespace vex
