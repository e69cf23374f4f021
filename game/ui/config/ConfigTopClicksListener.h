// Chooser of the top weapon ("prefabs/Canvas Config Dialog Tower"), over the
// configuration screen: an owned weapon is fitted at once, another one is offered for
// resources.
#pragma once

#include <array>
#include <string>

#include "game/ui/config/ConfigChooser.h"

class ConfigTopClicksListener : public ConfigChooser {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Config Dialog Tower";
  // In the order of the weapon numbers.
  static constexpr std::array<ConfigChooserPanel, 8> PANELS = {{
      {1, "panelGun50", "ConfigTopClicksListener.onGun50Click"},
      {2, "panelRocketsR1", "ConfigTopClicksListener.onRocket1Click"},
      {3, "panelRocketsR2", "ConfigTopClicksListener.onRocket2Click"},
      {4, "panelGun150", "ConfigTopClicksListener.onGun150Click"},
      {5, "panelLaser", "ConfigTopClicksListener.onLaserClick"},
      {6, "panelWave", "ConfigTopClicksListener.onWaveClick"},
      {7, "panelRGun", "ConfigTopClicksListener.onRGunClick"},
      {8, "panelPlasma", "ConfigTopClicksListener.onPlasmaClick"},
  }};

  static ConfigTopClicksListener* show();

  void applyOrBuy(int weaponId, const std::string& buyDialogText, const std::string& buyDialogText2);
  void buyImpl(int weaponId);
  // A panel without an action.
  void stubClick() {}
  bool isPurchased(int id) const override;

  void awake() override;

 private:
  void apply(int weaponId);
};
