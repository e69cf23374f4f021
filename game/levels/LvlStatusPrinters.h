// The labels of a level's status display; each writes its text only when it changes.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Graphic;
class Text;
}  // namespace eng::ui

// Enemies left on the stage. Each change pops the enemies image; when none are left the
// count gives way to the done image, which settles in from large and faint.
// Children: "icon" (the enemies image), "count" (the text), "done" (the done image).
class LvlRemainsPrinter : public eng::Component {
 public:
  static constexpr int QUIET_FRAMES = 2;
  static constexpr float POP_SCALE = 1.9f;
  static constexpr float POP_SPEED = 4.0f;
  static constexpr float DONE_SCALE = 3.0f;
  static constexpr float DONE_ALPHA = 0.2f;
  static constexpr float DONE_SHRINK_SPEED = 2.25f;
  static constexpr float DONE_FADE_IN_SPEED = 1.5f;

  eng::Ref<eng::ui::Text> count;
  eng::Ref<eng::ui::Graphic> icon;
  eng::Ref<eng::ui::Graphic> done;

  int shown = -1;
  int frames = 0;
  bool popGrowing = false;
  float iconScale = 1.0f;
  bool isDone = false;
  float doneScale = DONE_SCALE;
  float doneAlpha = DONE_ALPHA;

  void awake() override;
  void update() override;

 private:
  void animate(float dt);
};

// "stage / stages" of the level.
class LvlStagePrinter : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> label;
  std::string shown;

  void awake() override;
  void update() override;
};

// The player's tank level.
class LvlPrinter : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> label;
  int shown = -1;

  void awake() override;
  void update() override;
};
