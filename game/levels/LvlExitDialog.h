// The exit dialog of a level ("prefabs/Canvas Lvl Exit"), opened from the exit's prompt:
// on to the next stage, or back to base once the last stage is cleared. A full release
// lets nobody through while enemies remain.
//
// Layout paths: "bg" (closes), "panel/title", "panel/next" with its "label".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng::ui {
class Text;
}

class Player;

class LvlExitDialog : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Lvl Exit";
  static constexpr eng::Color NEXT_OFF{0.55f, 0.57f, 0.6f, 1.0f};

  eng::Ref<eng::ui::Text> title;
  eng::Ref<eng::ui::Text> nextText;

  static LvlExitDialog* show();
  static std::string titleFor(const Player& player);

  // num: the layout's button number; the dialog has one next button.
  void onNextClick(int num);
  void onBgClick();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void close();

  bool addedToOpened_ = false;
  bool closing_ = false;
};
