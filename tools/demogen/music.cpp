/*
 * Turns short text scores into two MIDI files and one OGG file. Melody, Bass and Drums parse a
 * tune into notes counted in 16ths, and both outputs start from these lists. For MIDI, NoteEvents
 * gives the notes absolute ticks and Track sorts them and writes the gaps between them. For OGG,
 * Voices converts them to tones in seconds, which are rendered, scaled down if too loud and
 * encoded. The number of bass roots sets the length of the drum part, so a melody should fill the
 * same number of bars.
 */
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "demogen/demo_assets.h"
#include "demogen/synth.h"

namespace vex::demo {

namespace {

constexpr int kTicksPerQuarter = 480;
constexpr int kTicksPerStep = kTicksPerQuarter / 4;  // tunes are written in 16ths
// Must agree with the 4/4 time signature that MidiFile writes.
constexpr int kStepsPerBar = 16;

// Tells Bass how to fill a bar from its root: two half notes, root then fifth, or eight eighths
// alternating with the octave above.
enum class BassStyle { RootFifthHalves, OctaveEighths };

// A tune: melody notes as "name[#]octave:16ths" ("r" rests), one bass root per
// bar, and drum steps ('x') per bar.
struct cTune {
  const char* file;
  int bpm;
  // The programs are zero-based MIDI numbers. Only the MIDI path reads them, so the OGG tune
  // leaves them at 0.
  int melodyProgram;
  int bassProgram;
  std::string_view melody;
  // One root stands for 16 melody steps. The tunes below have 8 roots and melodies of 128 steps,
  // rests included, so their parts end together.
  std::string_view bassRoots;
  BassStyle bassStyle;
  // A character's position is its step in the bar. An empty pattern leaves that drum out, as the
  // world map's snare does.
  std::string_view kick, snare, hat;
};

const cTune kTitle = {"bgm\\Title.mid",
                      100,
                      80,
                      33,
                      "e5:4 g5:4 c6:6 b5:2 a5:4 g5:4 e5:8 f5:4 a5:4 d6:6 c6:2 b5:4 g5:4 d5:8 "
                      "e5:4 g5:4 c6:4 e6:4 d6:4 c6:4 a5:8 f5:4 e5:4 d5:4 g5:4 c5:12 r:4",
                      "c3 a2 f2 g2 c3 a2 d3 c3",
                      BassStyle::RootFifthHalves,
                      "x.......x.......",
                      "....x.......x...",
                      "x.x.x.x.x.x.x.x."};
const cTune kStage = {"bgm\\Stage.mid",
                      150,
                      81,
                      38,
                      "a4:2 c5:2 e5:2 a5:4 g5:2 e5:4 f5:2 e5:2 d5:2 c5:4 d5:2 e5:4 "
                      "a4:2 c5:2 e5:2 a5:4 b5:2 c6:4 b5:2 a5:2 g5:2 e5:6 r:4 "
                      "f5:4 a5:4 c6:4 a5:4 g5:4 b5:4 d6:4 b5:4 e5:2 g#5:2 b5:2 e6:6 d6:2 b5:2 "
                      "a5:8 e5:4 a4:4",
                      "a2 f2 a2 e2 f2 g2 e2 a2",
                      BassStyle::OctaveEighths,
                      "x...x...x...x...",
                      "....x.......x..x",
                      "..x...x...x...x."};
const cTune kWorldMap = {"bgm\\WorldMap.ogg",
                         110,
                         0,
                         0,
                         "g4:4 b4:4 d5:4 b4:4 c5:4 e5:4 d5:8 b4:4 d5:4 g5:4 f#5:4 e5:4 c5:4 a4:8 "
                         "g4:4 b4:4 d5:4 g5:4 a5:4 g5:4 e5:8 d5:4 f#5:4 a5:4 f#5:4 g5:12 r:4",
                         "g2 c3 g2 a2 g2 c3 d3 g2",
                         BassStyle::RootFifthHalves,
                         "x.......x.......",
                         "",
                         "x...x...x...x..."};

struct cNote {
  int step;  // start, in 16ths
  int length;
  int key;
};

// "c5" -> 72, "g#4" -> 68, "r" -> -1.
int KeyOf(std::string_view name) {
  // Octaves start at c, so a and b are the highest notes of their octave, not the lowest: "a4" is
  // 9 + 60 = 69.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  // Melody skips the -1 of a rest, but Bass does not test for it, so bass roots must be real
  // notes.
  if (name.empty() || name[0] == 'r') return -1;
  int key = kSemitone[name[0] - 'a'];
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#') {
    ++key;
    ++i;
  }
  // The + 1 is there because MIDI key 0 is the c of octave -1. The octave is a single digit.
  return key + 12 * (name[i] - '0' + 1);
}

// The words are views into `text`, which must outlive them; the tunes are string literals, so
// theirs do. Repeated spaces give no empty words.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    const std::size_t end = text.find(' ', start);
    // For the last word `end` is npos, and substr cuts the oversized count down to what is left.
    words.push_back(text.substr(start, end - start));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  }
  return words;
}

std::vector<cNote> Melody(const cTune& tune) {
  std::vector<cNote> notes;
  int step = 0;
  for (const std::string_view word : Words(tune.melody)) {
    const std::size_t colon = word.find(':');
    // std::stoi throws when no number follows the colon.
    const int length = std::stoi(std::string(word.substr(colon + 1)));
    const int key = KeyOf(word.substr(0, colon));
    if (key >= 0) notes.push_back({step, length, key});
    // Rests advance the clock too; otherwise the notes after them would start early. "e5:4 g5:4"
    // gives key 76 at step 0 and key 79 at step 4.
    step += length;
  }
  return notes;
}

std::vector<cNote> Bass(const cTune& tune) {
  std::vector<cNote> notes;
  int bar = 0;
  for (const std::string_view root : Words(tune.bassRoots)) {
    const int key = KeyOf(root), at = bar++ * kStepsPerBar;
    if (tune.bassStyle == BassStyle::RootFifthHalves) {
      notes.push_back({at, 8, key});
      // Seven semitones up is the fifth: a root of c3 plays 48 for half a bar, then 55.
      notes.push_back({at + 8, 8, key + 7});
    } else {
      // With a2 as root, the keys alternate 45, 57, 45, 57 on every second step.
      for (int i = 0; i < 8; ++i)
        notes.push_back({at + i * 2, 2, key + (i % 2) * 12});
    }
  }
  return notes;
}

// General MIDI percussion keys: bass drum, snare, closed hi-hat.
constexpr int kKick = 36, kSnare = 38, kHat = 42;

// Notes come out drum by drum within a bar, not in time order; Track sorts them later. An 'x' at
// position 4 in the second bar lands on step 20.
std::vector<cNote> Drums(const cTune& tune, int bars) {
  std::vector<cNote> notes;
  for (int bar = 0; bar < bars; ++bar)
    for (const auto& [pattern, key] :
         {std::pair{tune.kick, kKick}, std::pair{tune.snare, kSnare}, std::pair{tune.hat, kHat}})
      for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] == 'x') notes.push_back({bar * kStepsPerBar + static_cast<int>(i), 1, key});
  return notes;
}

int Bars(const cTune& tune) {
  return static_cast<int>(Words(tune.bassRoots).size());
}

// ---- Standard MIDI file, format 1 ----

void PutBE(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
  // Most significant byte first, as MIDI files store numbers: 480 in 2 bytes is 01 E0.
  for (int i = bytes - 1; i >= 0; --i)
    b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Seven bits per byte, with the high bit set on all but the last byte. 480 splits into 0x60 and 3,
// collected lowest first and written in reverse as 83 60. Zero still gives one byte, and four
// groups hold at most 28 bits, the limit of the format.
void PutVarLen(std::vector<std::uint8_t>& b, std::uint32_t v) {
  std::uint8_t groups[4];
  int n = 0;
  do {
    groups[n++] = static_cast<std::uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v != 0 && n < 4);
  while (n-- > 0)
    b.push_back(static_cast<std::uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
}

// `tick` counts from the start of the track; Track turns it into the distance from the previous
// event.
struct cEvent {
  std::uint32_t tick;
  int order;  // note-offs before note-ons on the same tick
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Track(std::vector<cEvent> events) {
  // The sort is stable so that events equal in tick and order, such as the program change and the
  // volume at tick 0, stay as they were added.
  std::stable_sort(events.begin(), events.end(), [](const cEvent& a, const cEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<std::uint8_t> body;
  std::uint32_t now = 0;
  for (const cEvent& e : events) {
    // Needs the sorted order: with an earlier tick after a later one, the unsigned difference
    // would wrap around.
    PutVarLen(body, e.tick - now);
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  // The end-of-track event, which each track must close with. It counts towards the chunk length,
  // so the length is written only after the body is complete.
  body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<std::uint8_t> chunk = {'M', 'T', 'r', 'k'};
  PutBE(chunk, static_cast<std::uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

std::vector<cEvent> NoteEvents(const std::vector<cNote>& notes, int channel, int program,
                               int velocity) {
  const auto ch = static_cast<std::uint8_t>(channel);
  std::vector<cEvent> events;
  // A negative program sends no program change; the drums use this, as channel 9 (the tenth) is
  // percussion in General MIDI.
  if (program >= 0)
    events.push_back(
        {0, 0, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(program)}});
  // Controller 7 is the channel volume. Setup events have order 0, so they come before notes that
  // start at tick 0.
  events.push_back({0, 0, {static_cast<std::uint8_t>(0xB0 | ch), 7, 100}});
  for (const cNote& n : notes) {
    const auto key = static_cast<std::uint8_t>(n.key);
    const auto on = static_cast<std::uint32_t>(n.step * kTicksPerStep);
    // Ends each note 10 ticks early, so that a repeated key is released before it sounds again. A
    // 16th at step 0 runs from tick 0 to 110 of its 120.
    const auto off = static_cast<std::uint32_t>((n.step + n.length) * kTicksPerStep - 10);
    events.push_back(
        {on, 1, {static_cast<std::uint8_t>(0x90 | ch), key, static_cast<std::uint8_t>(velocity)}});
    events.push_back({off, 0, {static_cast<std::uint8_t>(0x80 | ch), key, 0}});
  }
  return events;
}

std::vector<std::uint8_t> MidiFile(const cTune& tune) {
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
  PutBE(file, 6, 4);
  PutBE(file, 1, 2);  // format 1
  // Must equal the number of event lists in the loop below.
  PutBE(file, 4, 2);  // tempo track, melody, bass, drums
  PutBE(file, kTicksPerQuarter, 2);
  // Microseconds per quarter note: 100 bpm gives 600000, stored below as the three bytes 09 27 C0.
  const auto tempo = static_cast<std::uint32_t>(60000000 / tune.bpm);
  // The second event is the time signature; its denominator is stored as a power of two, so 4, 2
  // means 4/4.
  std::vector<cEvent> conductor = {
      {0,
       0,
       {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(tempo >> 16),
        static_cast<std::uint8_t>(tempo >> 8), static_cast<std::uint8_t>(tempo)}},
      {0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}}};
  for (const auto& events : {conductor, NoteEvents(Melody(tune), 0, tune.melodyProgram, 100),
                             NoteEvents(Bass(tune), 1, tune.bassProgram, 90),
                             NoteEvents(Drums(tune, Bars(tune)), 9, -1, 80)}) {
    const std::vector<std::uint8_t> track = Track(events);
    file.insert(file.end(), track.begin(), track.end());
  }
  return file;
}

// ---- The OGG tune: rendered by our synthesiser, encoded with libvorbis ----

std::vector<cTone> Voices(const cTune& tune) {
  // Seconds per 16th: at 110 bpm about 0.136, so the second bar starts near 2.18 seconds.
  const double step = 60.0 / tune.bpm / 4;
  std::vector<cTone> tones;
  for (const cNote& n : Melody(tune)) {
    const double f = KeyFrequency(n.key);
    // The factor 0.9 shortens each note, so that neighbouring notes stay apart.
    tones.push_back({Wave::Pulse, n.step * step, n.length * step * 0.9, f, f, 0.16, 0.01, 0.08});
  }
  for (const cNote& n : Bass(tune)) {
    const double f = KeyFrequency(n.key);
    tones.push_back({Wave::Triangle, n.step * step, n.length * step * 0.9, f, f, 0.3, 0.01, 0.05});
  }
  for (const cNote& n : Drums(tune, Bars(tune))) {
    const double at = n.step * step;
    if (n.key == kKick) tones.push_back({Wave::Sine, at, 0.12, 150, 45, 0.5, 0.002, 0.08});
    if (n.key == kSnare) tones.push_back({Wave::Noise, at, 0.1, 6000, 2000, 0.2, 0.002, 0.08});
    if (n.key == kHat) tones.push_back({Wave::Noise, at, 0.03, 11000, 11000, 0.06, 0.001, 0.02});
  }
  return tones;
}

// A fixed stream serial number keeps the file the same on every run.
constexpr int kOggSerial = 0x56455844;

// libogg keeps header and body in its own buffers, which later stream calls may reuse, so both are
// copied at once.
void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Encodes one channel with variable bit rate. The result is empty when the encoder refuses the
// settings.
std::vector<std::uint8_t> OggFile(const std::vector<float>& samples) {
  std::vector<std::uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kSampleRate, 0.2f) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", "World Map");
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kOggSerial);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // Vorbis needs its three header packets first and in this order: identification, comment,
  // codebooks.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // Flushing closes the header pages, because the audio must begin on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0)
    AppendPage(out, page);
  // Moves what the encoder has ready into `out`: blocks become packets, packets become pages. It
  // must run after each write, and pages that are not yet full stay in the stream.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0)
          AppendPage(out, page);
      }
    }
  };
  constexpr std::size_t kChunk = 1024;
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    // The last chunk may be shorter: 2500 samples go in as 1024, 1024 and 452.
    const std::size_t n = std::min(kChunk, samples.size() - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  // Writing zero samples tells the encoder that the input has ended; the drain after it collects
  // the final blocks.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0)
    AppendPage(out, page);
  // Released in reverse order of setup; `info` goes last because the encoder state refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// Drums and bass may add up past full scale; the whole tune is scaled so
// that its loudest sample stays below it.
std::vector<float> Normalised(std::vector<float> samples) {
  float peak = 0;
  for (const float s : samples)
    peak = std::max(peak, std::abs(s));
  // Only loud tunes are changed, and quiet ones are not raised. A peak of 1.4 halves every sample,
  // which keeps the balance between the voices.
  if (peak > 0.7f)
    for (float& s : samples)
      s *= 0.7f / peak;
  return samples;
}

}  // namespace

// The encoder is chosen here by hand, so it must match the extension in each tune's path.
std::vector<cDemoFile> DemoMusic() {
  return {{kTitle.file, MidiFile(kTitle)},
          {kStage.file, MidiFile(kStage)},
          {kWorldMap.file, OggFile(Normalised(Render(Voices(kWorldMap))))}};
}

}  // namespace vex::demo
