/*
 * Makes the drill and both placed drones creatable by name; the shared callback ignores props
 * because these behaviours are set up in code.
 */
#include "game/weapons/DroneComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/weapons/DronePlaced.h"
#include "game/weapons/WeaponDrillBehaviour.h"

namespace {

void none(eng::Component&, const eng::Props&) {}

}  // namespace

void registerDroneComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::add<WeaponDrillBehaviour>("WeaponDrillBehaviour", none);
  ComponentRegistry::add<DronePlaced01>("DronePlaced01", none);
  ComponentRegistry::add<DronePlacedDemo>("DronePlacedDemo", none);
}
