/*
 * Puts the towers and the training target into the component registry, each under its own class
 * name, which is the key a template gives.
 */
#include "game/actors/TowerComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/actors/PassiveTarget.h"
#include "game/actors/Towers.h"

namespace {

// Shared by the entries below: none of them reads template settings, so what sets the kinds apart
// lies in their classes.
void none(eng::Component&, const eng::Props&) {}

}  // namespace

void registerTowerComponents() {
  eng::ComponentRegistry::add<Tower150>("Tower150", none);
  eng::ComponentRegistry::add<Tower2>("Tower2", none);
  eng::ComponentRegistry::add<Tower50>("Tower50", none);
  eng::ComponentRegistry::add<Tower50_2>("Tower50_2", none);
  eng::ComponentRegistry::add<Tower50_3>("Tower50_3", none);
  eng::ComponentRegistry::add<TowerRocket>("TowerRocket", none);
  eng::ComponentRegistry::add<TowerBunker1>("TowerBunker1", none);
  eng::ComponentRegistry::add<TowerStation>("TowerStation", none);
  eng::ComponentRegistry::add<TowerStation2>("TowerStation2", none);
  eng::ComponentRegistry::add<PassiveTarget>("PassiveTarget", none);
}
