// One invoker per playable scene forwards the engine's hooks to GameData.
#pragma once

#include "engine/core/Component.h"

class Player;

class SceneInvoker : public eng::Component {
 public:
  // The world streams and activates before the objects in it update.
  int executionOrder() const override { return -100; }
};

class MenuSceneDataInvoker : public SceneInvoker {
 public:
  void start() override;
  void update() override;
  void onDestroy() override;
};

class GameSceneDataInvoker : public SceneInvoker {
 public:
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;
};

class LevelsMenuSceneDataInvoker : public SceneInvoker {
 public:
  LevelsMenuSceneDataInvoker();
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

 private:
  Player& player;
};

class LevelsGameSceneDataInvoker : public SceneInvoker {
 public:
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;
};

void registerSceneInvokers();
