/*
 * Turns lists of tones into samples and packs samples as the bytes of a WAV file. Render sums the
 * tones into one float buffer, taking each value from WaveAt, and WavFile clamps and rounds such a
 * buffer to 16 bits through the Put helpers, which write the low byte first. Nothing is kept
 * between calls and the noise generator starts from a fixed number, so equal input gives equal
 * output.
 */
#include "demogen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vex::demo {

namespace {

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
  b.insert(b.end(), tag, tag + 4);
}

// Noise keeps one random level until phase passes a whole number. lastPhase starts at -1 in
// Render, so the first sample of a tone already draws a level.
double WaveAt(Wave wave, double phase, std::uint32_t& noise, double& held, double& lastPhase) {
  const double frac = phase - std::floor(phase);
  switch (wave) {
    case Wave::Square:
      return frac < 0.5 ? 1 : -1;
    case Wave::Pulse:
      return frac < 0.25 ? 1 : -1;
    case Wave::Triangle:
      return frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac;
    case Wave::Sine:
      return std::sin(2 * std::numbers::pi * frac);
    case Wave::Noise:
      if (std::floor(phase) != std::floor(lastPhase)) {
        noise = noise * 1103515245u + 12345u;
        held = static_cast<double>((noise >> 16) & 0x7FFF) / 16383.5 - 1;
      }
      lastPhase = phase;
      return held;
  }
  return 0;
}

}  // namespace

std::vector<float> Render(const std::vector<cTone>& tones, int rate) {
  double end = 0;
  for (const cTone& t : tones)
    end = std::max(end, t.start + t.length);
  std::vector<float> out(static_cast<std::size_t>(end * rate) + 1, 0.0f);
  std::uint32_t noise = 0x5EED;
  for (const cTone& t : tones) {
    const auto first = static_cast<std::size_t>(t.start * rate);
    const auto count = static_cast<std::size_t>(t.length * rate);
    double phase = 0, held = 0, lastPhase = -1;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const double time = static_cast<double>(i) / rate;
      const double f = t.from + (t.to - t.from) * time / t.length;
      // The smallest of three ramps wins, so attack and release may overlap in a short tone. The
      // 1e-6 floor avoids a division by zero.
      const double env = std::min(
          {1.0, time / std::max(t.attack, 1e-6), (t.length - time) / std::max(t.release, 1e-6)});
      out[first + i] +=
          static_cast<float>(t.volume * env * WaveAt(t.wave, phase, noise, held, lastPhase));
      // Adding up the phase keeps the wave continuous while f slides.
      phase += f / rate;
    }
  }
  return out;
}

std::vector<std::uint8_t> WavFile(const std::vector<float>& samples, int rate) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> b;
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header gives 36.
  Put32(b, 36 + dataSize);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<std::uint32_t>(rate));
  Put32(b, static_cast<std::uint32_t>(rate * 2));
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataSize);
  for (const float s : samples) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    // Negative samples keep their two's complement bits: -1.0 becomes -32767, stored as 0x8001.
    Put16(b, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF);
  }
  return b;
}

double KeyFrequency(int key) {
  return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

}  // namespace vex::demo
