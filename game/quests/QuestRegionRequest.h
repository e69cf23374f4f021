// One quest image being read: "regions/q/X_Y" marks the cells where a quest of each type
// may be placed, one colour per type.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/XY.h"

namespace eng {
class Image;
template <class T>
class ResourceRequest;
}  // namespace eng

class RegionPixels;

class QuestRegionRequest {
 public:
  // Quest type -> candidate cells (column, row), in the order build met the types.
  using Data = std::vector<std::pair<int, std::vector<XY>>>;

  // Colour code -> quest type.
  static const std::map<std::string, int, std::less<>>& types();
  static std::optional<int> typeForCode(std::string_view code);

  // Starts the load once; a second call does nothing.
  void load(int indexX, int indexY);
  // The cells once the image has been read; nothing before. An image that failed to
  // load reads as no cells at all (logged once), so the caller can move on.
  const Data* get();
  void build(const RegionPixels& pixels);
  XYInt getRegionIndex() const { return regionIndex; }

  // The cells of one type, nothing when the image has none.
  static const std::vector<XY>* cellsOf(const Data& data, int type);

  std::shared_ptr<eng::ResourceRequest<eng::Image>> request;
  XYInt regionIndex{-1, -1};
  std::optional<Data> data;
};
