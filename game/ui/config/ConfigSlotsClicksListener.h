// Chooser of the module for slot 1 or 2 ("prefabs/Canvas Config Dialog Slots"). A module
// is blocked when the other slot holds it, or when both are placed drones: the two placed
// drones never go together. A blocked module can be bought but is not fitted.
#pragma once

#include <array>
#include <string>

#include "game/ui/config/ConfigChooser.h"

class ConfigSlotsClicksListener : public ConfigChooser {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Config Dialog Slots";
  static constexpr std::array<ConfigChooserPanel, 10> PANELS = {{
      {9, "panelGun20", "ConfigSlotsClicksListener.onClickGun20"},
      {10, "panelDroneD1", "ConfigSlotsClicksListener.onClickWeaponDrone40"},
      {13, "panelDroneD2", "ConfigSlotsClicksListener.onClickLaserDrone"},
      {14, "panelDroneD3", "ConfigSlotsClicksListener.onClickFrostDrone"},
      {12, "panelArt", "ConfigSlotsClicksListener.onClickArt"},
      {15, "panelDroneD8", "ConfigSlotsClicksListener.onClickPlacedDrone"},
      {16, "panelDroneD9", "ConfigSlotsClicksListener.onClickDemoDrone"},
      {17, "panelShield", "ConfigSlotsClicksListener.onClickAddShield"},
      {18, "panelDurabilityRegen", "ConfigSlotsClicksListener.onClickHpRegen"},
      {19, "panelShootingMine", "ConfigSlotsClicksListener.onClicShootingMine"},
  }};

  int slotNum = 1;

  // Opens the chooser for slot 1 or 2.
  static ConfigSlotsClicksListener* show(int slotNum);

  // True when the module may not go into this slot beside the other one.
  bool isSimilarToOther(int weaponId) const;
  void applyOrBuy(int weaponId, const std::string& buyDialogText, const std::string& buyDialogText2);
  void buyImpl(int weaponId);
  void applyAndClose(int weaponId);
  bool isPurchased(int id) const override;

  void awake() override;

 private:
  bool isBlocked(int id) const override { return isSimilarToOther(id); }
  int otherSlot() const;
};
