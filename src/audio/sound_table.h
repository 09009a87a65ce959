#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/databases.h"
#include "data/game_root.h"
#include "data/system_data.h"
#include "platform/host.h"

namespace vex {

// The places of the system sounds; database sound n plays at n + 16.
inline constexpr int kSystemSoundCount = 17;
inline constexpr int kDatabaseSoundBase = 16;

// Silence and full volume, in hundredths of a decibel.
inline constexpr int kSilentVolume = -10000;
inline constexpr int kFullVolume = 0;

// The sound-volume option's steps 0..10 in hundredths of a decibel.
inline constexpr std::array<int, 11> kSoundVolumeSteps = {-10000, -3000, -2000, -1300, -800, -500,
                                                          -300,   -150,  -80,   -30,   0};
// A step outside 0..10 is brought into it.
int SoundVolumeOfStep(int step);

// The table holds every system sound and one place per database sound; a
// project without database sounds still has all 17 system places.
int SoundTableSize(int databaseSoundCount);

struct cSoundDescriptor {
  std::string fileName;  // stored form
  int bufferCount = 1;
  int volume = 0;  // hundredths of a decibel; 0 keeps the volume it was made with
  int enabled = 1;
};

// The sound effects: one place per effect, named at start-up, loaded once and
// played by index.
class cSoundTable {
 public:
  // Names the places: 0..16 from the system sound names, 17.. from database
  // entries 1.. (entry 0 is "no sound").
  void Fill(const cSystemData& systemData, const cDatabases& databases);
  // Loads every place that is not loaded yet; `volume` is set on each sound
  // unless it is 0, when the descriptor's own applies. Returns the count loaded.
  int LoadAll(AudioBackend& backend, const cGameRoot& root, int volume);
  // The option screen's volume change, for every place: `relative` adds it to
  // each sound's current volume; the result is kept inside silence..full.
  void SetVolume(AudioBackend& backend, int volume, bool relative);

  int Size() const { return static_cast<int>(descriptors.size()); }
  const cSoundDescriptor& Descriptor(int place) const { return descriptors[place]; }
  bool Loaded(int place) const { return loaded[place] != 0; }
  int Volume(int place) const { return volumes[place]; }

 private:
  bool Load(AudioBackend& backend, const cGameRoot& root, int place, int volume);

  std::vector<cSoundDescriptor> descriptors;
  std::vector<char> loaded;
  // Each sound's volume as last set (0 until then).
  std::vector<int> volumes;
};

}  // namespace vex
