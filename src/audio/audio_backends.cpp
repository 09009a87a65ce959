#include "audio/audio_backends.h"

namespace vex {

void cRecordingAudio::Add(cAudioCall::Kind kind, int place, int value, const std::string& path) {
  calls.push_back(cAudioCall{kind, currentFrame, place, value, path});
}

bool cRecordingAudio::LoadSound(int place, const std::string& path) {
  Add(cAudioCall::Kind::LoadSound, place, 0, path);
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

void cRecordingAudio::SetMusicVolume(int volume) {
  Add(cAudioCall::Kind::MusicVolume, -1, volume);
}

}  // namespace vex
