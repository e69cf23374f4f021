/*
 * Runs the player's tank: each frame it moves the record along with the hull, cycles the weapons,
 * turns the turret and checks whether the fit or the progress behind the limits has changed. A
 * change triggers a refit in a fixed order: hull if the type differs, then weapons and turret,
 * then limits. HP and shield live in the object record while the vehicle runs and are copied to
 * Player at the end of each frame. Start and the attaching of the record may come in either order,
 * and refits wait until both have happened.
 */
#include "game/player/PlayerVehicle.h"

#include <array>
#include <charconv>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/Settings.h"
#include "game/core/TimeUtils.h"
#include "game/movement/PlayerMovement.h"
#include "game/objects/BaseObj.h"
#include "game/player/Player.h"
#include "game/player/PlayerTankType.h"
#include "game/weapons/WeaponFactory.h"

namespace {

// Start finds the parts by these names, and replacement parts are given the same names, so a
// lookup by name works after a refit too.
constexpr const char* kTopName = "tank-player-top-40";
constexpr const char* kBottomName = "tank-player-01";

// Modules whose effect the vehicle applies itself.
constexpr int kModuleAddShield = 17;
constexpr int kModuleHpRegen = 18;
// What the HP module gives: extra maximum HP in the levels edition, regeneration elsewhere.
constexpr float kHpForRegenModuleInLevels = 40.0f;
constexpr float kHpRegenOfModule = 5.0f;

constexpr float kGodLimit = 100000.0f;
constexpr float kGodShieldRegen = 10000.0f;

struct Hull {
  int tankType;
  float hpMult;
  float shieldMult;
  float baseVelocity;
  std::string_view prefab;
};

// The first row is also every type outside the table.
constexpr std::array<Hull, 4> kHulls = {{
    {PlayerTankType::T01, 1.0f, 1.0f, 7200.0f, "prefabs/player-bottom/player-bottom-1"},
    {PlayerTankType::T02, 1.2f, 1.0f, 6480.0f, "prefabs/player-bottom/player-bottom-2"},
    {PlayerTankType::T03, 0.9f, 0.9f, 8280.0f, "prefabs/player-bottom/player-bottom-3"},
    {PlayerTankType::T04, 0.9f, 1.4f, 7200.0f, "prefabs/player-bottom/player-bottom-4"},
}};

// Falls back to the first row instead of failing, so an unknown stored type still yields a usable
// hull; PlayerTankType::getPrice throws for the same input.
const Hull& hullOf(int tankType) {
  for (const Hull& h : kHulls)
    if (h.tankType == tankType) return h;
  return kHulls[0];
}

struct Turret {
  int topWeapon;
  std::string_view prefab;
};

// Top weapons without a row, such as 1, get the default turret below.
constexpr std::array<Turret, 7> kTurrets = {{
    {2, "prefabs/player-top/player-top-rocket-1"},
    {3, "prefabs/player-top/player-top-rocket-2"},
    {4, "prefabs/player-top/player-top-150"},
    {5, "prefabs/player-top/player-top-laser"},
    {6, "prefabs/player-top/player-top-wave"},
    {7, "prefabs/player-top/player-top-r"},
    {8, "prefabs/player-top/player-top-plasma"},
}};
constexpr std::string_view kDefaultTurret = "prefabs/player-top/player-top-50";

bool hasModule(const PlayerVehicleConfig& fit, int module) { return fit.slot1 == module || fit.slot2 == module; }

int asInt(size_t n) { return static_cast<int>(n); }

// A current value kept in proportion when its maximum changes. An old maximum of 0 is a
// damaged record with nothing to scale from: it starts full rather than NaN.
float rescaled(float value, float oldMax, float newMax) {
  // Written as a negated comparison so that a NaN maximum is caught as well as zero and negatives.
  // Otherwise the share is kept: 50 of 100 HP becomes 60 when the maximum rises to 120.
  if (!(oldMax > 0.0f)) return newMax;
  return ProjectMath::limit(value * newMax / oldMax, 0.0f, newMax);
}

std::string text(float value) {
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("?");
}

// Switches only the drawing; the object and its behaviours stay, which lets a dead vehicle be
// shown again without rebuilding it.
void setRenderersEnabled(eng::GameObject* object, bool enabled) {
  if (!object) return;
  std::vector<eng::Renderer*> renderers;
  object->getComponentsInChildren<eng::Renderer>(renderers, true);
  for (eng::Renderer* r : renderers) r->setEnabled(enabled);
}

// Out of the tree at once, so nothing finds the old part by name before it goes.
void detachAndDestroy(eng::GameObject* object) {
  if (!object) return;
  object->transform().setParent(nullptr);
  eng::destroy(object);
}

}  // namespace

PlayerVehicle::PlayerVehicle() : player(Instance::GET().player) {}

float PlayerVehicle::getBuildingsMult() { return BuildConfig::IS_LEVELS ? 3.0f : 1.0f; }

float PlayerVehicle::getHpMult(int tankType) { return hullOf(tankType).hpMult; }
float PlayerVehicle::getShieldMult(int tankType) { return hullOf(tankType).shieldMult; }
float PlayerVehicle::getBaseVelocity(int tankType) { return hullOf(tankType).baseVelocity; }
std::string_view PlayerVehicle::getBottomPrefabName(int tankType) { return hullOf(tankType).prefab; }

std::string_view PlayerVehicle::getTopPrefabName(int topId) {
  for (const Turret& t : kTurrets)
    if (t.topWeapon == topId) return t.prefab;
  return kDefaultTurret;
}

// Level 1 adds nothing, and the hull multiplier applies to the whole sum, bonuses included.
// Outside the levels edition, level 1 with 5 artifacts and 2 HP buildings on hull 2 gives (0 + 100
// + 5 + 0 + 2) * 1.2 = 128.4.
float PlayerVehicle::calcMaxHp(const Player& player) {
  const PlayerVehicleConfig& fit = player.config;
  const float extra = BuildConfig::IS_LEVELS && hasModule(fit, kModuleHpRegen) ? kHpForRegenModuleInLevels : 0.0f;
  const float sum = static_cast<float>(fit.hpLvl - 1) + BASE_HP +
                    HP_FOR_ARTIFACT * static_cast<float>(player.artifacts.size()) + extra +
                    getBuildingsMult() * static_cast<float>(player.buildings.getHpCount());
  return sum * getHpMult(fit.tankType);
}

// Built like the HP limit. With 3 bosses, shield level 2, the shield module and no buildings, hull
// 4 gets (6 + 1 + 20 + 35) * 1.4 = 86.8.
float PlayerVehicle::calcMaxShield(const Player& player) {
  const PlayerVehicleConfig& fit = player.config;
  const float add = hasModule(fit, kModuleAddShield) ? SHIELD_FOR_ADD : 0.0f;
  const float sum = SHIELD_FOR_BOSS * static_cast<float>(player.defeatedBosses.size()) +
                    static_cast<float>(fit.shieldLvl - 1) + BASE_SHIELD + add +
                    getBuildingsMult() * static_cast<float>(player.buildings.getShieldCount());
  return sum * getShieldMult(fit.tankType);
}

// Takes neither the hull multiplier nor the edition's building multiplier: two such buildings give
// 5 per second in either edition.
float PlayerVehicle::calcShieldRegen(const Player& player) {
  return static_cast<float>(player.buildings.getShieldRegenCount()) + BASE_SHIELD_REGEN;
}

void PlayerVehicle::start() {
  top = gameObject().findChild(kTopName);
  if (eng::GameObject* hull = gameObject().findChild(kBottomName)) takeHullParts(*hull);
  // Does nothing if the record has not been attached yet; onBaseAttached then makes the same call
  // later.
  applyCachedHpAndShield();
  started = true;
  lastInstance = this;
}

void PlayerVehicle::onBaseAttached() {
  attached = true;
  // Set up first and handed the record only now: the profile's HP and shield still go in.
  if (started) applyCachedHpAndShield();
}

// Every reference into the hull is taken here, both at start and after a swap, so none keeps
// pointing at the replaced hull.
void PlayerVehicle::takeHullParts(eng::GameObject& hull) {
  bottom = &hull;
  tracks.transform = &hull;
  tracks.lifetimeMax = Settings::tracksOnPlayerLifetime;
  collider2d = hull.getComponentInChildren<eng::Collider2D>(true);
  if (eng::Collider2D* c = collider2d.get(); c && Settings::isGhost) c->setEnabled(false);
  movement = hull.getComponent<PlayerMovement>();
}

void PlayerVehicle::applyCachedHpAndShield() {
  if (!baseObj) return;
  baseObj->hp = player.hp;
  baseObj->shield = player.shield;
  baseObj->hpMax = player.hpMax;
  baseObj->shieldMax = player.shieldMax;
  // A profile saved with no HP left starts dead, and its death time is set to now, so any wait
  // measured from it begins at this load.
  if (baseObj->hp <= 0.0f) {
    baseObj->isDeath = true;
    baseObj->lastDeathTime = TimeUtils::getMillis();
    if (eng::GameObject* hull = bottom.get()) notifyBaseObjPosition(hull->transform());
  }
}

void PlayerVehicle::cacheHpAndShield() {
  if (!baseObj) return;
  player.hp = baseObj->hp;
  player.shield = baseObj->shield;
  player.hpMax = baseObj->hpMax;
  player.shieldMax = baseObj->shieldMax;
}

void PlayerVehicle::update() {
  // Movement gets the record on the first frame after both start and attachment, whichever came
  // last. This flag also opens the way for updateConfigIfNeeded.
  if (!finallyInited && started && attached) {
    if (PlayerMovement* m = movement.get()) m->attachBaseObj(baseObj);
    finallyInited = true;
  }
  checkDeathState();
  // A dead vehicle neither reports its position nor fires, but the indicator, refits and the copy
  // to Player below still run.
  if (baseObj && !baseObj->isDeath) {
    if (eng::GameObject* hull = bottom.get()) notifyBaseObjPosition(hull->transform());
    tracks.cycle();
    weapons.cycle(Instance::GET().timeController.getPlayerScale());
    updateTopWeaponTransformAndAngle();
  }
  lifeIndicator.onObjectCycle(baseObj.get());
  // The refit comes before the copy, so new limits and rescaled values reach Player in the same
  // frame.
  updateConfigIfNeeded();
  cacheHpAndShield();
}

void PlayerVehicle::updateTopWeaponTransformAndAngle() {
  eng::GameObject* turret = top.get();
  eng::GameObject* hull = bottom.get();
  if (!turret || !hull) return;
  // Turret and hull are siblings under the vehicle, so the turret does not follow by itself and
  // has to be moved onto the hull each time.
  turret->transform().setPosition(hull->transform().position());
  weapons.attachTopTransform(turret->transform());
  std::shared_ptr<BaseObj> target = weapons.getTargetOfTopWeapon();
  updateTopAngle(target.get(), turret->transform(), hull->transform(), Instance::GET().timeController.getPlayerScale(),
                 0.0f, 0);
}

void PlayerVehicle::updateConfigIfNeeded() {
  if (!finallyInited || !baseObj) return;
  const PlayerVehicleConfig& fit = player.config;
  const int artifacts = asInt(player.artifacts.size());
  const int bosses = asInt(player.defeatedBosses.size());
  const PlayerBuildingsCache& buildings = player.buildings;
  // Comparing sizes and counts is enough because the limits depend on how many there are, not
  // which. The applied copy starts empty, so the first call always does a full refit.
  if (appliedConfig && appliedConfig->isSame(fit) && appliedArtifacts == artifacts && appliedBosses == bosses &&
      appliedBuildingsHp == buildings.getHpCount() && appliedBuildingsShield == buildings.getShieldCount() &&
      appliedBuildingsShieldRegen == buildings.getShieldRegenCount())
    return;
  if (!appliedConfig) appliedConfig.emplace();
  appliedConfig->copyFrom(fit);
  appliedArtifacts = artifacts;
  appliedBosses = bosses;
  appliedBuildingsHp = buildings.getHpCount();
  appliedBuildingsShield = buildings.getShieldCount();
  appliedBuildingsShieldRegen = buildings.getShieldRegenCount();

  // The applied type starts at 1, so a player with hull 1 keeps the hull found at start and no
  // swap takes place.
  if (appliedTank != fit.tankType) replaceBottom(fit.tankType);
  refitWeapons(*appliedConfig);
  applyLimits();
}

void PlayerVehicle::replaceBottom(int tankType) {
  // Recorded before loading, so a template that fails is not tried again until the type changes.
  appliedTank = tankType;
  eng::GameObject* old = bottom.get();
  // The new hull takes over the old one's position and rotation; without an old hull it appears at
  // the vehicle's own transform.
  const eng::Transform& from = old ? old->transform() : transform();
  eng::GameObject* hull =
      eng::instantiate(getBottomPrefabName(tankType), scene(), from.position(), from.rotation(), &transform());
  // A hull template that does not load leaves the old hull, at the new type's speed.
  if (hull) {
    detachAndDestroy(old);
    hull->name = kBottomName;
    takeHullParts(*hull);
  }
  // After a successful swap this is the new hull's movement, which has no record yet; otherwise it
  // is still the old one.
  if (PlayerMovement* m = movement.get()) {
    m->attachBaseObj(baseObj);
    m->setVelocity(getBaseVelocity(tankType));
  }
  // A new hull arrives visible and with its collider as the template has it, so a swap while dead
  // has to hide it again.
  if (hull && baseObj->isDeath) onDeath();
}

void PlayerVehicle::refitWeapons(const PlayerVehicleConfig& fit) {
  // The whole set is rebuilt, even if only an upgrade level or an artifact changed, so state held
  // in the weapon objects does not survive a refit.
  weapons.clean();
  if (std::unique_ptr<AbsWeapon> topWeapon = WeaponFactory::createForId(baseObj, fit.topWeapon)) {
    weapons.add(std::move(topWeapon));
    updateTopTemplate(fit.topWeapon);
  }
  // With no top weapon the old turret stays.
  for (int slot : {fit.slot1, fit.slot2})
    if (slot >= 0) weapons.add(WeaponFactory::createForId(baseObj, slot));
}

void PlayerVehicle::updateTopTemplate(int topWeapon) {
  std::shared_ptr<const eng::Template> tmpl = eng::Resources::loadTemplate(getTopPrefabName(topWeapon));
  if (!tmpl) return;
  // The old turret is removed only once the new one exists, so a failure at either step leaves the
  // tank with a turret.
  eng::GameObject* turret = eng::instantiate(tmpl, scene(), eng::Vec2{}, 0.0f, &transform());
  if (!turret) return;
  detachAndDestroy(top.get());
  turret->name = kTopName;
  top = turret;
  // The turret was created at the zero position; placing it now avoids a frame away from the hull,
  // as this frame's regular turret update has already run.
  updateTopWeaponTransformAndAngle();
  if (baseObj && baseObj->isDeath) setRenderersEnabled(turret, false);
}

// Needs a record, which updateConfigIfNeeded has checked. A maximum that stays the same leaves the
// current value alone, so a change of weapon does not heal.
void PlayerVehicle::applyLimits() {
  BaseObj& r = *baseObj;
  const float shieldMax = calcMaxShield(player);
  if (shieldMax != r.shieldMax) {
    r.shield = rescaled(r.shield, r.shieldMax, shieldMax);
    r.shieldMax = shieldMax;
  }
  const float hpMax = calcMaxHp(player);
  if (hpMax != r.hpMax) {
    r.hp = rescaled(r.hp, r.hpMax, hpMax);
    r.hpMax = hpMax;
  }
  // The same module works one way per edition: here it regenerates HP outside levels, while in
  // levels calcMaxHp adds 40 instead.
  r.hpRegen = !BuildConfig::IS_LEVELS && hasModule(player.config, kModuleHpRegen) ? kHpRegenOfModule : 0.0f;
  r.shieldRegen = calcShieldRegen(player);
  const PlayerMovement* m = movement.get();
  eng::Log::info("Update config. Shield max: " + text(r.shieldMax) + ",  shield regen: " + text(r.shieldRegen) +
                 ",  hpMax: " + text(r.hpMax) + ",  hp regen: " + text(r.hpRegen) +
                 ",  velocity: " + text(m ? m->getVelocity() : 0.0f));
  // Must come last to override the computed limits. The next refit first scales back from these
  // values and then sets them again.
  if (Settings::isGod) {
    r.hp = r.hpMax = kGodLimit;
    r.shield = r.shieldMax = kGodLimit;
    r.shieldRegen = kGodShieldRegen;
  }
}

void PlayerVehicle::setHullAndTurretVisible(bool visible) {
  setRenderersEnabled(top.get(), visible);
  setRenderersEnabled(bottom.get(), visible);
}

void PlayerVehicle::onDeath() {
  setHullAndTurretVisible(false);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(false);
}

void PlayerVehicle::onResurrect() {
  setHullAndTurretVisible(true);
  // Ghost mode keeps the collider off through a resurrection, matching takeHullParts.
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(!Settings::isGhost);
  if (eng::GameObject* hull = bottom.get()) moveTransformToXY(hull->transform());
  tryAskReturnPenalty();
}

void PlayerVehicle::tryAskReturnPenalty() {
  // An offer that fails with a standard exception is only logged, since the vehicle is already
  // restored by then and play can go on.
  try {
    askReturnPenalty();
  } catch (const std::exception& e) {
    eng::Log::error(std::string("Return penalty offer failed: ") + e.what());
  }
}

void PlayerVehicle::onDestroy() {
  lifeIndicator.destroyBar();
  // A newer vehicle may have put itself here in its own start, so the reference is cleared only if
  // it still points to this one.
  if (lastInstance.get() == this) lastInstance.reset();
  BaseBehaviour::onDestroy();
}
