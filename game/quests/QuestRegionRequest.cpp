/*
 * Loads a region's quest image asynchronously and turns its coloured pixels into lists of cells
 * grouped by quest type. load() starts the work, and get() is polled until it returns a result,
 * which is built once and then kept.
 */
#include "game/quests/QuestRegionRequest.h"

#include "engine/core/Log.h"
#include "engine/resources/ColorText.h"
#include "engine/resources/Resources.h"
#include "game/world/RegionPixels.h"
#include "game/world/RegionsLoader.h"

const std::map<std::string, int, std::less<>>& QuestRegionRequest::types() {
  static const std::map<std::string, int, std::less<>> table = {
      {"00FFD1FF", 1}, {"00FFD2FF", 2}, {"00FFD3FF", 3}, {"00FFD4FF", 4}, {"00FFD5FF", 5}};
  return table;
}

std::optional<int> QuestRegionRequest::typeForCode(std::string_view code) {
  auto it = types().find(code);
  if (it == types().end()) return std::nullopt;
  return it->second;
}

void QuestRegionRequest::load(int indexX, int indexY) {
  // Only the first call takes effect; later ones are ignored, even with other indices.
  if (request) return;
  regionIndex = XYInt::create(indexX, indexY);
  request = eng::Resources::loadImageAsync("regions/q/" + std::to_string(indexX) + "_" + std::to_string(indexY));
}

const QuestRegionRequest::Data* QuestRegionRequest::get() {
  if (!data && request && request->isDone()) {
    std::shared_ptr<RegionPixels> pixels = RegionsLoader::textureToPixels(request->result().get());
    if (pixels) {
      build(*pixels);
    } else {
      eng::Log::warning("No quest image: regions/q/" + std::to_string(regionIndex.x) + "_" +
                        std::to_string(regionIndex.y));
      // Empty data marks the request as finished, so callers stop waiting and the warning is not
      // repeated.
      data.emplace();
    }
  }
  return data ? &*data : nullptr;
}

void QuestRegionRequest::build(const RegionPixels& pixels) {
  Data built;
  for (int col = 0; col < pixels.width; ++col)
    for (int row = 0; row < pixels.height; ++row) {
      const eng::Color c = pixels.getPixel(col, row);
      // Fully transparent pixels are skipped before the costlier conversion to text and lookup.
      if (!(c.a > 0.0f)) continue;
      const std::optional<int> type = typeForCode(eng::toHex(c));
      if (!type) continue;
      auto it = std::find_if(built.begin(), built.end(), [&](const auto& entry) { return entry.first == *type; });
      if (it == built.end()) {
        built.emplace_back(*type, std::vector<XY>{});
        it = built.end() - 1;
      }
      // Positions are pixel coordinates within the region's image: 00FFD3FF at column 4, row 7
      // adds (4, 7) under type 3.
      it->second.push_back(XY{static_cast<float>(col), static_cast<float>(row)});
    }
  data = std::move(built);
}

// The pointer refers into the given data and is null when the region has no cells of that type.
const std::vector<XY>* QuestRegionRequest::cellsOf(const Data& data, int type) {
  for (const auto& [t, cells] : data)
    if (t == type) return &cells;
  return nullptr;
}
