// A sound by resource path ("sounds/shoot-01" is <assets>/sounds/shoot-01.wav, else .ogg).
// The clip keeps the file's bytes; each device decodes them its own way on first play.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace eng {

class AudioClip {
 public:
  enum class LoadState { Unloaded, Loading, Loaded, Failed };

  // One clip per path, shared. A sound that cannot be read logs one line and stays
  // silent (state Failed).
  static std::shared_ptr<AudioClip> load(std::string_view path);
  // Reads on a worker; poll isDone(). A path already requested gives the same clip.
  static std::shared_ptr<AudioClip> loadAsync(std::string_view path);
  // A clip from bytes in memory, outside the cache (generated sounds, tests).
  static std::shared_ptr<AudioClip> fromBytes(std::string name, std::vector<uint8_t> bytes);
  // Off: loadAsync finishes before it returns, so a run never depends on worker timing.
  static void setAsyncLoads(bool on);
  // Forgets every cached clip; clips still held elsewhere live on.
  static void clearCache();

  explicit AudioClip(std::string name) : name_(std::move(name)) {}
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  LoadState loadState() const { return state_.load(std::memory_order_acquire); }
  // Loaded and playable.
  bool isLoaded() const { return loadState() == LoadState::Loaded; }
  // The load has finished, loaded or failed.
  bool isDone() const;
  void waitUntilDone() const;

  // Zero until loaded.
  float length() const { return isLoaded() ? format_.length : 0.0f; }
  int channels() const { return isLoaded() ? format_.channels : 0; }
  int frequency() const { return isLoaded() ? format_.frequency : 0; }
  AudioFileKind fileKind() const { return format_.kind; }
  // The whole file; empty until loaded.
  std::span<const uint8_t> bytes() const;

  // What a device made of the bytes, tagged with that device's serial so a device opened
  // later never uses another's data. Main thread only.
  struct DeviceData {
    uint64_t device = 0;
    std::shared_ptr<void> data;
  };
  DeviceData& deviceData() const { return deviceData_; }

 private:
  // The cached clip for a path, and whether this call made it (and so must load it).
  static std::pair<std::shared_ptr<AudioClip>, bool> cached(std::string_view path);
  // Reads the file (any thread) and publishes the result.
  void readFile(const std::string& file);
  void finish(std::vector<uint8_t> bytes);
  void fail(const std::string& why);

  std::string name_;
  std::atomic<LoadState> state_{LoadState::Unloaded};
  std::vector<uint8_t> bytes_;  // written once, before the state turns Loaded
  AudioFormat format_;
  mutable std::mutex doneMutex_;
  mutable std::condition_variable done_;
  mutable DeviceData deviceData_;
};

}  // namespace eng
