/*
 * Steps a pair of integer values from start to end, one frame per Advance. Start clears the old
 * state before loading a run, Value and Value2 read the current frame, and Advance turns round,
 * repeats or stops at the end of a pass. An entry of 0 means idle.
 */
#include "graphics/effect_progress.h"

#include <algorithm>
#include <utility>

namespace vex {

std::int32_t EffectFrames(std::int32_t tenths) {
  const std::int64_t f = std::int64_t{tenths} * 6;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(f, 1, 1 << 30));
}

void cEffectProgress::Start(std::int32_t entryNo, std::int32_t kindNo, std::int32_t time,
                            std::int32_t start, std::int32_t end, std::int32_t playMode, bool again,
                            std::int32_t start2, std::int32_t end2) {
  *this = cEffectProgress{};
  if (entryNo == 0) return;
  entry = entryNo;
  kind = kindNo;
  from = start;
  to = end;
  from2 = start2;
  to2 = end2;
  if (playMode == kEffectReverse) {
    std::swap(from, to);
    std::swap(from2, to2);
  }
  mode = playMode;
  repeat = again;
  frames = EffectFrames(time);
}

std::int32_t cEffectProgress::Interpolate(std::int32_t a, std::int32_t b, std::int32_t at) const {
  if (backward) std::swap(a, b);
  // The product is taken in 64 bits and the division truncates: 0 to 10 over 4 frames gives 0, 2,
  // 5, 7, 10.
  return static_cast<std::int32_t>(a + (std::int64_t{b} - a) * at / frames);
}

std::int32_t cEffectProgress::LastFrame() const {
  return from == to && from2 == to2 ? frames - 1 : frames;
}

bool cEffectProgress::Advance() {
  if (!Running()) return false;
  ++elapsed;
  if (++k <= LastFrame()) return true;
  k = 0;
  // The way back begins at k 0 with the ends swapped, so a moving value shows its end on two
  // frames running.
  if (mode == kEffectBackAndForth && !backward) {
    backward = true;
    return true;
  }
  if (repeat) {
    backward = false;
    return true;
  }
  Stop();
  return false;
}

void cEffectProgress::AddToHash(cStateHasher& hash) const {
  for (std::int32_t v : {entry, kind, from, to, from2, to2, frames, k, elapsed, mode})
    hash.AddInt(v);
  hash.AddBool(repeat);
  hash.AddBool(backward);
}

}  // namespace vex
