/*
 * Binds each bullet, rocket, energy, lava, mine and laser component class to a text name in the
 * engine's component registry. All the entries share one property callback that does nothing.
 */
#include "game/combat/WeaponComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/BulletShells.h"
#include "game/combat/Bullets.h"
#include "game/combat/EnergyProj.h"
#include "game/combat/LaserLine.h"
#include "game/combat/LavaProj.h"
#include "game/combat/MineProj.h"
#include "game/combat/Rockets.h"

namespace {

// Ignores both the component and its properties, so values supplied for these names change nothing
// through this callback.
void none(eng::Component&, const eng::Props&) {}

}  // namespace

// The text names are independent of the C++ class names: renaming a class leaves its registered
// name as it was, and changing the text changes the key.
void registerWeaponComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::add<Bullet20>("Bullet20", none);
  ComponentRegistry::add<Bullet40>("Bullet40", none);
  ComponentRegistry::add<Bullet40Frost>("Bullet40Frost", none);
  ComponentRegistry::add<Bullet50>("Bullet50", none);
  ComponentRegistry::add<Bullet150>("Bullet150", none);
  ComponentRegistry::add<Bullet150ArtSupport>("Bullet150ArtSupport", none);
  ComponentRegistry::add<Bullet150AirForce>("Bullet150AirForce", none);
  ComponentRegistry::add<BulletSmoke>("BulletSmoke", none);
  ComponentRegistry::add<BulletToxic>("BulletToxic", none);
  ComponentRegistry::add<Rocket01>("Rocket01", none);
  ComponentRegistry::add<Rocket02>("Rocket02", none);
  ComponentRegistry::add<PlasmaProj>("PlasmaProj", none);
  ComponentRegistry::add<RProj>("RProj", none);
  ComponentRegistry::add<WaveProj>("WaveProj", none);
  ComponentRegistry::add<LavaProj>("LavaProj", none);
  ComponentRegistry::add<MineProj>("MineProj", none);
  ComponentRegistry::add<LaserLine>("LaserLine", none);
}
