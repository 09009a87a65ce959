/*
 * Shapes one player's direction and button words and keeps the histories derived from them.
 * RepeatDirections and LatchButtons rewrite the words in place, while UpdateRunHistory and
 * UpdateEdgeLists record whatever the words hold when called, so the order of the calls decides
 * whether the histories see raw or filtered input. The pad code follows the direction word only
 * when UpdatePadDirection or ClearDirections runs. Time is counted in calls, so the frame counts
 * hold only with one call per frame.
 */
#include "input/key_state.h"

#include <climits>

namespace vex {

namespace {

constexpr std::uint16_t kHorizontal = kKeyLeft | kKeyRight;
constexpr std::uint16_t kVertical = kKeyUp | kKeyDown;

// The direction word each direction edge list compares against; list 9 is
// "any direction" and lists 10..15 are spare.
constexpr std::array<std::uint16_t, 9> kDirectionEdgeWords = {0,
                                                              kKeyLeft,
                                                              kKeyRight,
                                                              kKeyUp,
                                                              kKeyDown,
                                                              kKeyUp | kKeyLeft,
                                                              kKeyDown | kKeyLeft,
                                                              kKeyUp | kKeyRight,
                                                              kKeyDown | kKeyRight};
constexpr int kAnyDirectionList = 9;

void CountUp(std::int32_t& frames) {
  if (frames < INT32_MAX) ++frames;
}

// Keeps the bits of one axis on the frame they change and on the repeat beats.
std::uint16_t RepeatAxis(std::uint16_t bits, std::uint16_t previous, int& counter, int delay,
                         int interval) {
  // A change on the axis passes at once and restarts the count; a release passes as 0.
  if (bits != previous) {
    counter = 0;
    return bits;
  }
  if (counter < INT_MAX) ++counter;
  // Beats fall on multiples of the interval, counted from the last change: delay 18 and interval 6
  // pass calls 18, 24 and 30 after it. An interval of 0 or less passes each call from the delay
  // on, and testing it first avoids a modulo by zero.
  const bool beat = counter >= delay && (interval <= 0 || counter % interval == 0);
  return beat ? bits : 0;
}

void PushEdge(std::vector<cKeyEdge>& list, bool condition) {
  const std::int32_t pressed = condition ? 1 : 0;
  // The constructor's blank entries have pressed 0, so a key first seen up extends the front one
  // instead of adding an event.
  if (!list.empty() && list.front().pressed == pressed) {
    CountUp(list.front().frames);
    return;
  }
  list.insert(list.begin(), cKeyEdge{pressed, 1});
  if (list.size() > static_cast<std::size_t>(kEdgeListLength)) list.pop_back();
}

}  // namespace

cKeyState::cKeyState() {
  for (int i = 0; i < kButtonCount; ++i)
    joystickButtonMasks[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1u << i);
  TrimEdgeLists(*this);
}

int PadDirectionOf(std::uint16_t direction) {
  // Columns differ by 1 and rows by 3: up with left gives 5 - 1 - 3 = 1.
  int pad = 5;
  if (direction & kKeyLeft)
    pad -= 1;
  else if (direction & kKeyRight)
    pad += 1;
  if (direction & kKeyUp)
    pad -= 3;
  else if (direction & kKeyDown)
    pad += 3;
  return pad;
}

void UpdatePadDirection(cKeyState& state) {
  state.padDirection = PadDirectionOf(state.direction);
}

void RepeatDirections(cKeyState& state) {
  // Read before the shift moves this nibble up. The history takes the raw word: if it took the
  // filtered one, a muted frame would look like a release and the next held frame like a new
  // press.
  const std::uint16_t previous = state.directionHistory & 0x0F;
  state.directionHistory =
      static_cast<std::uint16_t>(state.direction | (state.directionHistory << 4));
  // Each axis has its own counter, so tapping up while right is held does not disturb the beat of
  // right.
  const std::uint16_t h = RepeatAxis(state.direction & kHorizontal, previous & kHorizontal,
                                     state.repeatCountH, state.repeatDelay, state.repeatInterval);
  const std::uint16_t v = RepeatAxis(state.direction & kVertical, previous & kVertical,
                                     state.repeatCountV, state.repeatDelay, state.repeatInterval);
  state.direction =
      static_cast<std::uint16_t>((state.direction & ~(kHorizontal | kVertical)) | h | v);
}

// The latch covers the mask as a whole: a second masked button pressed while the first is held is
// swallowed too, until a call finds all of them up. The word must be polled afresh before each
// call, since the bits cleared here would read as a release.
void LatchButtons(cKeyState& state, std::uint16_t mask) {
  if (mask == 0) mask = kAllButtons;
  if ((state.buttons & mask) == 0) {
    state.buttonLatch = 0;
  } else if (state.buttonLatch == 0) {
    state.buttonLatch = 1;
  } else {
    state.buttons = static_cast<std::uint16_t>(state.buttons & ~mask);
  }
}

void UpdateRunHistory(cKeyState& state) {
  const std::uint16_t words[2] = {state.direction, state.buttons};
  for (int ring = 0; ring < 2; ++ring) {
    auto& runs = state.runHistory[static_cast<std::size_t>(ring)];
    int& pos = state.runPosition[static_cast<std::size_t>(ring)];
    cKeyRun& current = runs[static_cast<std::size_t>(pos)];
    if (current.value == words[ring]) {
      CountUp(current.frames);
      continue;
    }
    // The slot after the newest run is the oldest, so a full ring loses its oldest run here.
    pos = (pos + 1) % kRunHistoryLength;
    runs[static_cast<std::size_t>(pos)] = cKeyRun{words[ring], 1};
  }
}

std::uint16_t ValueFramesAgo(const cKeyState& state, int ring, int n) {
  if (ring < 0 || ring > 1 || n < 0) return 0;
  const auto& runs = state.runHistory[static_cast<std::size_t>(ring)];
  int pos = state.runPosition[static_cast<std::size_t>(ring)];
  std::int64_t left = n;
  for (int i = 0; i < kRunHistoryLength; ++i) {
    const cKeyRun& run = runs[static_cast<std::size_t>(pos)];
    // With 4 held for the newest 3 frames and 1 for the 5 before, n = 4 skips the first run,
    // leaves 1, and returns 1.
    if (left < run.frames) return run.value;
    left -= run.frames;
    pos = (pos + kRunHistoryLength - 1) % kRunHistoryLength;
  }
  return 0;
}

void ResetHistory(cKeyState& state) {
  state.runHistory = {};
  state.runPosition = {};
}

void UpdateEdgeLists(cKeyState& state) {
  // The whole word must match: up with left (5) counts as pressed in list 5 but as released in
  // lists 1 and 3.
  for (std::size_t i = 0; i < kDirectionEdgeWords.size(); ++i)
    PushEdge(state.directionEdges[i], state.direction == kDirectionEdgeWords[i]);
  PushEdge(state.directionEdges[kAnyDirectionList], state.direction != 0);
  PushEdge(state.buttonEdges[0], state.buttons == 0);
  for (int b = 1; b < kButtonEdgeLists; ++b)
    PushEdge(state.buttonEdges[static_cast<std::size_t>(b)],
             (state.buttons & (1u << (b - 1))) != 0);
}

void TrimEdgeLists(cKeyState& state) {
  for (auto& list : state.directionEdges)
    list.resize(kEdgeListLength);
  for (auto& list : state.buttonEdges)
    list.resize(kEdgeListLength);
}

// The raw history and repeat counters stay, so a direction still held at the next poll is not
// taken for a new press.
void ClearDirections(cKeyState& state) {
  state.direction = 0;
  state.padDirection = 5;
}

void ClearButtons(cKeyState& state) {
  state.buttons = 0;
}

}  // namespace vex
