/*
 * Binds template component names to the behaviour classes behind them, with one shared setup
 * function that does nothing.
 */
#include "game/player/PickupComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/player/BuildPoint.h"
#include "game/player/Market.h"
#include "game/player/ResArtifactObjBehaviour.h"
#include "game/player/ResBoxObjBehaviour.h"
#include "game/player/ResourcesObjBehaviour.h"
#include "game/player/Station.h"

namespace {

// Ignores the properties passed to it, so these components start with the values set in their own
// classes.
void none(eng::Component&, const eng::Props&) {}

}  // namespace

void registerPickupComponents() {
  eng::ComponentRegistry::add<ResourcesObjBehaviour>("ResourcesObjBehaviour", none);
  eng::ComponentRegistry::add<ResTechObjBehaviour>("ResTechObjBehaviour", none);
  eng::ComponentRegistry::add<ResArtifactObjBehaviour>("ResArtifactObjBehaviour", none);
  eng::ComponentRegistry::add<ResBoxObjBehaviour>("ResBoxObjBehaviour", none);
  eng::ComponentRegistry::add<Station>("Station", none);
  eng::ComponentRegistry::add<Market>("Market", none);
  // The two building prompts are registered by their concrete classes, whose constructors supply
  // the id and period that BuildingPrompt requires.
  eng::ComponentRegistry::add<BuildPoint>("BuildPoint", none);
  eng::ComponentRegistry::add<BuildedBuilding>("BuildedBuilding", none);
}
