// Plays clips through the current audio device. Template settings: "clip" (resource
// path), "volume" (0..1), "loop", "playOnAwake" (start by itself, default true).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  // A change reaches a playing clip by the end of the frame.
  float volume = 1.0f;
  // Read when play() starts the clip.
  bool loop = false;
  // Plays the clip at start, after the creator has set the fields.
  bool playOnAwake = true;

  // Starts the clip over. Nothing plays while the source is disabled or inactive, or
  // while the clip is not loaded.
  void play();
  // Stops the clip and any one-shots.
  void stop();
  // The clip started by play() is still sounding (one-shots do not count).
  bool isPlaying() const;
  // Fire and forget, over whatever plays, at volume × volumeScale.
  void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

  void start() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct Voice {
    uint64_t device = 0;
    AudioDevice::Voice id = 0;
  };
  static Voice startVoice(const AudioClip& clip, float volume, bool loop);
  static bool sounding(const Voice& voice);
  static void stopVoice(Voice& voice);

  Voice voice_;
  float appliedVolume_ = 0.0f;  // what the device has for voice_
  std::vector<Voice> oneShots_;
};

}  // namespace eng
