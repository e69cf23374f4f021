// Plays nothing but keeps what would play, so headless runs and tests can check the
// sound of a scene. A voice lasts its clip's length in unscaled game time.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace eng {

class NullAudioDevice : public AudioDevice {
 public:
  struct Play {
    Voice voice = 0;
    std::string clip;     // the clip's name
    float volume = 1.0f;  // at the start
    bool loop = false;
    float time = 0.0f;  // Time::unscaledTime() at the start
  };

  Voice play(const AudioClip& clip, float volume, bool loop) override;
  void stop(Voice voice) override;
  void setVolume(Voice voice, float volume) override;
  bool isPlaying(Voice voice) const override;

  // The plays since the device opened (or the last clear), oldest first; a long run
  // keeps only the latest kMaxPlays.
  static constexpr size_t kMaxPlays = 10000;
  const std::deque<Play>& plays() const { return plays_; }
  void clearPlays() { plays_.clear(); }
  // The current volume of a playing voice, or 0.
  float volume(Voice voice) const;

 private:
  struct Playing {
    float start = 0.0f;
    float length = 0.0f;
    float volume = 1.0f;
    bool loop = false;
  };
  static bool sounding(const Playing& p, float now) { return p.loop || now - p.start < p.length; }

  std::deque<Play> plays_;
  std::map<Voice, Playing> voices_;
  Voice next_ = 1;
};

}  // namespace eng
