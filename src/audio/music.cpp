/*
 * Decides which tune plays on the single music channel. Requests from menus, stages and flows end
 * in Request, which points a slot at a Bgm entry and calls Play; the title tune goes to Play
 * directly. Play tries the slot's OGG tune and then its MIDI tune, and each is checked before Hand
 * passes it to the back end. The current slot, the playing file and the last requests are
 * remembered to tell a repeat from a new tune.
 */
#include "audio/music.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/audio_files.h"
#include "audio/smf_check.h"
#include "core/cp932.h"
#include "core/report_log.h"

namespace vex {

namespace {

struct cDefaultTune {
  const char* ogg;
  const char* midi;
};
constexpr std::array<cDefaultTune, kMusicSlotCount> kDefaultTunes = {{
    {"bgm\\Title.ogg", "bgm\\Title.mid"},
    {"bgm\\WorldMap.ogg", "bgm\\WorldMap.mid"},
    {"bgm\\Challenge.ogg", "bgm\\Challenge.mid"},
    {"bgm\\Option.ogg", "bgm\\Option.mid"},
    {"bgm\\Stage.ogg", "bgm\\Stage.mid"},
}};

// A tune file larger than this is not a MIDI song.
constexpr std::size_t kMaxMidiBytes = 64u << 20;

// The text after the last '.', "" without one.
std::string Extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The name a slot plays a file under.
std::string PlayedName(const std::string& name) {
  // Only "MID" is rewritten, so "A.MID" becomes "A.mid"; PlayMidi accepts no other spelling than
  // "mid".
  const std::string ext = Extension(name);
  if (ext == "MID") return name.substr(0, name.size() - ext.size()) + "mid";
  return name;
}

bool ValidSlot(int slot) {
  return slot >= 0 && slot < kMusicSlotCount;
}

}  // namespace

void cMusic::Init() {
  for (int i = 0; i < kMusicSlotCount; ++i) {
    cMusicSlot& s = slots[static_cast<std::size_t>(i)];
    s.ogg = {kDefaultTunes[static_cast<std::size_t>(i)].ogg, 100};
    s.midi = {kDefaultTunes[static_cast<std::size_t>(i)].midi, 100};
    // Unknown lets Play try the OGG default and fall back to the MIDI one.
    s.type = MusicType::Unknown;
  }
  currentSlot = -1;
  player = MusicPlayer::None;
  playingFile.clear();
  running = true;
}

void cMusic::Release() {
  if (running && backend) backend->StopMusic();
  running = false;
  currentSlot = -1;
  player = MusicPlayer::None;
  playingFile.clear();
}

// Starting on demand goes through Init, which puts the default tunes back in the slots. A system
// already running stays active after the option is turned off, until ApplyMusicOption releases it.
bool cMusic::Active() {
  if (!running && project.options.musicOn != 0) Init();
  return running && backend;
}

bool cMusic::SetSlot(int slot, const std::string& fileName, int volume) {
  if (!ValidSlot(slot)) return false;
  cMusicSlot& s = slots[static_cast<std::size_t>(slot)];
  const std::string ext = Extension(fileName);
  if (ext == "mid" || ext == "MID") {
    // The slot's OGG entry keeps its old tune, but the type stops Play from using it.
    s.midi = {PlayedName(fileName), volume};
    s.type = MusicType::Midi;
    return true;
  }
  if (ext == "ogg" || ext == "OGG") {
    s.ogg = {fileName, volume};
    s.type = MusicType::Ogg;
    return true;
  }
  // Both entries get the file, and Request plays the slot despite the false. A "tune.dat" then
  // plays only if it begins as an Ogg stream, because PlayMidi turns down its extension.
  s.ogg = {fileName, volume};
  s.midi = {fileName, volume};
  s.type = MusicType::Unknown;
  return false;
}

bool cMusic::Play(int slot, bool loop, bool force) {
  if (!Active() || !ValidSlot(slot)) return false;
  // Compares slots, not files: after SetSlot has changed the current slot's tune, only `force`
  // makes the new one play.
  if (!force && slot == currentSlot) return true;
  const cMusicSlot& s = slots[static_cast<std::size_t>(slot)];
  MusicPlayer played = MusicPlayer::None;
  if (s.type != MusicType::Midi && PlayOgg(s.ogg, loop)) {
    played = MusicPlayer::Ogg;
  } else if (s.type != MusicType::Ogg && PlayMidi(s.midi, loop)) {
    played = MusicPlayer::Midi;
  }
  if (played == MusicPlayer::None) {
    player = MusicPlayer::None;
    currentSlot = -1;
    playingFile.clear();
    // Without this the previous tune would go on sounding although no slot is current any more.
    backend->StopMusic();
    return false;
  }
  player = played;
  currentSlot = slot;
  playingFile = played == MusicPlayer::Ogg ? s.ogg.fileName : s.midi.fileName;
  return true;
}

// currentSlot is kept, so playing the same slot again needs `force`. The emptied playingFile is
// what tells RequestFlowMusic to use it.
void cMusic::Stop() {
  if (!Active()) return;
  backend->StopMusic();
  playingFile.clear();
}

// An OGG tune is any file that begins as an Ogg stream; the back end decodes it.
bool cMusic::PlayOgg(const cMusicEntry& entry, bool loop) {
  if (entry.fileName.empty()) return false;
  const auto path = project.root.HostPath(entry.fileName);
  if (!path) return false;
  const std::vector<std::uint8_t> head = AudioFileHead(*path, 4);
  // The length test comes first because a file shorter than 4 bytes gives a shorter head.
  if (head.size() < 4 || std::memcmp(head.data(), "OggS", 4) != 0) return false;
  return Hand(*path, entry.volume, loop);
}

// MIDI tunes are named ".mid" and pass our own check of the file first.
bool cMusic::PlayMidi(const cMusicEntry& entry, bool loop) {
  if (Extension(entry.fileName) != "mid") return false;
  const std::string shown = Cp932ToUtf8(entry.fileName);
  const auto path = project.root.HostPath(entry.fileName);
  std::vector<std::uint8_t> bytes;
  if (!path || !ReadAudioFile(*path, bytes, kMaxMidiBytes)) {
    ReportTrace(kSmfUnreadableText, shown.c_str());
    return false;
  }
  cSmfInfo info;
  const SmfRefusal refusal = CheckSmf(bytes, info);
  if (refusal != SmfRefusal::None) {
    ReportTrace(SmfRefusalText(refusal), shown.c_str());
    return false;
  }
  return Hand(*path, entry.volume, loop);
}

// The tune's own volume is set on every play, for MIDI as for OGG.
bool cMusic::Hand(const std::string& hostPath, int volume, bool loop) {
  // Set before the tune starts; a volume of 130 is passed on as 100.
  backend->SetMusicVolume(std::clamp(volume, 0, 100));
  return backend->PlayMusic(hostPath, loop);
}

void cMusic::Request(int kind, int bgmIndex, bool loop, bool force) {
  if (!Active()) return;
  // Noted before the tune is tried, so it holds what was asked for even if nothing could be
  // played. StartStageMusic compares against it.
  requestedBgm = bgmIndex;
  // Another tune replaces the menu's: the next menu asks for its own again.
  if (kind == kStageMusic) ForgetSystemRequest();
  if (bgmIndex == 0) {
    Stop();
    return;
  }
  const cBgmEntry& entry = project.databases.Bgm(bgmIndex);
  SetSlot(kind, entry.file, entry.volume);
  Play(kind, loop, force);
}

void cMusic::RequestSystemMusic(int kind) {
  if (!Active() || kind < 0 || kind >= kStageMusic) return;
  const cSystemData& system = project.systemData;
  const int index = system.MenuMusic(kind);
  const bool loop = system.MenuMusicLoops(kind);
  // The kind is not compared, so two menus sharing looping tune 5 let it play on. A tune that does
  // not loop is started again on each request, and index 0 always goes through to stop the music.
  const bool repeat = index != 0 && loop && index == lastSystemIndex && loop == lastSystemLoop;
  lastSystemIndex = index;
  lastSystemLoop = loop;
  if (repeat) return;
  Request(kind, index, loop, true);
}

// Leaves requestedBgm and the last menu request alone, so the first menu still makes its own
// request.
void cMusic::StartTitleMusic() {
  if (!Active()) return;
  Play(kTitleMusic, true, false);
}

void cMusic::StartStageMusic(int bgm, bool loop, bool bgmKeep, bool keepMusic) {
  if (!Active()) return;
  // With tune 3 requested last, a stage asking for 3 restarts it only when keepMusic is true and
  // bgmKeep is false; a stage asking for 4 starts it in any case.
  const bool differs = bgm != requestedBgm;
  const bool stageAsksRestart = keepMusic && !bgmKeep;
  if (!differs && !stageAsksRestart) return;
  Request(kStageMusic, bgm, loop, true);
}

void cMusic::RequestFlowMusic(int number, int value) {
  if (!Active()) return;
  // A bad number is reported once, by the request itself.
  const std::vector<cBgmEntry>& bgms = project.databases.bgms;
  // Stays true for 0 and for numbers outside the list. Otherwise names are compared in their
  // played form, so an entry "A.MID" matches the playing "A.mid" and is not forced.
  bool force = true;
  if (number > 0 && static_cast<std::size_t>(number) < bgms.size())
    force = playingFile.empty() ||
            PlayedName(bgms[static_cast<std::size_t>(number)].file) != playingFile;
  Request(kStageMusic, number, value != 0, force);
}

void cMusic::ApplyMusicOption() {
  const bool on = project.options.musicOn != 0;
  if (running && !on) {
    Release();
  } else if (!running && on) {
    Init();
    // Otherwise a menu asking for the same looping tune as before would count as a repeat and stay
    // silent.
    ForgetSystemRequest();
  }
}

}  // namespace vex
