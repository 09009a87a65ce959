#pragma once
// The running value of a character or screen effect: it moves from its
// start to its end over the effect's time, counted in whole frames so that
// every machine draws the same values.
#include <array>
#include <cstdint>

#include "core/state_hash.h"

namespace vex {

// How an effect plays: forward, start and end exchanged, or there and back.
enum EffectPlayMode : std::int32_t {
  kEffectNormal = 0,
  kEffectReverse = 1,
  kEffectBackAndForth = 2
};

class cEffectProgress {
 public:
  // `time` in tenths of a second; the values are pairs (the second of a pair
  // is used by effects that move a point).
  void Start(std::int32_t entry, std::int32_t kind, std::int32_t time, std::int32_t start,
             std::int32_t end, std::int32_t mode, bool repeat, std::int32_t start2 = 0,
             std::int32_t end2 = 0);
  void Stop() { *this = cEffectProgress{}; }
  bool Running() const { return entry != 0; }

  // The value of this frame: start + (end - start) * k / D.
  std::int32_t Value() const { return Interpolate(from, to, k); }
  std::int32_t Value2() const { return Interpolate(from2, to2, k); }
  // One frame has been drawn; false when the effect ended with it.
  bool Advance();

  std::int32_t Entry() const { return entry; }
  std::int32_t Kind() const { return kind; }
  // Frames of one pass: the effect's time in frames (at least 1).
  std::int32_t Frames() const { return frames; }
  std::int32_t Frame() const { return k; }
  // Frames since the effect started (wave phase, blinking, shaking).
  std::int32_t Elapsed() const { return elapsed; }

  void AddToHash(cStateHasher& hash) const;

 private:
  std::int32_t Interpolate(std::int32_t a, std::int32_t b, std::int32_t at) const;
  // Last frame index of a pass: a value that moves shows its end value too.
  std::int32_t LastFrame() const;

  std::int32_t entry = 0;
  std::int32_t kind = 0;
  std::int32_t from = 0, to = 0, from2 = 0, to2 = 0;
  std::int32_t frames = 1;
  std::int32_t k = 0;
  std::int32_t elapsed = 0;
  std::int32_t mode = kEffectNormal;
  bool repeat = false;
  bool backward = false;  // the second half of a back-and-forth pass
};

// Frames of a time in tenths of a second (60 frames a second), at least 1.
std::int32_t EffectFrames(std::int32_t tenths);

}  // namespace vex
