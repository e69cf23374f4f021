/*
 * Owns the one current audio device, a null device from first use, and numbers devices from 1.
 */
#include "engine/audio/AudioDevice.h"

#include <atomic>

#include "engine/audio/NullAudioDevice.h"

namespace eng {
namespace {

std::atomic<uint64_t> nextSerial{1};

std::unique_ptr<AudioDevice>& current() {
  static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
  return device;
}

}  // namespace

AudioDevice::AudioDevice() : serial_(nextSerial.fetch_add(1)) {}

AudioDevice& Audio::device() { return *current(); }

// Destroys the old device, so references from device() must not be kept across this call.
void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
  current() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

}  // namespace eng
