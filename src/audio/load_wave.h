#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace vex {

// Why a WAV file is refused; each refusal has its own report (WaveRefusalText).
enum class WaveRefusal {
  None,
  NotWave,         // no RIFF chunk of form "WAVE"
  BadFormatChunk,  // "fmt " missing, cut short, or longer than the PCM forms
  NotPcm,          // a format tag other than 1
  NoData,          // no "data" chunk after "fmt ", or an empty or cut one
  DeviceRefuses,   // PCM the mixer does not take: bits, channels or rate
};

struct cWaveFormat {
  int formatTag = 0;
  int channels = 0;
  int samplesPerSecond = 0;
  int bitsPerSample = 0;
};

// Where the samples of an accepted file lie in its bytes.
struct cWaveData {
  cWaveFormat format;
  std::size_t dataOffset = 0;
  std::size_t dataSize = 0;  // whole sample frames only
};

// The sample rates the mixer accepts.
inline constexpr int kMinWaveRate = 100;
inline constexpr int kMaxWaveRate = 200000;

// Reads a WAV file held in memory: a RIFF "WAVE" form, its "fmt " chunk (16
// or 18 bytes, PCM) and the "data" chunk after it. Every chunk must lie inside
// the file; the RIFF form's own size is trusted only as far as the file goes.
WaveRefusal LoadWave(std::span<const std::uint8_t> file, cWaveData& out);

// The report of a refusal, with %s for the file name; nullptr when the
// refusal has no report of its own.
const char* WaveRefusalText(WaveRefusal refusal);

}  // namespace vex
