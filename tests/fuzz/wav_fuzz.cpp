// Any bytes given to the WAV check: no crash, no read outside the file, and
// an accepted file's samples are whole frames of a format the mixer takes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "audio/load_wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vex::cWaveData wave;
  if (vex::LoadWave(std::span<const std::uint8_t>(data, size), wave) != vex::WaveRefusal::None)
    return 0;
  const vex::cWaveFormat& f = wave.format;
  if (f.formatTag != 1 || (f.bitsPerSample != 8 && f.bitsPerSample != 16) || f.channels < 1 ||
      f.channels > 2 || f.samplesPerSecond < vex::kMinWaveRate ||
      f.samplesPerSecond > vex::kMaxWaveRate)
    std::abort();
  const std::size_t frame = static_cast<std::size_t>(f.channels * f.bitsPerSample / 8);
  if (wave.dataSize == 0 || wave.dataSize % frame != 0 || wave.dataOffset > size ||
      wave.dataSize > size - wave.dataOffset)
    std::abort();
  // Touch every accepted byte, so a sanitizer sees any overrun.
  unsigned sum = 0;
  for (std::size_t i = 0; i < wave.dataSize; ++i)
    sum += data[wave.dataOffset + i];
  return static_cast<int>(sum & 0);
}
