#pragma once
// Key conditions against the player's input history.
#include <cstdint>

#include "flow/key_condition.h"

namespace vex {

class cFlow;
class cFlowState;

// The player's input history as flows read it: for each of the 19 key entries
// (the ten direction entries, then the nine button entries) the runs of equal
// state, newest first, with their lengths in frames.
class cKeyHistory {
 public:
  virtual int RunCount(int key) const = 0;
  virtual bool RunPressed(int key, int run) const = 0;
  virtual std::int32_t RunFrames(int key, int run) const = 0;

 protected:
  cKeyHistory() = default;
  cKeyHistory(const cKeyHistory&) = default;
  cKeyHistory& operator=(const cKeyHistory&) = default;
  ~cKeyHistory() = default;
};

struct cKeyMatch {
  bool matched = false;
  std::int32_t duration = 0;  // frames the matching keys had held their state
};

// One key condition `framesAgo` frames before the present; `facesLeft`
// exchanges the direction entries of a condition read relative to facing.
cKeyMatch MatchKeyCondition(const cKeyCondition& condition, const cKeyHistory& keys,
                            std::int32_t framesAgo, bool facesLeft);

// The keys of one condition as they are now, marked keys pressed or released
// as marked and combined by the condition's mode; how long they have been so
// does not count (a jump's height by the key).
bool KeysHeldNow(const cKeyCondition& condition, const cKeyHistory& keys, bool facesLeft);

// The flow's key conditions as a sequence ending at the present.
bool KeySequence(const cFlow& flow, const cFlowState& state, const cKeyHistory& keys,
                 bool facesLeft, bool allowOverlap);

// The first direction entry held now; 0 when none.
std::int32_t InputDirection(const cKeyHistory& keys);

}  // namespace vex
