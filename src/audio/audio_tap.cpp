/*
 * Passes audio requests from the game to the current target, telling the log first when one is
 * set. The log entry is therefore made even when the target then refuses the request, and it
 * carries the frame number last given to NextFrame.
 */
#include "audio/audio_tap.h"

namespace vex {

void cAudioTap::Tell(cAudioCall::Kind kind, int place, int value, const std::string& path) const {
  if (log) log(cAudioCall{kind, frame, place, value, path});
}

bool cAudioTap::LoadSound(int place, const cPcmSound& sound) {
  Tell(cAudioCall::Kind::LoadSound, place, 0, sound.name);
  return target->LoadSound(place, sound);
}

void cAudioTap::PlaySound(int place) {
  // Counts requests, not audible sounds, so the number also rises when the target is silent.
  ++soundsPlayed;
  Tell(cAudioCall::Kind::PlaySound, place, 0);
  target->PlaySound(place);
}

void cAudioTap::StopSound(int place) {
  Tell(cAudioCall::Kind::StopSound, place, 0);
  target->StopSound(place);
}

void cAudioTap::SetSoundVolume(int place, int volume) {
  Tell(cAudioCall::Kind::SoundVolume, place, volume);
  target->SetSoundVolume(place, volume);
}

bool cAudioTap::PlayMusic(const std::string& path, bool loop) {
  Tell(cAudioCall::Kind::PlayMusic, -1, loop ? 1 : 0, path);
  return target->PlayMusic(path, loop);
}

void cAudioTap::StopMusic() {
  Tell(cAudioCall::Kind::StopMusic, -1, 0);
  target->StopMusic();
}

void cAudioTap::SetMusicVolume(int percent) {
  Tell(cAudioCall::Kind::MusicVolume, -1, percent);
  target->SetMusicVolume(percent);
}

void cAudioTap::NextFrame(std::uint64_t presented) {
  // Requests made from here until the next call are logged with this number.
  frame = presented;
  target->NextFrame(presented);
}

}  // namespace vex
