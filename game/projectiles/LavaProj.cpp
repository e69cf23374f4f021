/*
 * Defines the lava blob's row and spawns it, leaving its flight and its end to KindProj.
 */
#include "game/projectiles/LavaProj.h"

namespace {

using E = WeaponFx::Effect;

// maxDist is left out, so the distance set by the launcher stands. Landing shows a different
// effect from a direct hit, 0.12 cells further along the flight.
constexpr ProjKind LAVA_PROJ{.damage = 35,
                             .speed = 1.7f,
                             .splashDist = 0.9f,
                             .afterHitLifeTime = 1.5f,
                             .trail = "explosion-4-fire",
                             .hitSound = true,
                             .hitEffect = E::EXPLOSION_04,
                             .endEffect = E::EXPLOSION_04_LAVA,
                             .endSound = true};

}  // namespace

PrefabCache LavaProj::prefab("prefabs/proj/lava-proj");

LavaProj::LavaProj() : KindProj(LAVA_PROJ) {}
LavaProj* LavaProj::create(float x, float y, float angle) { return spawn<LavaProj>(prefab, x, y, angle); }
