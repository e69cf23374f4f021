#include "engine/core/SceneManager.h"

#include <memory>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

struct State {
  std::unique_ptr<Scene> active;
  std::optional<std::string> pending;
  SceneManager::Loader loader;
  SceneManager::LoadFailedListener loadFailed;
};

State& s() {
  static State state;
  return state;
}

// What the last scene freed goes back to the system. Without it each worker thread's heap
// keeps the peak of the builds it ran, and resident memory creeps up stage after stage.
void releaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

Scene* SceneManager::activeScene() { return s().active.get(); }

void SceneManager::loadScene(std::string name) { s().pending = std::move(name); }

bool SceneManager::hasPendingLoad() { return s().pending.has_value(); }

void SceneManager::setLoader(Loader loader) { s().loader = std::move(loader); }
void SceneManager::setLoadFailedListener(LoadFailedListener listener) { s().loadFailed = std::move(listener); }

void SceneManager::unloadActive() {
  State& st = s();
  if (!st.active) return;
  st.active->unload();
  st.active.reset();
}

Scene& SceneManager::loadEmpty(std::string name) {
  unloadActive();
  s().active = std::make_unique<Scene>(std::move(name));
  return *s().active;
}

void SceneManager::applyPendingLoad() {
  State& st = s();
  if (!st.pending) return;
  std::string name = std::move(*st.pending);
  st.pending.reset();
  unloadActive();
  releaseFreedMemory();
  Scene& scene = loadEmpty(name);
  if (!st.loader) {
    Log::error("Scene \"" + name + "\": no scene loader installed");
    return;
  }
  // The loader names the file and the fault itself.
  if (!st.loader(scene, name) && st.loadFailed) st.loadFailed(name);
}

GameObject* findObject(std::string_view name) {
  Scene* scene = SceneManager::activeScene();
  return scene ? scene->find(name) : nullptr;
}

}  // namespace eng
