// Where sources send their clips: the SDL mixer in a window, the null device headless.
// One device is current at a time; until a backend installs one, the null device plays.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class AudioClip;

class AudioDevice {
 public:
  // Never 0, which stands for "no voice".
  using Voice = uint64_t;

  AudioDevice();
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts a loaded clip at a volume in 0..1; 0 when it cannot play.
  virtual Voice play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(Voice voice) = 0;
  virtual void setVolume(Voice voice, float volume) = 0;
  // False for a stopped, finished or unknown voice.
  virtual bool isPlaying(Voice voice) const = 0;

  // Distinct for every device made in this process (tags decoded clip data).
  uint64_t serial() const { return serial_; }

 private:
  uint64_t serial_;
};

namespace Audio {

AudioDevice& device();
// Replaces the current device (nullptr: back to a fresh null device). Voices of the old
// device read as stopped afterwards.
void setDevice(std::unique_ptr<AudioDevice> device);

}  // namespace Audio

}  // namespace eng
