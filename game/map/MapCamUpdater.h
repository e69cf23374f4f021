// The map's camera: starts over the player, pans with the arrow keys or by dragging
// (the grabbed point stays under the pointer), and stays over the explored regions.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
}

class MapCamUpdater : public eng::Component {
 public:
  static constexpr float HEIGHT = 55.0f;

  eng::Ref<eng::Camera> cam;
  float pos_x = 0.0f;
  float pos_y = 0.0f;
  float pos_z = -10.0f;
  int lastW = 0;
  int lastH = 0;
  bool grabbing = false;
  eng::Vec2 grab{};
  bool boundsInited = false;
  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;

  // Half the visible height: 55 on a portrait screen, less on a wide one so the longer
  // side shows the same.
  static float cameraHeightFor(int width, int height);

  int executionOrder() const override { return 1000; }
  void start() override;
  void lateUpdate() override;

 private:
  void move();
  void initBounds();
  void apply();
};

// The map's return button: "GameScene" loads on the third frame after the press.
class StartGameSceneFromMap : public eng::Component {
 public:
  int framesToStart = -1;

  void openGameSceneClick();
  void update() override;
};

struct OpenMapScene {
  // The heads-up display's map button.
  static void MapPressed();
};
