/*
 * Registers the map's components under their names with an empty property reader, and binds two
 * click actions to names.
 */
#include "game/map/MapComponents.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ClickActions.h"
#include "game/map/MapCamUpdater.h"
#include "game/map/MapController.h"

namespace {
void none(eng::Component&, const eng::Props&) {}
}  // namespace

void registerMapComponents() {
  eng::ComponentRegistry::add<MapController>("MapController", none);
  eng::ComponentRegistry::add<MapMarker>("MapMarker", none);
  eng::ComponentRegistry::add<MapCamUpdater>("MapCamUpdater", none);
  eng::ComponentRegistry::add<StartGameSceneFromMap>("StartGameSceneFromMap", none);
  // The search goes up from the pressed button, so a button with no StartGameSceneFromMap among
  // its parents does nothing when clicked.
  eng::ui::addClickAction("StartGameSceneFromMap.openGameSceneClick", [](eng::GameObject& button) {
    if (auto* starter = button.getComponentInParent<StartGameSceneFromMap>()) starter->openGameSceneClick();
  });
  eng::ui::addClickAction("OpenMapScene.MapPressed", [](eng::GameObject&) { OpenMapScene::MapPressed(); });
}
