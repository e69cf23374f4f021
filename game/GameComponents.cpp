#include "game/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/actors/AirComponents.h"
#include "game/actors/SceneryComponents.h"
#include "game/actors/TankComponents.h"
#include "game/actors/TowerComponents.h"
#include "game/combat/BaseBehaviour.h"
#include "game/combat/CombatAreaComponents.h"
#include "game/combat/DroneComponents.h"
#include "game/combat/LifeController.h"
#include "game/combat/WeaponComponents.h"
#include "game/core/SceneInvokers.h"
#include "game/levels/LevelsComponents.h"
#include "game/movement/PlayerMovement.h"
#include "game/player/PickupComponents.h"
#include "game/player/PlayerVehicle.h"
#include "game/presentation/CamUpdater.h"
#include "game/presentation/PresentationComponents.h"
#include "game/ui/ConfigComponents.h"
#include "game/ui/DebugPanelController.h"
#include "game/ui/DebugPanelInvoker.h"
#include "game/ui/DialogComponents.h"
#include "game/ui/FpsPrinter.h"
#include "game/ui/HudComponents.h"
#include "game/ui/LocalText.h"
#include "game/ui/MenuButtons.h"
#include "game/ui/PlayerDestroyedDialogUpdater.h"
#include "game/ui/ScreenTintPanelBehaviour.h"
#include "game/ui/SettingsListeners.h"
#include "game/ui/TradeComponents.h"

namespace {

void none(eng::Component&, const eng::Props&) {}

}  // namespace

void registerGameComponents() {
  static bool done = false;
  if (done) return;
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
  eng::ComponentRegistry::add<ScreenTintPanelBehaviour>("ScreenTintPanelBehaviour", none);
  eng::ComponentRegistry::add<FpsPrinter>("FpsPrinter", none);
  eng::ComponentRegistry::add<DebugPanelInvoker>("DebugPanelInvoker", none);
  eng::ComponentRegistry::add<DebugPanelController>("DebugPanelController", none);
  registerDebugPanelActions();
  PlayerDestroyedDialogUpdater::installOpener();
  registerLevelsComponents();
  registerPresentationComponents();
  registerHudComponents();
  registerSettingsComponents();
  registerTradeComponents();
  registerMenuComponents();
}
