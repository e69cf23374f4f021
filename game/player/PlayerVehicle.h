// The behaviour of the player's tank: keeps the record's HP and shield in step with
// Player, refits hull, turret, limits and regeneration whenever the fit, artifacts,
// defeated bosses or buildings change, and turns the turret.
//
// Expected children: the turret "tank-player-top-40" and the hull "tank-player-01"
// (a Rigidbody2D, a collider and PlayerMovement).
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/LifeIndicator.h"
#include "game/weapons/WeaponModule.h"
#include "game/presentation/Tracks.h"
#include "game/player/PlayerVehicleConfig.h"

class Player;
class PlayerMovement;

namespace eng {
class Collider2D;
}

class PlayerVehicle : public BaseBehaviour {
 public:
  static constexpr float BASE_HP = 100.0f;
  static constexpr float BASE_SHIELD = 20.0f;
  static constexpr float BASE_SHIELD_REGEN = 3.0f;
  static constexpr float SHIELD_FOR_ADD = 35.0f;
  static constexpr float HP_FOR_ARTIFACT = 1.0f;
  static constexpr float SHIELD_FOR_BOSS = 2.0f;

  // The vehicle that exists now, if any.
  static inline eng::Ref<PlayerVehicle> lastInstance;

  PlayerVehicle();

  Player& player;
  eng::ObjRef top;
  eng::ObjRef bottom;
  eng::Ref<eng::Collider2D> collider2d;
  eng::Ref<PlayerMovement> movement;
  LifeIndicator lifeIndicator;
  WeaponModule weapons;
  TracksController tracks;
  bool started = false;
  bool attached = false;
  bool finallyInited = false;
  std::optional<PlayerVehicleConfig> appliedConfig;
  int appliedArtifacts = 0;
  int appliedBosses = 0;
  int appliedTank = 1;
  int appliedBuildingsHp = 0;
  int appliedBuildingsShield = 0;
  int appliedBuildingsShieldRegen = 0;

  static float calcMaxHp(const Player& player);
  static float calcMaxShield(const Player& player);
  // Shield points per second.
  static float calcShieldRegen(const Player& player);
  // Types outside 2 to 4 are hull 1.
  static float getHpMult(int tankType);
  static float getShieldMult(int tankType);
  static float getBuildingsMult();
  static float getBaseVelocity(int tankType);
  static std::string_view getBottomPrefabName(int tankType);
  static std::string_view getTopPrefabName(int topId);

  void onBaseAttached() override;
  void onDeath() override;
  void onResurrect() override;

  void updateConfigIfNeeded();
  void cacheHpAndShield();
  void applyCachedHpAndShield();
  void updateTopWeaponTransformAndAngle();
  // Swaps the turret for the template of a top weapon; a template that does not load
  // leaves the turret in place. The refit calls it once it has made the top weapon.
  void updateTopTemplate(int topWeapon);
  void askReturnPenalty();
  void tryAskReturnPenalty();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void replaceBottom(int tankType);
  void refitWeapons(const PlayerVehicleConfig& fit);
  void applyLimits();
  void takeHullParts(eng::GameObject& hull);
  void setHullAndTurretVisible(bool visible);
};
