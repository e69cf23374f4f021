/*
 * Each clip started gets a log entry, kept as history, and a live voice judged by the clock. No
 * event ends a voice: queries compare the unscaled time with its start and length, and play()
 * sweeps out the expired ones.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace eng {

AudioDevice::Voice NullAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
  if (!clip.isLoaded()) return 0;
  // Forget finished voices so a long run does not pile them up.
  float now = Time::unscaledTime();
  std::erase_if(voices_, [now](const auto& entry) { return !sounding(entry.second, now); });
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Ids begin at 1 because 0 means that nothing started.
  Voice voice = next_++;
  if (plays_.size() == kMaxPlays) plays_.pop_front();
  plays_.push_back({voice, clip.name(), volume, loop, now});
  voices_[voice] = {now, clip.length(), volume, loop};
  return voice;
}

void NullAudioDevice::stop(Voice voice) { voices_.erase(voice); }

void NullAudioDevice::setVolume(Voice voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioDevice::isPlaying(Voice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && sounding(it->second, Time::unscaledTime());
}

// A 2 second voice started at 10 reads 0 from 12 on, even while its entry still waits for the next
// sweep.
float NullAudioDevice::volume(Voice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && sounding(it->second, Time::unscaledTime()) ? it->second.volume : 0.0f;
}

}  // namespace eng
