// What leads the player to the current quest: the arrow at the screen's edge, the
// pulsing marker of four arrows at the target, and the button with the description.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Direction.h"
#include "game/core/Progress.h"
#include "game/core/Tasks.h"
#include "game/world/Cell.h"

namespace eng::ui {
class Image;
class RectTransform;
}  // namespace eng::ui

class Player;

class QuestArrowController : public eng::Component {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  QuestArrowController();

  eng::Ref<eng::ui::RectTransform> rectTransform;
  eng::Ref<eng::ui::Image> image;
  eng::Color color;
  Direction direction;
  Player& player;
  bool wasEnabled = true;
  float distToStartFade = 7.0f * C;
  float distToFullFade = 5.0f * C;
  Progress baseAlpha;
  float alphaMult = 1.0f;
  PeriodicTask<bool> isTargetOnScreen;
  PeriodicTask2 sizeCheck;
  float lastAppliedSide = 0.0f;
  bool waitForNewSize = true;

  // 0 on screen; by the distance off screen: 0 nearer than 5 cells, 1 from 7 cells.
  static float alphaMultFor(bool onScreen, float dist);
  // Three quarters of a cell on screen, in canvas units.
  static float sideFor(float screenWidth, float visibleCells, float canvasScale);
  void checkSize();

  void awake() override;
  void update() override;

 private:
  float lastAlpha_ = -1.0f;
};

class QuestTarget : public eng::Component {
 public:
  static constexpr float DELTA = 0.25f * static_cast<float>(Cell::POINTS_IN_CELL);

  QuestTarget();

  eng::ObjRef arrow1, arrow2, arrow3, arrow4;
  float startX1 = 0, startY1 = 0, startX2 = 0, startX3 = 0, startY3 = 0, startY4 = 0;
  IntervalProgress progress{1.0f, 1.0f, 0.0f};
  PeriodicTask<bool> isNearScreen;
  bool wasActive = true;

  void start() override;
  void update() override;
};

struct OpenQuestDialog {
  // The quest button: the current quest's description.
  static void open();
};
