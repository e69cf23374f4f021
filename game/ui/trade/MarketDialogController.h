// The market's exchange ("prefabs/Canvas Market"), opened by the central prompt button at
// a market: 10 resources for 4 technology, 10 technology for 17 resources, and the way
// to the store. A side the player cannot pay is greyed and its click does nothing.
//
// Layout paths: "bg" (closes), "panel/bt1" and "panel/bt2" (every Text under each is
// coloured), "panel/bt3" (the store).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng::ui {
class Text;
}  // namespace eng::ui
class ActiveCommunications;
class Player;

class MarketDialogController : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Market";
  static constexpr int EXCHANGE_GIVE = 10;
  static constexpr int RES_TO_TECH_GET = 4;
  static constexpr int TECH_TO_RES_GET = 17;
  static constexpr eng::Color TEXT_ON{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr eng::Color TEXT_GREY{0.5f, 0.5f, 0.5f, 1.0f};

  std::vector<eng::Ref<eng::ui::Text>> bt1Texts;
  std::vector<eng::Ref<eng::ui::Text>> bt2Texts;
  ActiveCommunications* communications = nullptr;
  Player* player = nullptr;

  // Opens the dialog in the active scene; nullptr when there is no scene or the layout
  // does not load.
  static MarketDialogController* show();

  void onResToTech();
  void onTechToRes();
  void onOther();
  void onClickBg();

  void awake() override;
  void onDestroy() override;

 private:
  void updateColors();
  void close();

  bool closing_ = false;
};
