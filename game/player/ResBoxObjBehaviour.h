// A crate: breaks when a moving unit has pushed it long enough or far enough, and
// pays the player out if the player was the one pushing.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"
#include "game/world/Cell.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
}  // namespace eng

class ResBoxObjBehaviour : public BaseBehaviour {
 public:
  static constexpr int BOX_RESOURCES = 3;
  // Rolls from here up release a drone; the levels edition never rolls that high.
  static constexpr int DRONE_ROLL = 90;
  static constexpr int TECH_ROLL = 45;

  eng::Ref<eng::Collider2D> collider2d;
  eng::Ref<eng::Rigidbody2D> rb;
  std::shared_ptr<BaseObj> collidedMovable;
  std::shared_ptr<BaseObj> collidedRefCopy;
  float inCollisionTime = 0.0f;
  float collisionTimeToBreak = 0.8f;
  float distToBreak = 0.3f * static_cast<float>(Cell::POINTS_IN_CELL);

  // 0..89 in the levels edition, 0..99 otherwise.
  static int rollReward();
  // What the player gets for a roll, at (x, y).
  static void rewardPlayer(int roll, float x, float y);

  void onDeath() override;
  void onResurrect() override;

  void start() override;
  void update() override;
  void onCollisionEnter2D(const eng::Collision2D& collision) override;
  void onCollisionExit2D(const eng::Collision2D& collision) override;

 private:
  void breakBox();
};
