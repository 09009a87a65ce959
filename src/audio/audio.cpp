/*
 * Joins the sound table and the music to one audio tap, whose target is either the platform's back
 * end or the silent one. Start settles the target first, so the title tune and the sound loading
 * that follow already go to the right place.
 */
#include "audio/audio.h"

#include "core/checked.h"
#include "core/report_log.h"

namespace vex {

cAudio::cAudio(AudioBackend& platformBackend, cProject& project)
    : project(project), tap(platformBackend), music(project) {
  // Music gets the tap and not the back end itself, so a later SetTarget redirects its requests
  // too.
  music.SetBackend(&tap);
}

void cAudio::Start(bool mute) {
  if (mute) {
    Report("Audio : muted");
    tap.SetTarget(silent);
    audible = false;
  } else if (!tap.Open()) {
    // Not a start-up failure: the game plays on without sound.
    ReportTrace("DS_Init失敗！");
    Report("Audio : no device, playing silent");
    tap.SetTarget(silent);
    audible = false;
  } else {
    Trace("DSCreate");
  }
  if (project.options.musicOn != 0) {
    music.Init();
    music.StartTitleMusic();
  }
  table.Fill(project.systemData, project.databases);
  const int loaded = table.LoadAll(tap, project.root, SoundVolumeOfStep(project.options.seVolume));
  Report("Sounds : %d of %d loaded", loaded, table.Size());
}

void cAudio::Shutdown() {
  // Stops the tune through the tap and leaves the music's own state as it was.
  if (music.Running()) tap.StopMusic();
}

void cAudio::PlaySound(int place) {
  const int size = SoundTableSize(static_cast<int>(project.databases.sounds.size()));
  if (place < 0 || place >= size) {
    ReportAccessFault(detail::FormatAccessFault('V', place, static_cast<std::size_t>(size),
                                                sizeof(cSoundDescriptor)));
    place = 0;
  }
  tap.PlaySound(place);
}

void cAudio::SetSoundVolumeStep(int step) {
  table.SetVolume(tap, SoundVolumeOfStep(step), false);
}

}  // namespace vex
