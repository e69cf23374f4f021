// The vehicle configuration screen ("prefabs/Canvas Config Dialog"), opened at a station:
// shows the current fit (top weapon, two slots, durability and shield levels, hull) and
// opens the choosers and the level upgrades. It changes only the Player record; the
// vehicle refits itself from Player.config.
//
// Layout paths: "bg" (closes), "panel" (height follows the orientation), "panel/content"
// with the fit panels "Top Gun Panel", "Slot 1 Panel", "Slot 2 Panel" (see ConfigBtnPanel),
// "HP Panel" and "Shield Panel" (each "icon", "Text", "Text2") and "Tank Panel" ("RawImage",
// "Panel 2/Text", "Panel 2/Text2").
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/config/ConfigBtnPanel.h"

namespace eng::ui {
class RawImage;
class RectTransform;
class Text;
}  // namespace eng::ui
class ActiveCommunications;
class Player;

class ConfigDialogClicksListener : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Config Dialog";
  static constexpr float PORTRAIT_HEIGHT = 504.0f;
  static constexpr float LANDSCAPE_HEIGHT = 401.0f;

  // The open screen; nullptr when none is open.
  static inline ConfigDialogClicksListener* inastanse = nullptr;

  eng::Ref<eng::ui::RectTransform> mainPanelTransform;
  eng::Ref<eng::GameObject> contentPanelObj;
  eng::Ref<eng::ui::Text> hpTextObj1;
  eng::Ref<eng::ui::Text> hpTextObj2;
  eng::Ref<eng::ui::Text> shieldTextObj1;
  eng::Ref<eng::ui::Text> shieldTextObj2;
  eng::Ref<eng::ui::RawImage> tankIconObj;
  eng::Ref<eng::ui::Text> tankTextObj1;
  eng::Ref<eng::ui::Text> tankTextObj2;
  ActiveCommunications* communications = nullptr;
  Player* player = nullptr;
  ConfigBtnPanel panelTop{"Top Gun Panel"};
  ConfigBtnPanel panelSlot1{"Slot 1 Panel"};
  ConfigBtnPanel panelSlot2{"Slot 2 Panel"};
  int openedSaveCheckCountDown = 3;
  bool heightWasAdjustedForPort = false;

  // Opens the screen in the active scene (the open one if there is one already); nullptr
  // when there is no scene or the layout does not load.
  static ConfigDialogClicksListener* show();
  // Refills the open screen after a chooser changed the fit.
  static void notifyUpdateRequired();

  static const std::string& getTankTypeTitle(int tankType);
  static const std::string& getTankTypeSubtitle(int tankType);
  static bool canHitFly(int id);
  // The price of the next level from level L, in resources for HP, technology for shield.
  static int upgradePrice(int lvl);
  static bool isPortrait();

  // The fitted hull's icon.
  std::shared_ptr<const eng::Image> getTankTypeSprite() const;
  int getHpUpgradePrice() const;
  int getShieldUpgradePrice() const;
  void updateButtons();

  void onBgClick();
  void onTowerSlotClick();
  void onSlot1Click();
  void onSlot2Click();
  void onHpClick();
  void onShieldClick();
  void onTankTypeClick();
  int onHpBuyClickImlp();
  int onShieldBuyClickImlp();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void updateWeapon(ConfigBtnPanel& panel, const std::string& prefix, int id, bool top);
  void updateLevels();
  void adjustHeight();
  // Outside the levels edition, when nothing fitted can hit flying targets.
  void warnIfNoAirWeapon() const;

  bool closing_ = false;
};
