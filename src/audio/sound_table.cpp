/*
 * Keeps the table of sound effects and hands the sounds and their volumes to the audio backend by
 * place. Fill sizes three parallel vectors and sets the names, LoadAll reads and decodes the
 * places not yet marked loaded, and SetVolume adjusts them afterwards. Fill must come before
 * LoadAll, because an unnamed place is skipped; calling it again clears the loaded marks and
 * volumes.
 */
#include "audio/sound_table.h"

#include <algorithm>
#include <cstdint>

#include "audio/audio_files.h"
#include "audio/load_wave.h"
#include "core/cp932.h"
#include "core/report_log.h"

namespace vex {

namespace {

// Far beyond any effect; a larger file is not a sound effect.
constexpr std::size_t kMaxWaveBytes = 256u << 20;

}  // namespace

int SoundVolumeOfStep(int step) {
  const int last = static_cast<int>(kSoundVolumeSteps.size()) - 1;
  return kSoundVolumeSteps[static_cast<std::size_t>(std::clamp(step, 0, last))];
}

// The count includes entry 0, whose slot 16 belongs to the last system sound: 5 entries give 21
// places, and none still gives 17.
int SoundTableSize(int databaseSoundCount) {
  return std::max(kSystemSoundCount, kDatabaseSoundBase + databaseSoundCount);
}

void cSoundTable::Fill(const cSystemData& systemData, const cDatabases& databases) {
  const int count = SoundTableSize(static_cast<int>(databases.sounds.size()));
  descriptors.assign(static_cast<std::size_t>(count), cSoundDescriptor{});
  loaded.assign(descriptors.size(), 0);
  volumes.assign(descriptors.size(), 0);
  for (int place = 0; place < kSystemSoundCount; ++place)
    descriptors[static_cast<std::size_t>(place)].fileName = systemData.SoundName(place);
  // Starting at 1 keeps the system name at place 16; entry 1 lands at 17.
  for (std::size_t n = 1; n < databases.sounds.size(); ++n)
    descriptors[kDatabaseSoundBase + n].fileName = databases.sounds[n].file;
}

int cSoundTable::LoadAll(AudioBackend& backend, const cGameRoot& root, int volume) {
  int count = 0;
  for (int place = 0; place < Size(); ++place) {
    // A place that failed stays unmarked, so the next call tries it again.
    if (loaded[static_cast<std::size_t>(place)]) continue;
    const cSoundDescriptor& d = descriptors[static_cast<std::size_t>(place)];
    if (Load(backend, root, place, volume != 0 ? volume : d.volume)) ++count;
  }
  return count;
}

// A sound that fails stays silent; the report says why.
bool cSoundTable::Load(AudioBackend& backend, const cGameRoot& root, int place, int volume) {
  const std::string& stored = descriptors[static_cast<std::size_t>(place)].fileName;
  // An unnamed place has nothing to load (a project may leave system sounds empty).
  if (stored.empty()) return false;
  // The UTF-8 copy is for messages only; the path is looked up with the stored bytes.
  const std::string shown = Cp932ToUtf8(stored);
  std::vector<std::uint8_t> bytes;
  const auto path = root.HostPath(stored);
  cWaveData wave;
  // Starting as a refusal sends a missing path or a failed read into the failure branch below.
  WaveRefusal refusal = WaveRefusal::NotWave;
  const bool read = path && ReadAudioFile(*path, bytes, kMaxWaveBytes);
  if (read) refusal = LoadWave(bytes, wave);
  // This refusal is only traced and returns before the general failure report.
  if (refusal == WaveRefusal::DeviceRefuses) {
    Tracef(WaveRefusalText(refusal), shown.c_str());
    return false;
  }
  if (refusal != WaveRefusal::None) {
    const char* text = read ? WaveRefusalText(refusal) : nullptr;
    if (text) ReportTrace(text, shown.c_str());
    Report("%s の読み込みに失敗しました！", shown.c_str());
    return false;
  }
  cPcmSound sound;
  sound.name = *path;
  sound.channels = wave.format.channels;
  sound.samplesPerSecond = wave.format.samplesPerSecond;
  sound.bitsPerSample = wave.format.bitsPerSample;
  // The samples are a view into the local `bytes` and end with this call.
  sound.samples = std::span<const std::uint8_t>(bytes).subspan(wave.dataOffset, wave.dataSize);
  if (!backend.LoadSound(place, sound)) {
    Tracef("%s生成失敗！", shown.c_str());
    return false;
  }
  loaded[static_cast<std::size_t>(place)] = 1;
  // With 0, neither the backend's volume nor the recorded one is touched.
  if (volume != 0) {
    volume = std::clamp(volume, kSilentVolume, kFullVolume);
    backend.SetSoundVolume(place, volume);
    volumes[static_cast<std::size_t>(place)] = volume;
  }
  return true;
}

void cSoundTable::SetVolume(AudioBackend& backend, int volume, bool relative) {
  for (int place = 0; place < Size(); ++place) {
    int& current = volumes[static_cast<std::size_t>(place)];
    // The 64-bit sum cannot overflow; -9000 changed by -2000 wants -11000 and is kept at -10000.
    const std::int64_t wanted = relative ? std::int64_t{current} + volume : volume;
    current = static_cast<int>(std::clamp<std::int64_t>(wanted, kSilentVolume, kFullVolume));
    // An unloaded place has its number updated too, but the backend is not called for it.
    if (loaded[static_cast<std::size_t>(place)]) backend.SetSoundVolume(place, current);
  }
}

}  // namespace vex
