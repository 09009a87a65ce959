#pragma once
#include <cstdint>
#include <vector>

namespace vex::demo {

enum class Wave { Square, Pulse, Triangle, Sine, Noise };

// One voice: a wave whose frequency slides from `from` to `to` over its
// length, with a linear attack and a linear fade at its end. Times in
// seconds, frequencies in Hz (for noise: how often the level changes).
struct cTone {
  Wave wave = Wave::Square;
  double start = 0;
  double length = 0.1;
  double from = 440;
  double to = 440;
  double volume = 0.3;
  double attack = 0.005;
  double release = 0.05;
};

inline constexpr int kSampleRate = 22050;

// Mixes the tones into one mono track of samples in -1..1.
std::vector<float> Render(const std::vector<cTone>& tones, int rate = kSampleRate);

// A 16-bit PCM mono WAV file of the samples.
std::vector<std::uint8_t> WavFile(const std::vector<float>& samples, int rate = kSampleRate);

// Equal-tempered frequency of a MIDI key (69 = A4 = 440 Hz).
double KeyFrequency(int key);

}  // namespace vex::demo
