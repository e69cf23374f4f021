/*
 * Registers each projectile class, and the laser beam, with the engine's component registry under
 * a text name.
 */
#include "game/projectiles/WeaponComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/projectiles/BulletShells.h"
#include "game/projectiles/Bullets.h"
#include "game/projectiles/EnergyProj.h"
#include "game/projectiles/LaserLine.h"
#include "game/projectiles/LavaProj.h"
#include "game/projectiles/MineProj.h"
#include "game/projectiles/Rockets.h"

namespace {

// The shared property reader for these types. It ignores the properties it is given, because the
// numbers come from the constexpr rows and the classes themselves.
void none(eng::Component&, const eng::Props&) {}

}  // namespace

// The names are the type names used in templates, so renaming a class must not change its text
// here unless the templates change too. A new projectile class needs its own line.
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
