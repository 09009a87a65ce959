#include "audio/load_wave.h"

#include <cstring>

namespace vex {

namespace {

constexpr std::size_t kChunkHeader = 8;
// PCMWAVEFORMAT and WAVEFORMATEX; anything longer is an extended format.
constexpr std::size_t kShortestFormat = 16;
constexpr std::size_t kLongestFormat = 18;

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

int Le16(const std::uint8_t* p) {
  return p[0] | p[1] << 8;
}

bool IdIs(const std::uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

// A chunk inside [begin, end): its body, which may run past `end` when the
// file is cut.
struct cChunk {
  std::size_t body = 0;
  std::uint64_t size = 0;
};

// Finds the next chunk with `id` from `at`, stepping over others (bodies are
// padded to even lengths). Returns false when none is left whole enough to
// have a header.
bool FindChunk(std::span<const std::uint8_t> file, std::size_t& at, std::size_t end, const char* id,
               cChunk& chunk) {
  while (at <= end && end - at >= kChunkHeader) {
    const std::uint8_t* p = file.data() + at;
    const std::uint64_t size = Le32(p + 4);
    const std::size_t body = at + kChunkHeader;
    if (IdIs(p, id)) {
      chunk = {body, size};
      at = body;
      return true;
    }
    const std::uint64_t next = body + size + (size & 1);
    if (next > end) return false;
    at = static_cast<std::size_t>(next);
  }
  return false;
}

}  // namespace

WaveRefusal LoadWave(std::span<const std::uint8_t> file, cWaveData& out) {
  out = {};
  const std::uint8_t* p = file.data();
  if (file.size() < 12 || !IdIs(p, "RIFF") || !IdIs(p + 8, "WAVE")) return WaveRefusal::NotWave;
  const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(Le32(p + 4));
  const std::size_t end = riffEnd < file.size() ? static_cast<std::size_t>(riffEnd) : file.size();

  std::size_t at = 12;
  cChunk fmt;
  if (!FindChunk(file, at, end, "fmt ", fmt)) return WaveRefusal::BadFormatChunk;
  if (fmt.size < kShortestFormat || fmt.size > kLongestFormat || fmt.body + fmt.size > end)
    return WaveRefusal::BadFormatChunk;
  const std::uint8_t* f = p + fmt.body;
  cWaveFormat& format = out.format;
  format.formatTag = Le16(f);
  format.channels = Le16(f + 2);
  format.samplesPerSecond = static_cast<int>(Le32(f + 4) & 0x7FFFFFFF);
  format.bitsPerSample = Le16(f + 14);
  if (format.formatTag != 1) return WaveRefusal::NotPcm;

  // The data chunk is looked for after the format chunk, not before it.
  at = fmt.body + static_cast<std::size_t>(fmt.size + (fmt.size & 1));
  if (at > end) at = end;
  cChunk data;
  if (!FindChunk(file, at, end, "data", data) || data.size == 0 || data.body + data.size > end)
    return WaveRefusal::NoData;

  if ((format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.channels < 1 ||
      format.channels > 2 || format.samplesPerSecond < kMinWaveRate ||
      format.samplesPerSecond > kMaxWaveRate)
    return WaveRefusal::DeviceRefuses;
  const std::size_t frameBytes = static_cast<std::size_t>(format.channels) *
                                 static_cast<std::size_t>(format.bitsPerSample / 8);
  out.dataOffset = data.body;
  out.dataSize = static_cast<std::size_t>(data.size) / frameBytes * frameBytes;
  if (out.dataSize == 0) return WaveRefusal::DeviceRefuses;
  return WaveRefusal::None;
}

const char* WaveRefusalText(WaveRefusal refusal) {
  switch (refusal) {
    case WaveRefusal::NotWave:
      return "%s の読み込みに失敗しました…\n不正なファイルです。";
    case WaveRefusal::BadFormatChunk:
      return "%s の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n"
             "本ソフトではPCM形式のみ再生できます。";
    case WaveRefusal::NotPcm:
      return "%s の読み込みに失敗しました…\nPCM形式以外の形式です。\n"
             "本ソフトではPCM形式のみ再生できます。";
    case WaveRefusal::DeviceRefuses:
      return "%s生成失敗！";
    default:
      return nullptr;
  }
}

}  // namespace vex
