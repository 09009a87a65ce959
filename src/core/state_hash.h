#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace vex {

// A 64-bit hash of a sequence of values, the same on every machine: the
// fingerprint of a frame of play (replay checks) or of a picture. Values are
// fed as integers, doubles by their bit pattern, so -0.0 and 0.0 differ and a
// NaN is hashed as the bits it has.
class cStateHasher {
 public:
  void Add(std::uint64_t value) {
    // Multiply-xorshift mixing per word: order matters, equal words at
    // different places give different results.
    state = (state ^ Mix(value + ++count)) * 0x9E3779B97F4A7C15ull;
  }
  void AddInt(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
  void AddBool(bool value) { Add(value ? 1u : 0u); }
  void AddDouble(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
  void AddBytes(std::span<const std::uint8_t> bytes) {
    Add(bytes.size());
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      Add(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    Add(tail);
  }
  std::uint64_t Value() const { return Mix(state ^ count); }

 private:
  static std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  std::uint64_t state = 0x6A09E667F3BCC908ull;
  std::uint64_t count = 0;
};

}  // namespace vex
