// The level chooser ("prefabs/Canvas Lvls Entrance"), opened from the entrance's prompt:
// a level number with arrows, the pickup bonuses of that level, and the button that
// starts it. A full release offers only the finished levels and the next one.
//
// Layout paths: "bg" (closes), "panel/row/title" between the arrow buttons "panel/row/left"
// and "panel/row/right" (each with a "glyph" text), "panel/bonus", "panel/mission".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng::ui {
class Graphic;
class Text;
}  // namespace eng::ui

class LvlsEntranceController : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Lvls Entrance";
  static constexpr eng::Color ARROW_ON = eng::Color::white();
  static constexpr eng::Color ARROW_OFF{0.45f, 0.47f, 0.5f, 1.0f};

  int lvlNum = 1;
  eng::Ref<eng::ui::Text> title;
  eng::Ref<eng::ui::Text> bonus;
  eng::Ref<eng::ui::Graphic> leftArrow;
  eng::Ref<eng::ui::Graphic> rightArrow;

  // Opens the chooser in the active scene; nullptr when there is none or the layout does
  // not load.
  static LvlsEntranceController* show();

  void onLeftClick();
  void onRightClick();
  void onMissionClick();
  void onBgClick();

  // The texts and arrows for lvlNum.
  void refresh();
  int maxChoosable() const;

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void close();

  bool addedToOpened_ = false;
  bool closing_ = false;
};
