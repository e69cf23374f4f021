#include "game/world/Chunk.h"

#include <algorithm>

void Chunk::addIfNotContains(const std::shared_ptr<BaseObj>& obj) {
  if (std::find(objects.begin(), objects.end(), obj) == objects.end()) objects.push_back(obj);
}
