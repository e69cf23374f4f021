// The levels hub driven headless: a held arrow key moves the vehicle's record and
// Player.x/y the way the hull's speed and damping say, in the direction held.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/System.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/SceneFiles.h"
#include "game/GameComponents.h"
#include "game/objects/BaseObj.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/movement/PlayerMovement.h"
#include "game/movement/PlayerMovementUi.h"
#include "game/player/PlayerVehicle.h"
#include "scenarios/SceneRun.h"

namespace {

class DriveTest : public SceneRun {
 protected:
  void SetUp() override {
    SceneRun::SetUp();
    PlayerMovementUi::reset();
  }
};

TEST_F(DriveTest, HeldArrowDrivesThePlayerAcrossTheHub) {
  eng::SceneManager::loadScene("Levels_MenuScene");
  frames(10);
  ASSERT_EQ(Instance::GET().gameData.getCurrentScene(), "Levels_MenuScene");
  PlayerVehicle* vehicle = PlayerVehicle::lastInstance.get();
  ASSERT_NE(vehicle, nullptr);
  ASSERT_TRUE(vehicle->finallyInited);
  PlayerMovement* movement = vehicle->movement.get();
  ASSERT_NE(movement, nullptr) << "the hull carries no PlayerMovement";
  ASSERT_EQ(movement->baseObj, vehicle->baseObj);
  const BaseObj& record = *vehicle->baseObj;
  Player& player = Instance::GET().player;
  const float startX = player.x;
  const float startY = player.y;
  EXPECT_FLOAT_EQ(startX, player.playerLevelsMenuStartX);
  EXPECT_FLOAT_EQ(startY, player.playerLevelsMenuStartY);
  EXPECT_FLOAT_EQ(record.x, startX);

  // East: the hub's start row is open for several cells that way.
  eng::Input::setAxis("Horizontal", 1.0f);
  const float fixedFrom = eng::Time::fixedTime();
  frames(120);
  eng::Input::setAxis("Horizontal", 0.0f);
  const float steps = std::round((eng::Time::fixedTime() - fixedFrom) / eng::Time::fixedDeltaTime());

  // Each step sets the velocity and the body's damping takes its share before it moves.
  const eng::Rigidbody2D& body = *movement->rb2d.get();
  const float perStep = PlayerVehicle::getBaseVelocity(1) * eng::Time::fixedDeltaTime() /
                        (1.0f + eng::Time::fixedDeltaTime() * body.drag()) * eng::Time::fixedDeltaTime();
  // The hull starts facing north and snaps east in the first step, which still goes the
  // way it faced; every later step goes east.
  const float expected = (steps - 1.0f) * perStep;
  EXPECT_NEAR(player.x - startX, expected, 0.03f * expected);
  EXPECT_NEAR(player.y - startY, perStep, 0.1f);
  EXPECT_NEAR(std::remainder(player.angle, 360.0f), 0.0f, 0.5f);
  EXPECT_NEAR(record.x, player.x, 0.5f);
  EXPECT_NEAR(record.y, player.y, 0.5f);
  EXPECT_FLOAT_EQ(player.reqForce, 1.0f);

  // Let go: the request drops and damping stops the hull within a second.
  frames(60);
  EXPECT_FLOAT_EQ(player.reqForce, 0.0f);
  const float stoppedAt = player.x;
  frames(10);
  EXPECT_NEAR(player.x, stoppedAt, 0.5f);
}

}  // namespace
