/*
 * Loads the template on demand and shares it between later calls.
 */
#include "game/core/PrefabCache.h"

#include "engine/resources/Resources.h"

std::shared_ptr<const eng::Template> PrefabCache::get() {
  if (!prefab) prefab = eng::Resources::loadTemplateRetryingMiss(prefabName);
  return prefab;
}
