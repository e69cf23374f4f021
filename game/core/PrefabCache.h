// A lazily loaded object template, held by effects, sounds and markers that create
// their objects themselves.
#pragma once

#include <memory>
#include <string>

namespace eng {
struct Template;
}

class PrefabCache {
 public:
  explicit PrefabCache(std::string prefabName) : prefabName(std::move(prefabName)) {}

  // Loads on first use; a missing template gives nothing and is tried again next time.
  std::shared_ptr<const eng::Template> get();

  std::string prefabName;
  std::shared_ptr<const eng::Template> prefab;
};
