// The bosses: heavy vehicles that drive slowly about their birth point (BossMovement),
// held in place against pushes by a static body, with several weapons, slow turrets,
// wide track marks and two smoke emitters. Boss01 is the base of the four; the kinds
// differ only in their row of the table in Boss01.cpp.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/actors/ActorWeapons.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/LifeIndicator.h"
#include "game/weapons/WeaponModule.h"
#include "game/movement/BossMovement.h"
#include "game/presentation/Tracks.h"
#include "game/world/Cell.h"

namespace eng {
class Collider2D;
class ParticleSystem;
class Renderer;
class Rigidbody2D;
}  // namespace eng

struct BossTurret {
  std::string_view child;
  // Index among the turret weapons, also the turret's rest-angle slot.
  int weapon;
  // Share of the turret speed.
  float mult;
  // Rest angle relative to the hull when there is no target.
  float noTargetAdditionalAngle;
};

struct BossKind {
  std::string_view behaviour;
  // How far the kind's guns fire ahead of (or behind) the hull centre, in points.
  float offset;
  std::span<const ActorWeapon> weapons;
  std::span<const BossTurret> turrets;
  float trackScale;
};

class Boss01 : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float LIFE_BAR_Y_OFFSET = 0.47f * C;

  Boss01();
  explicit Boss01(const BossKind& kind);

  // The row of a behaviour name; the Boss01 row for a name not in the table.
  static const BossKind& kindOf(std::string_view behaviour);

  const BossKind& kind;
  eng::ObjRef top1;
  eng::ObjRef top2;
  eng::Ref<eng::Rigidbody2D> rb;
  eng::Ref<eng::Collider2D> collider2d;
  eng::Ref<eng::Renderer> topRenderer1;
  eng::Ref<eng::Renderer> topRenderer2;
  eng::Ref<eng::Renderer> bottomRenderer;
  eng::Ref<eng::ParticleSystem> particles1;
  eng::Ref<eng::ParticleSystem> particles2;
  WeaponModule weapons;
  BossMovement movement;
  TracksController tracks;
  LifeIndicator lifeIndicator;
  float offset;

  void onBaseAttached() override;
  void onDeath() override;
  void onResurrect() override;
  virtual void setupWeapon();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void setSmoke(bool playing);
};

class Boss02 final : public Boss01 {
 public:
  Boss02() : Boss01(kindOf("Boss02")) {}
};

class Boss03 final : public Boss01 {
 public:
  Boss03() : Boss01(kindOf("Boss03")) {}
};

class Boss04 final : public Boss01 {
 public:
  Boss04() : Boss01(kindOf("Boss04")) {}
};
