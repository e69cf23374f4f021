/*
 * Runs a laid mine, which explodes either when a ground record sets it off or when its remaining
 * lifetime falls below three seconds. Both ways end in finish, which destroys the mine at once.
 */
#include "game/projectiles/MineProj.h"

#include "engine/render/Renderer.h"
#include "game/objects/BaseObj.h"

namespace {

constexpr ProjKind MINE_PROJ{.damage = 150, .speed = 0, .maxDist = 2, .distToHit = 0.5f, .lifeTimeSec = 15};

void explosion(float x, float y) {
  WeaponFx::play(WeaponFx::Sound::DESTROY_01, x, y);
  WeaponFx::show(WeaponFx::Effect::EXPLOSION_04, x, y);
}

}  // namespace

PrefabCache MineProj::prefab("prefabs/proj/mine");

MineProj::MineProj() : KindProj(MINE_PROJ) {}
MineProj* MineProj::create(float x, float y) { return spawn<MineProj>(prefab, x, y, 0.0f); }

bool MineProj::needDamage(const BaseObj& target) const { return !target.isFlying; }

void MineProj::onHit(eng::Vec2 pos, BaseObj&) {
  explosion(pos.x, pos.y);
  finish();
}

// KindProj::onUpdate is not called, so a lingering time in the row would never be counted down.
void MineProj::onUpdate() {
  if (!isActive) return;
  // Alpha falls from 1 at 6 seconds left to 0.5 at 3, where the mine explodes.
  if (lifeTimeSec < remainsLifeTimeToFade)
    if (eng::Renderer* r = render.get()) r->setAlpha(lifeTimeSec / remainsLifeTimeToFade);
  if (lifeTimeSec < remainsLifeTimeToExplode) {
    const eng::Vec2 p = transform().position();
    explosion(p.x, p.y);
    finish();
  }
}
