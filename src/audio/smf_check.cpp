/*
 * Decides whether a byte buffer is a Standard MIDI File of format 0 or 1 and measures its tracks
 * without playing them. CheckSmf tests the header, then gives each track chunk's body to
 * WalkTrack, which pulls events through a cTrackReader bounded to that body. Counts and the latest
 * tick build up in the caller's cSmfInfo from track to track. Damage inside a track is counted in
 * tracksCut and does not refuse the file.
 */
#include "audio/smf_check.h"

#include <algorithm>
#include <cstring>

namespace vex {

namespace {

constexpr std::size_t kHeaderEnd = 14;
constexpr std::size_t kChunkHeader = 8;
constexpr int kMaxVarLenBytes = 4;

// Each byte is widened before its shift; a first byte of 0x80 or more would otherwise reach the
// sign bit of int.
std::uint32_t Be32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

int Be16(const std::uint8_t* p) {
  return p[0] << 8 | p[1];
}

// Reads bytes of one track body; every read is checked against its end.
class cTrackReader {
 public:
  cTrackReader(const std::uint8_t* begin, const std::uint8_t* end) : at(begin), end(end) {}

  bool Byte(std::uint8_t& b) {
    if (at >= end) return false;
    b = *at++;
    return true;
  }
  // A variable-length number of at most four bytes.
  bool VarLen(std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < kMaxVarLenBytes; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      // Seven bits per byte, a set high bit meaning that more follow: 0x81 0x48 gives 1 << 7 |
      // 0x48 = 200.
      v = v << 7 | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    // The fourth byte still asked for another, so the number is refused; accepted values fit in 28
    // bits.
    return false;
  }
  bool Skip(std::uint32_t n) {
    if (static_cast<std::size_t>(end - at) < n) return false;
    at += n;
    return true;
  }

 private:
  const std::uint8_t* at;
  const std::uint8_t* end;
};

// Walks one track's events; true when its end event was reached.
bool WalkTrack(cTrackReader& r, cSmfInfo& info) {
  std::uint64_t tick = 0;
  std::uint8_t status = 0;
  bool ended = false;
  while (!ended) {
    std::uint32_t delta = 0;
    if (!r.VarLen(delta)) break;
    tick += delta;
    std::uint8_t b = 0;
    if (!r.Byte(b)) break;
    bool haveFirst = false;
    if (b >= 0x80) {
      status = b;
    } else {
      // Running status: the byte is the first data byte.
      if (status == 0) break;
      haveFirst = true;
    }
    bool whole = true;
    if (status == 0xFF) {
      std::uint8_t type = 0;
      std::uint32_t length = 0;
      whole = r.Byte(type) && r.VarLen(length) && r.Skip(length);
      // An end event whose own length runs past the chunk does not end the track properly.
      ended = whole && type == 0x2F;
      status = 0;  // meta events do not start a running status
    } else if (status == 0xF0 || status == 0xF7) {
      std::uint32_t length = 0;
      whole = r.VarLen(length) && r.Skip(length);
      status = 0;
    } else {
      // For 0xC0..0xDF one data byte is taken, otherwise two. Under running status the first is
      // already consumed, so 0 or 1 remain.
      const int dataBytes = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
      whole = r.Skip(static_cast<std::uint32_t>(dataBytes - (haveFirst ? 1 : 0)));
    }
    // A cut event is neither counted nor allowed to move endTick.
    if (!whole) break;
    ++info.eventCount;
    info.endTick = std::max(info.endTick, tick);
  }
  return ended;
}

}  // namespace

SmfRefusal CheckSmf(std::span<const std::uint8_t> file, cSmfInfo& info) {
  info = {};
  const std::uint8_t* p = file.data();
  if (file.size() < kHeaderEnd || std::memcmp(p, "MThd", 4) != 0 || Be32(p + 4) != 6)
    return SmfRefusal::NotSmfHeader;
  info.format = Be16(p + 8);
  if (info.format == 2) return SmfRefusal::FormatTwo;
  if (info.format > 2) return SmfRefusal::FormatAbove2;
  if (file.size() < kHeaderEnd + kChunkHeader || std::memcmp(p + kHeaderEnd, "MTrk", 4) != 0)
    return SmfRefusal::NoTrackChunk;
  info.trackCount = Be16(p + 10);
  info.division = Be16(p + 12);

  std::size_t at = kHeaderEnd;
  // `at` never passes file.size(), so the subtraction cannot wrap.
  while (info.tracksRead < info.trackCount && file.size() - at >= kChunkHeader) {
    const std::uint64_t size = Be32(p + at + 4);
    const std::size_t body = at + kChunkHeader;
    // The sum is made in 64 bits and cut to the file: in a 100-byte file, a chunk at 14 claiming
    // 500 bytes has its body at 22 and its end at 100.
    const std::size_t end = static_cast<std::size_t>(
        std::min<std::uint64_t>(body + size, static_cast<std::uint64_t>(file.size())));
    if (std::memcmp(p + at, "MTrk", 4) == 0) {
      cTrackReader reader(p + body, p + end);
      if (!WalkTrack(reader, info)) ++info.tracksCut;
      ++info.tracksRead;
    }
    at = end;
  }
  return SmfRefusal::None;
}

const char* SmfRefusalText(SmfRefusal refusal) {
  switch (refusal) {
    case SmfRefusal::NotSmfHeader:
      return "Midi %s Init 標準MIDIでない(6)";
    case SmfRefusal::FormatTwo:
      return "Midi %s Init 対応フォーマットが2でない";
    case SmfRefusal::FormatAbove2:
      return "Midi %s Init 対応フォーマットが0または1でない";
    case SmfRefusal::NoTrackChunk:
      return "Midi %s Init 標準MIDIでない(4)";
    default:
      return "";
  }
}

}  // namespace vex
