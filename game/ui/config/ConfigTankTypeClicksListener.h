// Chooser of the hull ("prefabs/Canvas Config Dialog Tank Types"): an owned type is
// selected at once, another one is offered for its resources and technology.
#pragma once

#include <array>

#include "game/ui/config/ConfigChooser.h"

class ConfigTankTypeClicksListener : public ConfigChooser {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Config Dialog Tank Types";
  static constexpr std::array<ConfigChooserPanel, 4> PANELS = {{
      {1, "panel1", "ConfigTankTypeClicksListener.onClickPanel1"},
      {2, "panel2", "ConfigTankTypeClicksListener.onClickPanel2"},
      {3, "panel3", "ConfigTankTypeClicksListener.onClickPanel3"},
      {4, "panel4", "ConfigTankTypeClicksListener.onClickPanel4"},
  }};

  static ConfigTankTypeClicksListener* show();

  void applyOrBuy(int type);
  void buyImpl(int type);
  bool isPurchased(int id) const override;
  std::shared_ptr<const eng::Image> picture(int id) const override;

  void awake() override;

 private:
  void apply(int type);
};
