/*
 * Applies a hit to a record and carries a kill through its consequences in a fixed order. Damage
 * is scaled, taken from the shield and then from hp, and a record that survives leaves early. A
 * kill then runs explosion, boss reward, death hook, death stamp, experience, return to origin,
 * penalty and removal. The steps show themselves through HitControllerFx and change the player
 * profile of the Instance, which is saved on a boss reward or a new level.
 */
#include "game/combat/HitController.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/objects/BaseObj.h"
#include "game/combat/HitControllerFx.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/Settings.h"
#include "game/core/TimeUtils.h"
#include "game/services/VellAnalytics.h"
#include "game/world/Cell.h"
#include "game/world/ObjFactory.h"

namespace {

constexpr float CELL = static_cast<float>(Cell::POINTS_IN_CELL);

// The pickups' floating-number colours, reused for currency amounts.
constexpr eng::Color RESOURCES_COLOR{1.0f, 0.8f, 0.0f, 1.0f};
constexpr eng::Color TECHNOLOGY_COLOR{0.0f, 0.15f, 1.0f, 1.0f};
constexpr eng::Color DAMAGE_COLOR{1.0f, 0.1f, 0.0f, 1.0f};
constexpr eng::Color EXP_COLOR{0.4f, 0.0f, 1.0f, 1.0f};

enum class DeathEffect { NONE, LARGE };

struct DeathExplosion {
  std::string_view kind;
  DeathEffect effect;
  float scale;
};

// Kinds not listed get the destroy sound and Explosion04 at scale 11.
constexpr std::array<DeathExplosion, 14> DEATH_EXPLOSIONS{{
    {ObjFactory::BOSS_01, DeathEffect::LARGE, 18.0f},
    {ObjFactory::BOSS_02, DeathEffect::LARGE, 18.0f},
    {ObjFactory::BOSS_03, DeathEffect::LARGE, 18.0f},
    {ObjFactory::BOSS_04, DeathEffect::LARGE, 18.0f},
    {ObjFactory::AIRSHIP_01, DeathEffect::LARGE, 18.0f},
    {ObjFactory::AIRPLANE_01, DeathEffect::LARGE, 13.0f},
    {ObjFactory::AIRPLANE_02, DeathEffect::LARGE, 13.0f},
    {ObjFactory::STATION_TOWER, DeathEffect::LARGE, 13.0f},
    {ObjFactory::BUNKER_01, DeathEffect::LARGE, 13.0f},
    {ObjFactory::ENEMY_ROCKET_TOWER, DeathEffect::LARGE, 13.0f},
    {ObjFactory::ENEMY_150_TOWER, DeathEffect::LARGE, 13.0f},
    {ObjFactory::STATION_TOWER_2, DeathEffect::LARGE, 13.0f},
    // These make their own effect.
    {ObjFactory::TANK_09, DeathEffect::NONE, 0.0f},
    {ObjFactory::PLACED_DRONE_PLAYER_D, DeathEffect::NONE, 0.0f},
}};
constexpr float DEFAULT_EXPLOSION_SCALE = 11.0f;

struct BossReward {
  std::string_view kind;
  int resources;
  int technology;
};

// A zero pays nothing and shows no bubble for that currency.
constexpr std::array<BossReward, 4> BOSS_REWARDS{{
    {ObjFactory::BOSS_01, 20, 0},
    {ObjFactory::BOSS_02, 0, 30},
    {ObjFactory::BOSS_03, 0, 30},
    {ObjFactory::BOSS_04, 50, 0},
}};

Player& player() { return Instance::GET().player; }

}  // namespace

void HitController::hit(float damageSrc, BaseObj& target, int32_t damageOwner, bool ignoreSmoke) {
  if (target.isInSmoke() && !ignoreSmoke) return;
  // Also ends nested hits: hp is already lowered when a kill's steps run, so a hook that hits the
  // same record again stops here and the kill happens once.
  if (target.hp <= 0.0f) return;

  float damage = damageSrc;
  if (target.extras.contains("DefPointEffect")) damage *= 0.3f;
  if (damageOwner == DamageOwner::PLAYER) damage *= player().getDamageTotalMult();
  // Shows the scaled damage before the shield takes its part, so a hit that is fully absorbed can
  // still show a number.
  showBubbleIfNeeded(damage, target);

  const float shieldBefore = target.shield;
  // Shield 30 against damage 50 leaves shield 0 and takes 20 from hp; damage 30 empties the shield
  // and leaves hp alone.
  target.shield = std::max(shieldBefore - damage, 0.0f);
  if (damage - shieldBefore <= 0.0f) return;
  target.hp -= damage - shieldBefore;
  if (target.hp > 0.0f) return;

  // Leaving the chunk may drop the last owner of the record while the kill still uses it.
  const std::shared_ptr<BaseObj> keepAlive = target.weak_from_this().lock();
  // The explosion, reward and experience bubbles read the record's position, so they run before
  // moveToOrigin changes it.
  createExplosion(target);
  rewardIfNeeded(target);
  target.onBeforeDeathByExternalDamage();
  makeDeath(target);
  addExpIfPlayer(damageOwner, target);
  if (!target.isPlayer) moveToOrigin(target);
  const bool inLvlsGame = isLvlsGameScene();
  if (!inLvlsGame) applyPenaltyIfPlayer(target);
  removeOnDeathIfNeeded(target);

  // The record is still read here after its possible removal, which keepAlive covers. Placed
  // player drones don't count as level enemies, and the count stops at zero.
  if (inLvlsGame && !target.isPlayer && target.alliance == Alliance::ENEMY &&
      target.type != ObjFactory::PLACED_DRONE_PLAYER && target.type != ObjFactory::PLACED_DRONE_PLAYER_D) {
    int& remains = player().enemiesOnLlvRemains;
    if (remains > 0) --remains;
  }
}

void HitController::makeDeath(BaseObj& target) {
  target.isDeath = true;
  target.lastDeathTime = TimeUtils::getMillis();
  target.respBlockedUntilOut = true;
}

void HitController::moveToOrigin(BaseObj& target) { target.updatePosition(target.originX, target.originY); }

void HitController::removeOnDeathIfNeeded(BaseObj& target) {
  if (!target.isDeath || !target.removeOnDeath) return;
  target.removeFromCurrentChunk();
  target.destroy();
}

void HitController::showBubbleIfNeeded(float damage, const BaseObj& target) {
  if (!Settings::showDamage) return;
  // 12.7 shows as 12, and anything under 1 shows nothing.
  const int shown = ProjectMath::truncate(damage);
  if (shown < 1) return;
  GameRandom& random = Instance::GET().random;
  const float r1 = random.nextFloat();
  const float r2 = random.nextFloat();
  // Scattered up to 0.3 of a cell around the record on each axis, so that quick successive numbers
  // don't cover each other.
  HitControllerFx::get().bubble2(target.x - 0.3f * CELL + 0.6f * CELL * r1, target.y - 0.3f * CELL + 0.6f * CELL * r2,
                                 DAMAGE_COLOR, std::to_string(shown), 0.5f);
}

void HitController::createExplosion(const BaseObj& target) {
  const auto found = std::find_if(DEATH_EXPLOSIONS.begin(), DEATH_EXPLOSIONS.end(),
                                  [&](const DeathExplosion& e) { return e.kind == target.type; });
  HitControllerFx& fx = HitControllerFx::get();
  if (found == DEATH_EXPLOSIONS.end()) {
    fx.destroySound01(target.x, target.y);
    fx.explosion04(target.x, target.y, DEFAULT_EXPLOSION_SCALE);
    return;
  }
  if (found->effect == DeathEffect::NONE) return;
  fx.destroySound01(target.x, target.y);
  fx.explosion04_3(target.x, target.y, found->scale);
}

// Takes no damage owner: the boss reward is paid whoever made the kill.
void HitController::rewardIfNeeded(const BaseObj& target) {
  const auto found = std::find_if(BOSS_REWARDS.begin(), BOSS_REWARDS.end(),
                                  [&](const BossReward& r) { return r.kind == target.type; });
  if (found == BOSS_REWARDS.end()) return;
  Player& p = player();
  HitControllerFx& fx = HitControllerFx::get();
  if (found->resources > 0) {
    p.resources += found->resources;
    fx.bubble(target.x, target.y, RESOURCES_COLOR, std::to_string(found->resources));
  }
  if (found->technology > 0) {
    p.technology += found->technology;
    fx.bubble(target.x, target.y, TECHNOLOGY_COLOR, std::to_string(found->technology));
  }
  p.defeatedBosses.insert(target.type);
  p.save();
}

int HitController::calcExpReward(const BaseObj& target) {
  // The 0.5 rounds to the nearest whole: shieldMax 50 and hpMax 220 give 0.5 + 2.2 + 0.5 = 3.2, so
  // 3. An hpMax of 20 with no shield gives 0.7, cut to 0 and raised to 1.
  const int reward = ProjectMath::truncate(target.shieldMax / 100.0f + target.hpMax / 100.0f + 0.5f);
  return std::max(reward, 1);
}

void HitController::addExpIfPlayer(int32_t damageOwner, const BaseObj& target) {
  if (damageOwner != DamageOwner::PLAYER) return;
  Player& p = player();
  if (p.lvl >= Player::LVL_MAX) return;

  const int reward = calcExpReward(target);
  HitControllerFx& fx = HitControllerFx::get();
  fx.bubble2(target.x, target.y, EXP_COLOR, "+" + std::to_string(reward), 0.5f);

  const int lvlBefore = p.lvl;
  const int gained = p.addExp(static_cast<float>(reward));
  // One reward can cross several levels: from 4 with 2 gained, 5 and 6 are each logged.
  for (int lvl = lvlBefore + 1; lvl <= lvlBefore + gained; ++lvl) logLvl(lvl);
  // Experience that brings no new level isn't saved here.
  if (gained == 0) return;
  fx.bubble2(p.x, p.y, EXP_COLOR, HitControllerFx::newLvlText(), 0.75f);
  p.save();
}

void HitController::applyPenaltyIfPlayer(const BaseObj& target) {
  if (!target.isPlayer) return;
  Player& p = player();
  // A fifth, cut to a whole number: 23 loses 4 and keeps 19, and anything under 5 loses nothing.
  const int res = ProjectMath::truncate(static_cast<float>(p.resources) / 5.0f);
  const int tech = ProjectMath::truncate(static_cast<float>(p.technology) / 5.0f);
  // Overwritten, not added, so these hold just the latest death's loss.
  p.canReturnPenaltyRes = res;
  p.canReturnPenaltyTech = tech;
  p.resources -= res;
  p.technology -= tech;

  const float d = 0.6f * CELL;
  HitControllerFx& fx = HitControllerFx::get();
  if (res > 0)
    fx.bubble2(target.x - d, target.y - d, RESOURCES_COLOR, "-" + std::to_string(res), 1.5f, 2.0f, 0.5f, 1.0f);
  if (tech > 0)
    fx.bubble2(target.x + d, target.y + d, TECHNOLOGY_COLOR, "-" + std::to_string(tech), 1.5f, 2.0f, 0.5f, 1.0f);
}

void HitController::logLvl(int lvl) {
  // Levels for which lvlEvent gives nothing go unlogged.
  if (const auto event = VellAnalytics::lvlEvent(lvl)) VellAnalytics::log(*event);
}

bool HitController::isLvlsGameScene() { return Instance::GET().gameData.isLvlsGameScene(); }
