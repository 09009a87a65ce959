#pragma once
// Small WAV and MIDI files built in memory for the audio tests.
#include <cstdint>
#include <string>
#include <vector>

namespace vex::test {

using cBytes = std::vector<std::uint8_t>;

inline void PutLe(cBytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i)
    b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void PutBe(cBytes& b, std::uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i)
    b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline cBytes Chunk(const char* id, const cBytes& body, bool bigEndian = false) {
  cBytes c(id, id + 4);
  if (bigEndian) {
    PutBe(c, static_cast<std::uint32_t>(body.size()), 4);
  } else {
    PutLe(c, static_cast<std::uint32_t>(body.size()), 4);
  }
  c.insert(c.end(), body.begin(), body.end());
  if (!bigEndian && body.size() % 2 != 0) c.push_back(0);
  return c;
}

struct cWaveShape {
  int tag = 1;
  int channels = 1;
  int rate = 22050;
  int bits = 8;
  int fmtSize = 16;  // 16 or 18 for PCM; more is an extended format
  cBytes data = cBytes(64, 0x80);
};

inline cBytes FormatChunk(const cWaveShape& s) {
  cBytes fmt;
  PutLe(fmt, static_cast<std::uint32_t>(s.tag), 2);
  PutLe(fmt, static_cast<std::uint32_t>(s.channels), 2);
  PutLe(fmt, static_cast<std::uint32_t>(s.rate), 4);
  PutLe(fmt, static_cast<std::uint32_t>(s.rate * s.channels * s.bits / 8), 4);
  PutLe(fmt, static_cast<std::uint32_t>(s.channels * s.bits / 8), 2);
  PutLe(fmt, static_cast<std::uint32_t>(s.bits), 2);
  fmt.resize(static_cast<std::size_t>(s.fmtSize), 0);
  return Chunk("fmt ", fmt);
}

// RIFF "WAVE" around the given chunks.
inline cBytes Riff(const std::vector<cBytes>& chunks, const char* form = "WAVE") {
  cBytes body(form, form + 4);
  for (const cBytes& c : chunks)
    body.insert(body.end(), c.begin(), c.end());
  return Chunk("RIFF", body);
}

inline cBytes WaveBytes(const cWaveShape& s = {}) {
  return Riff({FormatChunk(s), Chunk("data", s.data)});
}

// A MIDI track: events given as raw bytes, closed by the end event.
inline cBytes Track(cBytes events, bool close = true) {
  // Pushed one by one: GCC 12 misreads an initializer-list insert here.
  if (close)
    for (const std::uint8_t b : {0x00, 0xFF, 0x2F, 0x00})
      events.push_back(b);
  return Chunk("MTrk", events, true);
}

inline cBytes MidiBytes(int format, const std::vector<cBytes>& tracks, int declaredTracks = -1) {
  cBytes header;
  PutBe(header, static_cast<std::uint32_t>(format), 2);
  PutBe(header,
        static_cast<std::uint32_t>(declaredTracks >= 0 ? declaredTracks
                                                       : static_cast<int>(tracks.size())),
        2);
  PutBe(header, 480, 2);
  cBytes file = Chunk("MThd", header, true);
  for (const cBytes& t : tracks)
    file.insert(file.end(), t.begin(), t.end());
  return file;
}

// One note, a quarter long at 480 ticks per quarter.
inline cBytes OneNote() {
  return Track({0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x00});
}

}  // namespace vex::test
