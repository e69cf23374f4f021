/*
 * Each voice is kept with the serial of the device that started it and is touched again only while
 * that device is current, since another device may have given the same id to a different sound.
 * play() holds one main voice and playOneShot() a list of extra ones; disabling or destroying the
 * source stops them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace eng {

AudioSource::Voice AudioSource::startVoice(const AudioClip& clip, float volume, bool loop) {
  AudioDevice& device = Audio::device();
  return {device.serial(), device.play(clip, std::clamp(volume, 0.0f, 1.0f), loop)};
}

bool AudioSource::sounding(const Voice& voice) {
  AudioDevice& device = Audio::device();
  return voice.id != 0 && voice.device == device.serial() && device.isPlaying(voice.id);
}

void AudioSource::stopVoice(Voice& voice) {
  AudioDevice& device = Audio::device();
  if (voice.id != 0 && voice.device == device.serial()) device.stop(voice.id);
  voice = {};
}

void AudioSource::play() {
  // Stopping comes before the checks, so play() on a disabled source or without a loaded clip
  // still silences the old voice.
  stopVoice(voice_);
  if (!isActiveAndEnabled() || !clip || !clip->isLoaded()) return;
  voice_ = startVoice(*clip, volume, loop);
  appliedVolume_ = volume;
}

void AudioSource::stop() {
  stopVoice(voice_);
  for (Voice& v : oneShots_) stopVoice(v);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return sounding(voice_); }

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot || !oneShot->isLoaded()) return;
  std::erase_if(oneShots_, [](const Voice& v) { return !sounding(v); });
  // The product is clamped when the voice starts: 0.8 * 2 plays at 1. Later changes of volume do
  // not reach one-shots.
  Voice v = startVoice(*oneShot, volume * volumeScale, false);
  if (v.id != 0) oneShots_.push_back(v);
}

void AudioSource::start() {
  if (playOnAwake) play();
}

void AudioSource::lateUpdate() {
  if (volume == appliedVolume_ || !sounding(voice_)) return;
  Audio::device().setVolume(voice_.id, std::clamp(volume, 0.0f, 1.0f));
  // Stored unclamped, so a volume left at 1.5 compares equal next frame and is not sent again.
  appliedVolume_ = volume;
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace eng
