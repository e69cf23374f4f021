/*
 * Loads sounds by path, inline or on a worker, and shares one clip per path through a process-wide
 * cache. cached() gives the clip to every caller but tells only the one that created it to load
 * it; that caller's path must end in finish() or fail(), which settle the state and wake
 * waitUntilDone(). Bytes and format are written before Loaded is stored with release order, so a
 * reader that sees Loaded first can use them without a lock.
 */
#include "engine/audio/AudioClip.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/TaskPool.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

// The mutex guards both the map and the async flag.
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
  bool async = true;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

std::pair<std::shared_ptr<AudioClip>, bool> AudioClip::cached(std::string_view path) {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  auto [it, created] = c.clips.try_emplace(std::string(path));
  if (created) {
    it->second = std::make_shared<AudioClip>(std::string(path));
    // Before anyone else can see it, so a second caller waits for this load.
    it->second->state_.store(LoadState::Loading, std::memory_order_relaxed);
  }
  return {it->second, created};
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view path) {
  auto [clip, created] = cached(path);
  if (created) {
    if (auto file = Resources::soundFile(path))
      clip->readFile(*file);
    else
      clip->fail({});  // Resources has logged the missing file
  }
  clip->waitUntilDone();
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::loadAsync(std::string_view path) {
  bool async;
  {
    // The flag is copied in its own scope because load() takes the same mutex through cached();
    // still holding it there would deadlock.
    std::lock_guard lock(cache().mutex);
    async = cache().async;
  }
  if (!async) return load(path);
  auto [clip, created] = cached(path);
  if (!created) return clip;
  // The path is checked here, on the main thread, so its log line comes from here too.
  auto file = Resources::soundFile(path);
  if (!file) {
    clip->fail({});
    return clip;
  }
  // The task holds its own reference, so the clip survives clearCache() and callers letting go.
  TaskPool::shared().submit([clip = clip, file = *file] { clip->readFile(file); });
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromBytes(std::string name, std::vector<uint8_t> bytes) {
  auto clip = std::make_shared<AudioClip>(std::move(name));
  clip->finish(std::move(bytes));
  return clip;
}

void AudioClip::setAsyncLoads(bool on) {
  std::lock_guard lock(cache().mutex);
  cache().async = on;
}

void AudioClip::clearCache() {
  std::lock_guard lock(cache().mutex);
  cache().clips.clear();
}

bool AudioClip::isDone() const {
  LoadState s = loadState();
  return s == LoadState::Loaded || s == LoadState::Failed;
}

// Waits only while Loading: a clip that was never requested, still Unloaded, returns at once.
void AudioClip::waitUntilDone() const {
  std::unique_lock lock(doneMutex_);
  done_.wait(lock, [this] { return loadState() != LoadState::Loading; });
}

// The span points into the clip, so it must not outlive it.
std::span<const uint8_t> AudioClip::bytes() const {
  if (!isLoaded()) return {};
  return bytes_;
}

void AudioClip::readFile(const std::string& file) {
  auto text = Files::readFile(file);
  if (!text) {
    fail("cannot read " + file);
    return;
  }
  finish(std::vector<uint8_t>(text->begin(), text->end()));
}

void AudioClip::finish(std::vector<uint8_t> bytes) {
  auto format = readAudioFormat(bytes);
  if (!format) {
    fail("not a WAV or Ogg Vorbis sound");
    return;
  }
  bytes_ = std::move(bytes);
  format_ = *format;
  // Storing under the lock keeps the change from slipping between a waiter's check and its sleep,
  // which would lose the wake-up.
  std::lock_guard lock(doneMutex_);
  state_.store(LoadState::Loaded, std::memory_order_release);
  done_.notify_all();
}

void AudioClip::fail(const std::string& why) {
  if (!why.empty()) Log::warning("Sound \"" + name_ + "\" is silent: " + why);
  std::lock_guard lock(doneMutex_);
  state_.store(LoadState::Failed, std::memory_order_release);
  done_.notify_all();
}

}  // namespace eng
