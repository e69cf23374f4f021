/*
 * Drives the four bosses from one table of kinds, which supplies weapons, turrets, gun offset and
 * track scale. Attaching a record fits the weapons and gives the movement its record, while start
 * looks up the child objects and components by name or type. Each update of a living boss moves
 * the hull, limits and reports its position, then runs tracks and weapons, and turns the turrets
 * last, so they aim from the hull's new place.
 */
#include "game/actors/Boss01.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/actors/ObjVisibility.h"
#include "game/weapons/ArtSupport.h"
#include "game/objects/BaseObj.h"
#include "game/weapons/Guns.h"
#include "game/weapons/GunsHighArc.h"
#include "game/weapons/WeaponDrones.h"
#include "game/weapons/WeaponRange.h"
#include "game/core/Settings.h"

namespace {

constexpr float C = Boss01::C;
// In points: C is one cell, so the two guns of Boss01 sit 0.62 of a cell ahead of and behind the
// hull centre.
constexpr float kBoss01Offset = 0.62f * C;
constexpr float kBoss0203Offset = 0.1f * C;

// The twin guns fire from the front and the rear turret.
constexpr ActorWeapon kBoss01Weapons[] = {
    {makeWeapon<Gun150>, WeaponRange::EXTRA_LARGE, true, kBoss01Offset},
    {makeWeapon<Gun150>, WeaponRange::EXTRA_LARGE, true, -kBoss01Offset},
};
// Row order matters: RGun comes first and so is turret weapon 0, the index that kBoss02Turrets
// refers to.
constexpr ActorWeapon kBoss02Weapons[] = {
    {makeWeapon<RGun>, WeaponRange::EXTRA_LARGE, true, -kBoss0203Offset},
    {makeWeapon<WeaponDrone40>, WeaponRange::LARGE},
    {makeWeapon<WeaponDrone40>, WeaponRange::LARGE},
};
constexpr ActorWeapon kBoss03Weapons[] = {
    {makeWeapon<RocketLauncher2>, WeaponRange::EXTRA_LARGE, true, kBoss0203Offset},
    {makeWeapon<WeaponDroneFrost>, WeaponRange::LARGE},
    {makeWeapon<WeaponDroneFrost>, WeaponRange::LARGE},
};
// A base offset of 0.0f keeps the weapon's own, while the last number, being non-negative,
// replaces the gun offset if the weapon is a Gun. PlasmaGun has turret set to false and fires from
// the hull.
constexpr ActorWeapon kBoss04Weapons[] = {
    {makeWeapon<WaveGun>, WeaponRange::EXTRA_LARGE, true, 0.0f, 0.75f * C},
    {makeWeapon<PlasmaGun>, WeaponRange::MEDIUM, false, 0.0f, 0.6f * C},
    {makeWeapon<ArtSupport>, WeaponRange::EXTRA_LARGE},
};

// The second turret follows weapon 1, the gun with the negative offset, and rests at 180 degrees,
// facing backwards.
constexpr BossTurret kBoss01Turrets[] = {{"top", 0, 0.6f, 0.0f}, {"top2", 1, 0.6f, 180.0f}};
constexpr BossTurret kBoss02Turrets[] = {{"top", 0, 1.0f, 0.0f}};
constexpr BossTurret kBoss03Turrets[] = {{"top", 0, 0.75f, 0.0f}};
constexpr BossTurret kBoss04Turrets[] = {{"top", 0, 0.6f, 0.0f}};

// The Boss01 row has to stay first, since kindOf falls back to row 0. The spans point into the
// arrays above, which live as long as the program.
constexpr BossKind kKinds[] = {
    {"Boss01", kBoss01Offset, kBoss01Weapons, kBoss01Turrets, 1.4f},
    {"Boss02", kBoss0203Offset, kBoss02Weapons, kBoss02Turrets, 1.4f},
    {"Boss03", kBoss0203Offset, kBoss03Weapons, kBoss03Turrets, 1.8f},
    {"Boss04", 0.0f, kBoss04Weapons, kBoss04Turrets, 1.4f},
};

}  // namespace

const BossKind& Boss01::kindOf(std::string_view behaviour) {
  auto it =
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const BossKind& k) { return k.behaviour == behaviour; });
  return it != std::end(kKinds) ? *it : kKinds[0];
}

Boss01::Boss01() : Boss01(kindOf("Boss01")) {}

// The kind is kept by reference, so a row passed in has to outlive the boss; the rows of kKinds
// do.
Boss01::Boss01(const BossKind& kind) : kind(kind), offset(kind.offset) {}

void Boss01::onBaseAttached() {
  setupWeapon();
  movement.initBase(baseObj);
}

void Boss01::setupWeapon() { fitActorWeapons(kind.weapons, weapons, baseObj); }

void Boss01::start() {
  eng::GameObject& go = gameObject();
  top1 = go.findChild("top");
  // A boss without this child gets an empty handle, and update skips that turret.
  top2 = go.findChild("top2");
  if (eng::GameObject* t = top1.get()) topRenderer1 = t->getComponent<eng::Renderer>();
  if (eng::GameObject* t = top2.get()) topRenderer2 = t->getComponent<eng::Renderer>();
  rb = go.getComponent<eng::Rigidbody2D>();
  collider2d = go.getComponent<eng::Collider2D>();
  bottomRenderer = go.getComponent<eng::Renderer>();
  if (eng::GameObject* s = go.findChild("smoke-1")) particles1 = s->getComponent<eng::ParticleSystem>();
  if (eng::GameObject* s = go.findChild("smoke-2")) particles2 = s->getComponent<eng::ParticleSystem>();
  movement.initBody(transform());
  tracks.recalcToScaleMult(kind.trackScale);
  tracks.transform = &go;
  tracks.lifetimeMax = Settings::tracksOnAntoherLifetime;
  if (baseObj) transform().setRotation(baseObj->rotation);
  lifeIndicator.yOffset = LIFE_BAR_Y_OFFSET;
  checkDeathState();
}

void Boss01::update() {
  onUpdate1();
  checkDeathState();
  lifeIndicator.onObjectCycle(baseObj.get());
  if (!baseObj || baseObj->isDeath) return;
  movement.cycle();
  // Static: nothing the boss runs into pushes it about.
  limitPositionByRegion(transform(), rb.get(), eng::BodyType::Static);
  // The limit may have put the boss back; the movement goes on from where it stands.
  movement.initBody(transform());
  // Reported after the limit, so the record receives the corrected position and not the one the
  // movement asked for.
  notifyBaseObjPosition(transform());
  tracks.cycle();
  weapons.cycle();
  // Turrets are paired with rows by position: row 0 turns "top", row 1 turns "top2". For Boss01, i
  // = 1 takes weapon 1, 0.6 of the turret speed and a rest angle of 180. The double bound keeps i
  // inside both the rows and these two handles.
  const eng::ObjRef* tops[] = {&top1, &top2};
  for (size_t i = 0; i < kind.turrets.size() && i < std::size(tops); ++i) {
    eng::GameObject* turret = tops[i]->get();
    if (!turret) continue;
    const BossTurret& row = kind.turrets[i];
    const auto index = static_cast<size_t>(row.weapon);
    weapons.attachTopTransform(index, turret->transform());
    updateTopAngle(weapons.getTargetOfTopWeapon(index).get(), turret->transform(), transform(), row.mult,
                   row.noTargetAdditionalAngle, row.weapon);
  }
}

void Boss01::onDeath() {
  setRenderersVisible(gameObject(), false);
  // Hiding the renderers does not stop collisions, so the collider goes off too; otherwise an
  // unseen boss would still block the way.
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(false);
  setSmoke(false);
}

void Boss01::onResurrect() {
  setRenderersVisible(gameObject(), true);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(true);
  setSmoke(true);
  moveTransformToXY(transform());
  // Has to follow the move above, so that the movement starts from the place where the boss was
  // put.
  movement.initBody(transform());
}

void Boss01::setSmoke(bool playing) {
  // Either emitter may be missing from the template, hence the null check.
  for (eng::ParticleSystem* p : {particles1.get(), particles2.get()}) {
    if (!p) continue;
    if (playing)
      p->play();
    else
      p->stop();
  }
}

void Boss01::onDestroy() {
  lifeIndicator.destroyBar();
  BaseBehaviour::onDestroy();
}
