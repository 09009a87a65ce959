/*
 * Describes the demo's sound effects as lists of synthesised tones and turns them into wave files
 * in memory. Effects builds the list, with Tone for single sounds and Arpeggio for runs of notes;
 * DemoSounds then renders the entries in list order and gives them their stored paths. Tones of
 * one effect may overlap in time, which is how the layered sounds are made. The position in the
 * list carries meaning, so a new effect belongs at the end.
 */
#include <algorithm>
#include <initializer_list>
#include <string>

#include "demogen/demo_assets.h"
#include "demogen/synth.h"

namespace vex::demo {

namespace {

// The last value is 0.05, capped at half the length so that it fits short tones: the 0.04 cursor
// tone gets 0.02.
cTone Tone(Wave wave, double start, double length, double from, double to, double volume) {
  return {wave, start, length, from, to, volume, 0.004, std::min(0.05, length / 2)};
}

// Notes one after another, each `step` seconds long.
void Arpeggio(std::vector<cTone>& tones, Wave wave, double start, double step,
              std::initializer_list<double> freqs, double volume, double lastLength = 0) {
  double t = start;
  std::size_t i = 0;
  for (const double f : freqs) {
    // Only the final note can take lastLength; 0 leaves it at step. For "decide" the second note
    // starts at 0.05 and lasts 0.1, so the effect ends at 0.15.
    const bool last = ++i == freqs.size();
    if (f > 0)  // 0 rests
      tones.push_back(Tone(wave, t, last && lastLength > 0 ? lastLength : step, f, f, volume));
    // Rests advance the time too: "warn" sounds at 0 and again at 0.18.
    t += step;
  }
}

struct cSfx {
  const char* name;  // file name in wave\ (short: the system data stores 16 bytes)
  std::vector<cTone> tones;
};

// System sounds 0..16, in the order of the sound table: cursor, decide,
// cancel, refusal, pause, save, toggle, hit, hero down, enemy down, spring,
// message, message page, time warning, stage clear, extra life, ranking entry.
// Then the sound database (entries 1..).
std::vector<cSfx> Effects() {
  std::vector<cSfx> s;
  // The returned reference points into the last element of s. The next add may reallocate s and
  // leave it dangling, so finish one effect's tones before adding another.
  auto add = [&s](const char* name) -> std::vector<cTone>& {
    s.push_back({name, {}});
    return s.back().tones;
  };
  add("cursor").push_back(Tone(Wave::Pulse, 0, 0.04, 1320, 1320, 0.25));
  Arpeggio(add("decide"), Wave::Square, 0, 0.05, {988, 1480}, 0.25, 0.1);
  Arpeggio(add("cancel"), Wave::Square, 0, 0.06, {784, 523}, 0.25);
  {
    // Two steady tones 6 Hz apart beat against each other, which makes the sound rough.
    auto& t = add("buzzer");
    t.push_back(Tone(Wave::Square, 0, 0.22, 110, 110, 0.25));
    t.push_back(Tone(Wave::Square, 0, 0.22, 116, 116, 0.2));
  }
  Arpeggio(add("pause"), Wave::Sine, 0, 0.07, {1046, 1568}, 0.4, 0.15);
  Arpeggio(add("save"), Wave::Triangle, 0, 0.06, {523, 659, 784, 1046}, 0.45, 0.2);
  Arpeggio(add("toggle"), Wave::Pulse, 0, 0.03, {1568, 1175}, 0.2);
  {
    auto& t = add("hit");
    t.push_back(Tone(Wave::Noise, 0, 0.12, 4000, 1500, 0.3));
    t.push_back(Tone(Wave::Square, 0, 0.12, 320, 90, 0.2));
  }
  add("miss").push_back(Tone(Wave::Square, 0, 0.7, 880, 110, 0.25));
  {
    auto& t = add("defeat");
    t.push_back(Tone(Wave::Noise, 0, 0.15, 6000, 800, 0.25));
    t.push_back(Tone(Wave::Square, 0.02, 0.15, 300, 1200, 0.2));
  }
  add("spring").push_back(Tone(Wave::Sine, 0, 0.3, 220, 990, 0.45));
  add("msg").push_back(Tone(Wave::Sine, 0, 0.08, 1046, 1046, 0.35));
  add("next").push_back(Tone(Wave::Sine, 0, 0.06, 784, 784, 0.35));
  Arpeggio(add("warn"), Wave::Square, 0, 0.09, {1760, 0, 1760}, 0.2);
  Arpeggio(add("clear"), Wave::Square, 0, 0.12, {523, 659, 784, 1046, 784, 1046}, 0.22, 0.5);
  Arpeggio(add("oneup"), Wave::Pulse, 0, 0.07, {659, 784, 1318, 1046, 1175, 1568}, 0.22);
  {
    auto& t = add("entry");
    t.push_back(Tone(Wave::Sine, 0, 0.6, 880, 880, 0.3));
    t.push_back(Tone(Wave::Sine, 0, 0.6, 1320, 1320, 0.2));
  }
  // Index 17, the first entry after the system sounds.
  add("jump").push_back(Tone(Wave::Square, 0, 0.16, 300, 760, 0.22));
  {
    auto& t = add("shot");
    t.push_back(Tone(Wave::Noise, 0, 0.08, 8000, 3000, 0.15));
    t.push_back(Tone(Wave::Pulse, 0, 0.1, 1400, 400, 0.2));
  }
  Arpeggio(add("coin"), Wave::Square, 0, 0.06, {988, 1318}, 0.22, 0.25);
  Arpeggio(add("powup"), Wave::Triangle, 0, 0.05, {392, 523, 659, 784, 1046, 1318}, 0.45);
  {
    auto& t = add("stomp");
    t.push_back(Tone(Wave::Noise, 0, 0.08, 2000, 500, 0.3));
    t.push_back(Tone(Wave::Sine, 0, 0.12, 220, 70, 0.5));
  }
  add("break").push_back(Tone(Wave::Noise, 0, 0.3, 3000, 300, 0.35));
  Arpeggio(add("goal"), Wave::Triangle, 0, 0.1, {784, 988, 1175, 1568}, 0.45, 0.6);
  return s;
}

}  // namespace

std::vector<cDemoFile> DemoSounds() {
  std::vector<cDemoFile> files;
  // The backslash is the stored path's separator; HostPath splits on it when the files are written
  // to disk.
  for (const cSfx& sfx : Effects())
    files.push_back({std::string("wave\\") + sfx.name + ".wav", WavFile(Render(sfx.tones))});
  return files;
}

}  // namespace vex::demo
