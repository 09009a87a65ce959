/*
 * Plays sound effects and music through SDL_mixer, and hands MIDI tunes to the FluidSynth player.
 * Each sound place is both an index into the chunks and a mixer channel number, so the two grow
 * together. A music request is first noted as wanted; a loader thread then reads the file, and
 * NextFrame collects the result and starts whatever is wanted by then. At most one tune is read at
 * a time, and a request made meanwhile waits for that read to end. The loader thread touches only
 * its own job, so the other fields need no lock as long as one thread makes the calls.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/report_log.h"

namespace vex {

namespace {

constexpr int kMixRate = 22050;
constexpr int kMixChannels = 2;
constexpr int kMixChunkFrames = 1024;
constexpr int kLoaderNice = 10;

// Debian's General MIDI soundfonts, the small one first.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// Writes the lowest byte first whatever the machine's own byte order: 22050 (0x5622) in two bytes
// becomes 22 56.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The checked samples as the plainest WAV file, for SDL_mixer to convert to
// the device's format.
std::vector<std::uint8_t> PlainWave(const cPcmSound& sound) {
  // A frame is one sample for every channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes.
  const auto bytesPerFrame = static_cast<std::uint32_t>(sound.channels * sound.bitsPerSample / 8);
  const auto dataSize = static_cast<std::uint32_t>(sound.samples.size());
  std::vector<std::uint8_t> out;
  out.reserve(44 + sound.samples.size());
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
  // data.
  PutLe(out, 36 + dataSize, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // The format block is 16 bytes long and format 1 is uncompressed PCM. The fields after it have a
  // fixed order: channels, rate, bytes per second, bytes per frame, bits per sample.
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<std::uint32_t>(sound.channels), 2);
  PutLe(out, static_cast<std::uint32_t>(sound.samplesPerSecond), 4);
  PutLe(out, static_cast<std::uint32_t>(sound.samplesPerSecond) * bytesPerFrame, 4);
  PutLe(out, bytesPerFrame, 2);
  PutLe(out, static_cast<std::uint32_t>(sound.bitsPerSample), 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(out, dataSize, 4);
  out.insert(out.end(), sound.samples.begin(), sound.samples.end());
  return out;
}

// MIDI tunes go to our synthesiser, everything else to the mixer's decoders.
bool IsMidiFile(const std::string& path) {
  // Compares only what follows the last dot, in lower case, so "TUNE.MID" counts and "tune.midi"
  // does not.
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == "mid";
}

}  // namespace

int MixerVolume(int hundredthsDb) {
  if (hundredthsDb <= -10000) return 0;
  if (hundredthsDb >= 0) return MIX_MAX_VOLUME;
  // Amplitude falls tenfold every 20 dB, which is 2000 hundredths: -600 gives a gain of about
  // 0.501 and a volume of 64, -2000 gives 0.1 and 13.
  const double gain = std::pow(10.0, hundredthsDb / 2000.0);
  return std::clamp(static_cast<int>(std::lround(MIX_MAX_VOLUME * gain)), 0, MIX_MAX_VOLUME);
}

cSdlAudio::~cSdlAudio() {
  Close();
}

bool cSdlAudio::Open() {
  if (open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Report("Audio : %s", SDL_GetError());
    return false;
  }
  // A missing OGG decoder is only reported; the device still opens for sound effects and MIDI.
  const int decoders = Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, kMixChunkFrames) != 0) {
    Report("Audio : %s", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  Report("Audio : %s, %d Hz", driver ? driver : "?", kMixRate);
  if ((decoders & MIX_INIT_OGG) == 0) Report("Audio : no OGG Vorbis decoder");
  // Places get their channels as they are loaded.
  Mix_AllocateChannels(0);
  // Needs the open device, because the synthesiser is set up with the rate and channels the mixer
  // reports.
  ChooseSoundFont();
  return true;
}

// SDL_SOUNDFONTS, when set, is the player's choice (its first readable
// entry); else Debian's soundfont.
void cSdlAudio::ChooseSoundFont() {
  std::vector<std::string> fonts;
  if (const char* chosen = std::getenv("SDL_SOUNDFONTS"); chosen && *chosen) {
    std::string list = chosen;
    // For "a.sf2;b.sf2" the first pass takes 0 to 5 and the second 6 to 11; from then becomes 12,
    // past the size of 11, and the loop ends. Empty entries are skipped. When the variable is set,
    // the built-in list is not consulted, even if none of its entries can be read.
    for (std::size_t from = 0; from <= list.size();) {
      const std::size_t to = std::min(list.find_first_of(";:", from), list.size());
      if (to > from) fonts.push_back(list.substr(from, to - from));
      from = to + 1;
    }
  } else {
    fonts.assign(std::begin(kSoundFonts), std::end(kSoundFonts));
  }
  int rate = kMixRate;
  Uint16 format = 0;
  int outChannels = kMixChannels;
  Mix_QuerySpec(&rate, &format, &outChannels);
  for (const std::string& font : fonts) {
    if (access(font.c_str(), R_OK) != 0) continue;
    Report("MIDI : soundfont %s", font.c_str());
    midi.Start(font, rate, outChannels);
    return;
  }
  Report("MIDI : no soundfont found; MIDI tunes stay silent");
  midi.Start("", rate, outChannels);
}

void cSdlAudio::Close() {
  // Unhooks the synthesiser while the mixer still exists. The midi member is destroyed after this
  // function and then finds nothing left to unhook.
  midi.Stop();
  // A read cannot be cancelled, so closing waits for it; the thread must have left SDL_mixer
  // before Mix_Quit.
  if (load && load->thread.joinable()) load->thread.join();
  // The job holds a bare pointer, so a tune that TakeLoad never collected has to be freed by hand.
  if (load && load->music) Mix_FreeMusic(load->music);
  load.reset();
  if (!open) return;
  Mix_HaltMusic();
  // Music and chunks are freed before the mixer that plays them is closed.
  music.reset();
  Mix_HaltChannel(-1);
  chunks.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open = false;
}

bool cSdlAudio::LoadSound(int place, const cPcmSound& sound) {
  if (!open || place < 0) return false;
  const std::vector<std::uint8_t> wave = PlainWave(sound);
  // The mixer converts into a buffer of its own, so the wave may go when this function returns.
  // The final 1 makes the mixer free the SDL_RWops.
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
  if (!chunk) {
    Report("Audio : %s: %s", sound.name.c_str(), Mix_GetError());
    return false;
  }
  const auto index = static_cast<std::size_t>(place);
  // The table only grows, and the channel count follows it. Places skipped on the way hold no
  // chunk, which PlaySound and SetSoundVolume check for.
  if (chunks.size() <= index) {
    chunks.resize(index + 1);
    Mix_AllocateChannels(static_cast<int>(chunks.size()));
  }
  // The channel stops before its old chunk is freed. A failed load returned earlier, so the old
  // sound stays usable in that case.
  Mix_HaltChannel(place);
  chunks[index].reset(chunk);
  return true;
}

void cSdlAudio::PlaySound(int place) {
  if (place < 0 || static_cast<std::size_t>(place) >= chunks.size()) return;
  Mix_Chunk* chunk = chunks[static_cast<std::size_t>(place)].get();
  if (chunk) Mix_PlayChannel(place, chunk, 0);
}

void cSdlAudio::StopSound(int place) {
  if (place < 0 || static_cast<std::size_t>(place) >= chunks.size()) return;
  Mix_HaltChannel(place);
}

// The volume is kept in the chunk, not the channel: it is dropped when the place is empty, and a
// newly loaded sound starts at full volume.
void cSdlAudio::SetSoundVolume(int place, int volume) {
  if (place < 0 || static_cast<std::size_t>(place) >= chunks.size()) return;
  if (Mix_Chunk* chunk = chunks[static_cast<std::size_t>(place)].get())
    Mix_VolumeChunk(chunk, MixerVolume(volume));
}

bool cSdlAudio::PlayMusic(const std::string& path, bool loop) {
  if (!open) return false;
  // The request is recorded before anything starts, since a read already running is matched
  // against these fields when it ends.
  wanted = true;
  wantedPath = path;
  wantedLoop = loop;
  Mix_HaltMusic();
  midi.Stop();
  midiWanted = false;
  if (IsMidiFile(path)) {
    // The MIDI path has its own flag; clearing this one keeps a file read still in progress from
    // starting over the MIDI tune.
    wanted = false;
    if (!midi.Usable()) return false;
    midiWanted = true;
    if (midi.Ready()) StartMidi();
    return true;
  }
  // With a read in progress nothing more is started here; TakeLoad sees the new request when that
  // read is done.
  if (!load) StartWanted();
  return true;
}

void cSdlAudio::StartMidi() {
  midiWanted = false;
  midi.Play(wantedPath, wantedLoop);
}

// The tune in hand restarts at once; another one is read first.
void cSdlAudio::StartWanted() {
  // After a read this is also how the new tune starts: TakeLoad puts it in hand and calls here,
  // where the paths now match.
  if (music && musicPath == wantedPath) {
    Mix_PlayMusic(music.get(), wantedLoop ? -1 : 1);
    wanted = false;
    return;
  }
  StartLoad(wantedPath);
}

void cSdlAudio::StartLoad(const std::string& path) {
  load = std::make_unique<cMusicLoad>();
  load->path = path;
  // The thread gets the job's heap address, not this object. The job stays alive until TakeLoad or
  // Close has joined the thread.
  cMusicLoad* job = load.get();
  load->thread = std::thread([job] {
    // Reading a tune (a MIDI song loads its whole soundfont) must not take
    // time from the frames: the game thread comes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLoaderNice);
    job->music = Mix_LoadMUS(job->path.c_str());
    // SDL keeps its error text per thread, so it must be copied here and not after the join.
    if (!job->music) job->error = Mix_GetError();
    // Stored last with release, so that NextFrame, seeing it with acquire, also sees the music and
    // the error.
    job->done.store(true, std::memory_order_release);
  });
}

void cSdlAudio::TakeLoad() {
  load->thread.join();
  // Emptying load first lets StartWanted begin another read for a tune asked for in the meantime.
  std::unique_ptr<cMusicLoad> done = std::move(load);
  if (!done->music) {
    Report("Music : %s: %s", done->path.c_str(), done->error.c_str());
    // Dropping the request stops an unreadable file from being read again and again; a request for
    // a different tune stays and is tried next.
    if (wanted && wantedPath == done->path) wanted = false;
  } else {
    music.reset(done->music);
    musicPath = done->path;
  }
  if (wanted) StartWanted();
}

void cSdlAudio::NextFrame(std::uint64_t) {
  if (load && load->done.load(std::memory_order_acquire)) TakeLoad();
  if (midiWanted && midi.Ready()) StartMidi();
}

void cSdlAudio::FinishMusicLoad() {
  // Collecting one tune may start the read of another, so this goes on until none is left.
  // TakeLoad's join does the waiting.
  while (load)
    TakeLoad();
  if (!midiWanted) return;
  midi.WaitReady();
  if (midi.Ready()) StartMidi();
  // Also gives up the request when the soundfont turned out to be unreadable.
  midiWanted = false;
}

bool cSdlAudio::MusicPlaying() const {
  return open && (Mix_PlayingMusic() != 0 || midi.Playing());
}

void cSdlAudio::StopMusic() {
  // A read in progress is not stopped. With no request left, TakeLoad just keeps the tune in hand,
  // ready for a later PlayMusic of the same path.
  wanted = false;
  midiWanted = false;
  if (!open) return;
  Mix_HaltMusic();
  midi.Stop();
}

void cSdlAudio::SetMusicVolume(int percent) {
  if (!open) return;
  // 50 percent becomes 64 of 128. The hooked synthesiser bypasses the mixer's music volume, so it
  // is given the percentage separately.
  Mix_VolumeMusic(std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100);
  midi.SetVolume(percent);
}

}  // namespace vex
