#pragma once
#include <cstdint>

#include "core/random.h"
#include "input/replay_keys.h"

namespace vex {

inline constexpr int kReplayCurrent = 0;
inline constexpr int kReplayPrevious = 1;
// System sounds of the save request.
inline constexpr int kSoundReplaySaved = 1;
inline constexpr int kSoundNothingToSave = 3;
inline constexpr int kSaveReplayCooldown = 60;

// One recorded attempt: its keys and the game progress as the attempt began.
template <class Progress>
struct cReplayAttempt {
  cReplayKeys keys;
  Progress progress{};
};

// What RequestSaveReplay asks of its caller: `result` 1 when a save was
// requested (the scene does nothing else this frame) and the system sound to
// play (0 none).
struct cSaveReplayRequest {
  int result = 0;
  int sound = 0;
};

// The replays kept in memory while recordReplays is on: the current attempt,
// the previous one, and the playback cursor. `Progress` is the game progress
// record whose snapshot goes with each attempt.
template <class Progress>
class cReplayRecorder {
 public:
  // A stage (re)starts: in playback the loaded replay's seed is used and the
  // cursor rewinds; otherwise the clock gives the seed and, when recording, the
  // current attempt becomes the previous one and a fresh one begins with the
  // live progress. Seeds the generator and returns the seed.
  std::uint32_t BeginAttempt(std::uint32_t clockMs, bool recordReplays,
                             const Progress& liveProgress, cRandom& random) {
    std::uint32_t seed = 0;
    if (playback) {
      seed = static_cast<std::uint32_t>(current.keys.seed);
      cursor = cReplayCursor{};
    } else {
      seed = clockMs;
      if (recordReplays) {
        previous.progress = current.progress;
        current.progress = liveProgress;
        previous.keys = current.keys;
        current.keys.Clear();
        current.keys.seed = static_cast<std::int32_t>(seed);
      }
    }
    random.Seed(seed);
    return seed;
  }

  // The F1 (current) / F2 (previous) check at the top of the stage screens.
  // An empty selection buzzes at most once per kSaveReplayCooldown calls.
  cSaveReplayRequest RequestSaveReplay(bool f1Held, bool f2Held, bool recordReplays) {
    if (playback || !recordReplays) return {};
    if (saveCooldown > 0) --saveCooldown;
    int which = -1;
    if (f1Held)
      which = kReplayCurrent;
    else if (f2Held)
      which = kReplayPrevious;
    else
      return {};
    if (Attempt(which).keys.Empty()) {
      if (saveCooldown != 0) return {};
      saveCooldown = kSaveReplayCooldown;
      return {0, kSoundNothingToSave};
    }
    pendingSave = which;
    return {1, kSoundReplaySaved};
  }

  // The attempt the last request asked to save (kReplayCurrent or
  // kReplayPrevious), or -1; taking it clears it.
  int TakePendingSave() {
    const int which = pendingSave;
    pendingSave = -1;
    return which;
  }

  const cReplayAttempt<Progress>& Attempt(int which) const {
    return which == kReplayPrevious ? previous : current;
  }

  cReplayAttempt<Progress> current;
  cReplayAttempt<Progress> previous;
  cReplayCursor cursor;
  bool playback = false;
  int saveCooldown = 0;
  int pendingSave = -1;
};

}  // namespace vex
