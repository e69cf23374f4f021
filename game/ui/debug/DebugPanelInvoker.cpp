/*
 * Hides the debug button in full releases; elsewhere a click puts a copy of the panel into the
 * active scene, if any.
 */
#include "game/ui/debug/DebugPanelInvoker.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Template.h"
#include "game/core/BuildConfig.h"

void DebugPanelInvoker::awake() {
  if (BuildConfig::IS_FULL_RELEASE) gameObject().setActive(false);
}

void DebugPanelInvoker::openDebugPanel() {
  if (eng::Scene* scene = eng::SceneManager::activeScene()) eng::instantiate(PREFAB, *scene);
}
