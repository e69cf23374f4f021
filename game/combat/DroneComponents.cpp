/*
 * Registers the drill weapon and placed-drone behaviours by name for the component registry, each
 * with a props handler that does nothing, so props have no effect here.
 */
#include "game/combat/DroneComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/DronePlaced.h"
#include "game/combat/WeaponDrillBehaviour.h"

namespace {

void none(eng::Component&, const eng::Props&) {}

}  // namespace

void registerDroneComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::add<WeaponDrillBehaviour>("WeaponDrillBehaviour", none);
  ComponentRegistry::add<DronePlaced01>("DronePlaced01", none);
  ComponentRegistry::add<DronePlacedDemo>("DronePlacedDemo", none);
}
