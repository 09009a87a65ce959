/*
 * Writes audio requests as log text and, in the recording back end, stores them in a list. The
 * overrides pass their arguments to Add, which stamps the frame last set by NextFrame; loading a
 * sound and playing music report success, as nothing is opened.
 */
#include "audio/audio_backends.h"

#include "core/report_log.h"

namespace vex {

std::string AudioCallLine(const cAudioCall& call) {
  // Indexed by cAudioCall::Kind, so the order must match that enum: SoundVolume is 3 and gives
  // "volume".
  static constexpr const char* kNames[] = {"load",  "play",       "stop",        "volume",
                                           "music", "music-stop", "music-volume"};
  // Playing place 5 in frame 120 gives "120 play 5 0"; only requests with a path get a fifth
  // field.
  std::string line = FormatText("%llu %s %d %d", static_cast<unsigned long long>(call.frame),
                                kNames[static_cast<int>(call.kind)], call.place, call.value);
  if (!call.path.empty()) line += " " + call.path;
  return line;
}

void cRecordingAudio::Add(cAudioCall::Kind kind, int place, int value, const std::string& path) {
  calls.push_back(cAudioCall{kind, currentFrame, place, value, path});
}

bool cRecordingAudio::LoadSound(int place, const cPcmSound& sound) {
  Add(cAudioCall::Kind::LoadSound, place, 0, sound.name);
  return true;
}

void cRecordingAudio::PlaySound(int place) {
  Add(cAudioCall::Kind::PlaySound, place, 0);
}

void cRecordingAudio::StopSound(int place) {
  Add(cAudioCall::Kind::StopSound, place, 0);
}

void cRecordingAudio::SetSoundVolume(int place, int volume) {
  Add(cAudioCall::Kind::SoundVolume, place, volume);
}

bool cRecordingAudio::PlayMusic(const std::string& path, bool loop) {
  Add(cAudioCall::Kind::PlayMusic, -1, loop ? 1 : 0, path);
  return true;
}

void cRecordingAudio::StopMusic() {
  Add(cAudioCall::Kind::StopMusic, -1, 0);
}

void cRecordingAudio::SetMusicVolume(int percent) {
  Add(cAudioCall::Kind::MusicVolume, -1, percent);
}

}  // namespace vex
