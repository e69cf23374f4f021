// The one-line account a headless run prints at its end. The program fills what the
// engine knows (scene, frames, objects); the game installs a hook for the rest. Fields
// left empty print as null.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

struct RunSummary {
  struct Player {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float hp = 0.0f;
    float hpMax = 0.0f;
    float shield = 0.0f;
    float shieldMax = 0.0f;
  };

  std::optional<std::string> scene;
  int frames = 0;
  std::optional<Player> player;
  std::optional<int> resources;
  std::optional<int> technology;
  std::optional<int> level;
  std::optional<float> exp;
  std::optional<int> enemiesRemaining;
  std::optional<int> liveObjects;
  std::optional<int> activeChunks;

  // {"scene":…,"frames":…,"player":{…},…} on one line, keys in this order.
  std::string toJson() const;

  // The game's part; runs while the last scene is still loaded.
  using Hook = std::function<void(RunSummary&)>;
  static void setHook(Hook hook);
  static const Hook& hook();
};

}  // namespace eng
