// One scene at a time. A load asked for during a frame happens at its end: the old
// scene's destroy hooks run first, then the new scene is built from its file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Scene;
class GameObject;

class SceneManager {
 public:
  static Scene* activeScene();
  static void loadScene(std::string name);
  static bool hasPendingLoad();
  // Builds a scene's objects from its file; installed by the resources module.
  using Loader = std::function<bool(Scene& scene, const std::string& name)>;
  static void setLoader(Loader loader);
  // Called with the scene's name when the loader could not build it (the empty scene
  // stays active), so the game can tell the player.
  using LoadFailedListener = std::function<void(const std::string& name)>;
  static void setLoadFailedListener(LoadFailedListener listener);

  // Engine side: switch now if a load is pending.
  static void applyPendingLoad();
  // Replaces the active scene with an empty one (tests, tools); old hooks run first.
  static Scene& loadEmpty(std::string name);
  static void unloadActive();
};

// First active object with this name in the active scene.
GameObject* findObject(std::string_view name);

}  // namespace eng
