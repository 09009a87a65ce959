/*
 * Decides whether the player's recent input fits a flow's key conditions. RunAt turns the stored
 * runs into the state of one key at one past frame; MatchKeyCondition combines a step's marked
 * keys there and reports how long they had held. KeySequence walks the steps from the newest back,
 * and that duration tells it where to look for the step before.
 */
#include "flow/key_match.h"

#include <algorithm>
#include <limits>

#include "flow/flow.h"
#include "flow/flow_state.h"

namespace vex {

namespace {

constexpr int kDirectionEntries = 10;

// The state of `key` `framesAgo` frames back, and how long it had held then.
// Beyond the oldest stored run the oldest run answers.
struct cRunAt {
  bool pressed = false;
  std::int32_t duration = 0;
};

// Adds up run lengths from the newest until framesAgo falls inside one. With runs of 3 and then 5
// frames, 4 frames ago lies 1 frame into the second, which had then held for 5 - 1 = 4.
cRunAt RunAt(const cKeyHistory& keys, int key, std::int32_t framesAgo) {
  const int count = keys.RunCount(key);
  std::int64_t start = 0;  // frames ago at which this run ends (its newest frame)
  for (int r = 0; r < count; ++r) {
    const std::int64_t frames = keys.RunFrames(key, r);
    if (framesAgo < start + frames || r == count - 1) {
      const std::int64_t into = std::min<std::int64_t>(framesAgo - start, frames - 1);
      return {keys.RunPressed(key, r),
              static_cast<std::int32_t>(std::max<std::int64_t>(frames - into, 0))};
    }
    start += frames;
  }
  // No history for this key: released with duration 0, which MatchKeyCondition accepts for neither
  // mark.
  return {};
}

// Left and right swap for a character facing left.
int Facing(int key, bool facesLeft) {
  if (!facesLeft) return key;
  switch (key) {
    case 1:
      return 2;
    case 2:
      return 1;
    case 5:
      return 7;
    case 7:
      return 5;
    case 6:
      return 8;
    case 8:
      return 6;
    default:
      return key;
  }
}

}  // namespace

cKeyMatch MatchKeyCondition(const cKeyCondition& c, const cKeyHistory& keys, std::int32_t framesAgo,
                            bool facesLeft) {
  int matching = 0;
  int failing = 0;
  std::int32_t shortest = std::numeric_limits<std::int32_t>::max();
  std::int32_t longest = 0;
  std::int32_t last = 0;
  const int count = std::min<int>(static_cast<int>(c.keys.size()), cKeyCondition::kKeyCount);
  for (int i = 0; i < count; ++i) {
    const std::int8_t mark = c.keys[static_cast<std::size_t>(i)];
    if (mark != cKeyCondition::kPressed && mark != cKeyCondition::kReleased) continue;
    const int key = i < kDirectionEntries && c.relativeToFacing == 1 ? Facing(i, facesLeft) : i;
    const cRunAt run = RunAt(keys, key, framesAgo);
    const std::int32_t b = run.duration;
    // minFrames and maxFrames are both inclusive and bind pressed marks alone; a released key may
    // have been up for any time.
    const bool ok = mark == cKeyCondition::kPressed
                        ? run.pressed && ((c.anyDuration != 0 && b > 0) ||
                                          (c.minFrames <= b && b <= c.maxFrames))
                        : !run.pressed && b > 0;
    if (!ok) {
      ++failing;
      continue;
    }
    ++matching;
    shortest = std::min(shortest, b);
    longest = std::max(longest, b);
    last = b;
  }
  cKeyMatch m;
  switch (c.keyMode) {
    // Keys held for 4 and 9 frames give 4, the time both had held together. With no key marked the
    // step matches with duration 0.
    case 0:
      m.matched = failing == 0;
      m.duration = matching > 0 ? shortest : 0;
      break;
    case 1:
      m.matched = matching >= 1;
      m.duration = longest;
      break;
    case 2:
      m.matched = matching == 1;
      m.duration = last;
      break;
    default:
      m.matched = true;
      break;
  }
  return m;
}

// Unlike in MatchKeyCondition, a key without history counts as released here.
bool KeysHeldNow(const cKeyCondition& c, const cKeyHistory& keys, bool facesLeft) {
  int matching = 0;
  int failing = 0;
  const int count = std::min<int>(static_cast<int>(c.keys.size()), cKeyCondition::kKeyCount);
  for (int i = 0; i < count; ++i) {
    const std::int8_t mark = c.keys[static_cast<std::size_t>(i)];
    if (mark != cKeyCondition::kPressed && mark != cKeyCondition::kReleased) continue;
    const int key = i < kDirectionEntries && c.relativeToFacing == 1 ? Facing(i, facesLeft) : i;
    const bool pressed = RunAt(keys, key, 0).pressed;
    if (pressed == (mark == cKeyCondition::kPressed))
      ++matching;
    else
      ++failing;
  }
  switch (c.keyMode) {
    case 0:
      return failing == 0;
    case 1:
      return matching >= 1;
    case 2:
      return matching == 1;
    default:
      return true;
  }
}

bool KeySequence(const cFlow& flow, const cFlowState& state, const cKeyHistory& keys,
                 bool facesLeft, bool allowOverlap) {
  const auto& steps = flow.keyConditions;
  const int n = static_cast<int>(steps.size());
  std::int32_t position = 0;
  for (int k = n - 1; k >= 0; --k) {
    const cKeyCondition& step = steps[static_cast<std::size_t>(k)];
    cKeyMatch m = MatchKeyCondition(step, keys, position, facesLeft);
    if (k == n - 1) {
      if (!m.matched) return false;
      // Once matched, a repeating flow needs just its newest step to hold; the older ones are not
      // looked at again.
      if (flow.keyRepeat != 0 && state.keyMatched) return true;
    } else if (!m.matched) {
      if (flow.keyLeniency <= 0) return false;
      const std::int32_t start = position;
      // Searches further back, one frame at a time; a match found there counts its duration from
      // that frame.
      for (int t = 1; t <= flow.keyLeniency && !m.matched; ++t) {
        position = start + t;
        m = MatchKeyCondition(step, keys, position, facesLeft);
      }
      if (!m.matched) {
        // One frame toward the present instead.
        position = start - 1;
        if (position < 0) return false;
        m = MatchKeyCondition(step, keys, position, facesLeft);
        if (!m.matched) return false;
        // This frame still belongs to the newer step, so without allowOverlap that step must not
        // match here as well.
        const cKeyCondition& next = steps[static_cast<std::size_t>(k + 1)];
        if (!allowOverlap && MatchKeyCondition(next, keys, position, facesLeft).matched)
          return false;
      }
    }
    if (k == 0) return true;
    // The older step is expected just before this one began: a newest step held for 5 frames moves
    // the search to 5 frames ago. The 64-bit sum is capped so that it cannot overflow.
    position = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{position} + m.duration, INT32_MAX));
  }
  // Reached when the flow has no steps: an empty sequence matches.
  return true;
}

// The lowest-numbered entry wins when several are held.
std::int32_t InputDirection(const cKeyHistory& keys) {
  for (int i = 0; i < kDirectionEntries; ++i)
    if (RunAt(keys, i, 0).pressed) return i;
  return 0;
}

}  // namespace vex
