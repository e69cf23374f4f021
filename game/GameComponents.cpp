/*
 * Fills the component registry with the game's behaviours, each under a string name: some classes
 * directly here, the rest through one register function per area. A direct entry pairs its class
 * with a configure callback that receives the component and the Props of its template, so settings
 * reach the fields through that callback. The names act as keys, so changing one here also means
 * changing the templates that use it.
 */
#include "game/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/actors/air/AirComponents.h"
#include "game/actors/SceneryComponents.h"
#include "game/actors/tanks/TankComponents.h"
#include "game/actors/TowerComponents.h"
#include "game/objects/BaseBehaviour.h"
#include "game/areas/CombatAreaComponents.h"
#include "game/weapons/DroneComponents.h"
#include "game/objects/LifeController.h"
#include "game/projectiles/WeaponComponents.h"
#include "game/core/SceneInvokers.h"
#include "game/levels/LevelsComponents.h"
#include "game/map/MapComponents.h"
#include "game/movement/PlayerMovement.h"
#include "game/player/PickupComponents.h"
#include "game/player/PlayerVehicle.h"
#include "game/presentation/CamUpdater.h"
#include "game/presentation/PresentationComponents.h"
#include "game/quests/QuestComponents.h"
#include "game/ui/config/ConfigComponents.h"
#include "game/ui/debug/DebugPanelController.h"
#include "game/ui/dialogs/DialogComponents.h"
#include "game/ui/hud/HudComponents.h"
#include "game/ui/texts/LocalText.h"
#include "game/ui/icons/IconPicture.h"
#include "game/ui/menus/MenuButtons.h"
#include "game/ui/menus/SettingsListeners.h"
#include "game/ui/trade/TradeComponents.h"

namespace {

// Configure callback for components without settings: the Props are ignored and the fields keep
// their initial values.
void none(eng::Component&, const eng::Props&) {}

}  // namespace

void registerGameComponents() {
  static bool done = false;
  if (done) return;
  // Set before the registrations rather than after them, so a nested call also returns at once.
  done = true;
  registerSceneInvokers();
  eng::ComponentRegistry::add<LifeController>("LifeController", none);
  eng::ComponentRegistry::add<DestroyIfDetachedChecker>("DestroyIfDetachedChecker", none);
  eng::ComponentRegistry::add<BaseBehaviour>("BaseBehaviour", none);
  eng::ComponentRegistry::add<CamUpdater>("CamUpdater", none);
  registerWeaponComponents();
  registerCombatAreaComponents();
  registerDroneComponents();
  eng::ComponentRegistry::add<PlayerVehicle>("PlayerVehicle", none);
  // The current field value is passed as the default, so a template that omits a key keeps what
  // the class set itself.
  eng::ComponentRegistry::add<PlayerMovement>("PlayerMovement", [](PlayerMovement& m, const eng::Props& p) {
    m.rotationSpeed = p.getFloat("rotationSpeed", m.rotationSpeed);
    m.instantRotation = p.getBool("instantRotation", m.instantRotation);
  });
  eng::ComponentRegistry::add<LocalText>("LocalText", LocalText::configure);
  registerDialogComponents();
  registerConfigComponents();
  registerTankComponents();
  registerAirComponents();
  registerPickupComponents();
  registerTowerComponents();
  registerSceneryComponents();
  registerDebugComponents();
  registerLevelsComponents();
  registerPresentationComponents();
  registerHudComponents();
  registerSettingsComponents();
  registerTradeComponents();
  registerMenuComponents();
  registerQuestComponents();
  registerMapComponents();
  registerIconComponents();
}
