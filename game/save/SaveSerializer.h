// The text of the world save file: regions to JSON and back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/WorldSnapshot.h"

class Region;

class SaveSerializer {
 public:
  // The player's record is never written; a record holding a non-finite number is left
  // out (JSON cannot carry it) with a warning, so one bad value cannot spoil the file.
  static std::string toJson(const std::vector<std::shared_ptr<Region>>& regions);
  // The same in two steps: the copy, on the thread that owns the records, and its text,
  // on any thread.
  static WorldSnapshot snapshot(const std::vector<std::shared_ptr<Region>>& regions);
  static std::string snapshotToJson(const WorldSnapshot& world);
  // New regions in file order, records restored over the catalogue's values. Nothing,
  // with the reason logged, for text this game could not have written: bad JSON, a wrong
  // type or nesting, a region index outside 0..29, or not exactly the 625 chunks 0..24.
  static std::optional<std::vector<std::shared_ptr<Region>>> fromJson(std::string_view json);
};
