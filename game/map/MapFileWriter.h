// Writes the map files off the main thread, one file at a time per path: a newer content
// for a path replaces an older one still waiting, and a path is never written by two
// workers at once, so the last save always lands last. Each file is replaced atomically.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MapFileWriter {
 public:
  MapFileWriter();
  // Pending writes still run on the pool; they keep what they need alive.
  ~MapFileWriter();
  MapFileWriter(const MapFileWriter&) = delete;
  MapFileWriter& operator=(const MapFileWriter&) = delete;

  void write(const std::string& path, std::vector<uint8_t> bytes);
  // Blocks until every write handed over so far has finished (tests, shutdown).
  void waitIdle();

 private:
  struct State;
  static void drain(const std::shared_ptr<State>& state, const std::string& path);

  std::shared_ptr<State> state_;
};
