/*
 * Queues file contents per path and lets one pool task per path write them out. write stores the
 * bytes and starts a task only if the path has none; drain keeps taking the newest bytes until
 * nothing is pending. The shared State outlives the writer because each task holds a reference to
 * it.
 */
#include "game/map/MapFileWriter.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/TaskPool.h"

struct MapFileWriter::State {
  std::mutex lock;
  std::condition_variable idle;
  // Path -> the newest bytes not yet taken by its writer.
  std::unordered_map<std::string, std::vector<uint8_t>> pending;
  // Paths with a writer task running or queued.
  std::unordered_map<std::string, bool> writing;
  int activeWriters = 0;
};

MapFileWriter::MapFileWriter() : state_(std::make_shared<State>()) {}

MapFileWriter::~MapFileWriter() = default;

void MapFileWriter::write(const std::string& path, std::vector<uint8_t> bytes) {
  {
    std::lock_guard guard(state_->lock);
    state_->pending[path] = std::move(bytes);
    bool& busy = state_->writing[path];
    if (busy) return;
    busy = true;
    ++state_->activeWriters;
  }
  eng::TaskPool::shared().submit([state = state_, path] { drain(state, path); });
}

void MapFileWriter::drain(const std::shared_ptr<State>& state, const std::string& path) {
  for (;;) {
    std::vector<uint8_t> bytes;
    {
      std::lock_guard guard(state->lock);
      auto it = state->pending.find(path);
      // The pending check and the clearing of the flag share one lock, so a concurrent write
      // either leaves bytes this loop will find or sees the path free and starts a new task.
      if (it == state->pending.end()) {
        state->writing[path] = false;
        if (--state->activeWriters == 0) state->idle.notify_all();
        return;
      }
      bytes = std::move(it->second);
      state->pending.erase(it);
    }
    if (!eng::Files::writeFileAtomic(path, std::span<const uint8_t>(bytes)))
      eng::Log::error("Map file not written: " + path);
  }
}

void MapFileWriter::waitIdle() {
  std::unique_lock guard(state_->lock);
  state_->idle.wait(guard, [this] { return state_->activeWriters == 0; });
}
