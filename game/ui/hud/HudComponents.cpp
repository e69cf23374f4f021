/*
 * Connects the heads-up display to the systems that use it. registerHudComponents adds the
 * component types under their names, installs the opener of the destroyed-vehicle dialog, binds
 * the panel's click action and finally hands steering a query for the covered screen areas. That
 * query gathers its answer from static values that the prompt and the information panel publish.
 */
#include "game/ui/hud/HudComponents.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ClickActions.h"
#include "game/core/Instance.h"
#include "game/movement/PlayerMovementUi.h"
#include "game/ui/hud/CanvasTracker.h"
#include "game/ui/dialogs/CentralDialogController.h"
#include "game/ui/hud/ControlCircleController.h"
#include "game/ui/hud/CounterPrinters.h"
#include "game/ui/hud/GameLeftInfoController.h"
#include "game/ui/hud/PlayerDestroyedDialogUpdater.h"
#include "game/ui/hud/ScreenTintPanelBehaviour.h"
#include "game/ui/hud/Tip04.h"
#include "game/ui/hud/Tips.h"

namespace {

// Shared by the registrations below: these components take nothing from the template's properties
// and keep their default field values.
void none(eng::Component&, const eng::Props&) {}

// Reads the published values anew on each call, so a prompt that appears or moves is seen by the
// next query. Until the information panel has measured itself, its size here is zero.
PlayerMovementScreenAreas hudScreenAreas() {
  PlayerMovementScreenAreas areas;
  areas.promptPossible = !Instance::GET().activeCommunications.possible.empty();
  areas.promptPos = {CentralDialogController::pos_x, CentralDialogController::pos_y};
  areas.promptSize = {CentralDialogController::size_x, CentralDialogController::size_y};
  areas.promptScaleFactor = CentralDialogController::scaleFactor;
  areas.infoPanelSizeScaled = {GameLeftInfoController::sizeScaled_x, GameLeftInfoController::sizeScaled_y};
  return areas;
}

}  // namespace

// Passes the function itself, not a snapshot of the areas, so calling this again just sets the
// same query.
void installHudScreenAreas() { PlayerMovementUi::setScreenAreasQuery(hudScreenAreas); }

void registerHudComponents() {
  eng::ComponentRegistry::add<ResPrinter>("ResPrinter", none);
  eng::ComponentRegistry::add<TechPrinter>("TechPrinter", none);
  eng::ComponentRegistry::add<ArtifactsPrinter>("ArtifactsPrinter", none);
  eng::ComponentRegistry::add<BossesCntPrinter>("BossesCntPrinter", none);
  eng::ComponentRegistry::add<ControlCircleController>("ControlCircleController", none);
  eng::ComponentRegistry::add<CanvasTracker>("CanvasTracker", none);
  eng::ComponentRegistry::add<GameLeftInfoController>("GameLeftInfoController", none);
  eng::ComponentRegistry::add<Tip01>("Tip01", none);
  eng::ComponentRegistry::add<Tip02>("Tip02", none);
  eng::ComponentRegistry::add<Tip03>("Tip03", none);
  eng::ComponentRegistry::add<Tip04>("Tip04", none);
  eng::ComponentRegistry::add<Tip05>("Tip05", none);
  eng::ComponentRegistry::add<ScreenTintPanelBehaviour>("ScreenTintPanelBehaviour", none);
  PlayerDestroyedDialogUpdater::installOpener();
  eng::ui::addClickAction("GameLeftInfoController.openInfo", [](eng::GameObject& button) {
    // The button may sit below the panel in the object tree, hence the search through its parents;
    // without a panel there the click does nothing.
    if (auto* panel = button.getComponentInParent<GameLeftInfoController>()) panel->openInfo();
  });
  installHudScreenAreas();
}
