// The levels mode played end to end from a fresh data folder, with nothing but the
// steering axes, the central prompt button and the dialogs' own buttons: drive to the
// hub's entrance, start level 1, clear each of its five stages by fighting, leave through
// the exit door, and come back to the hub with the level's pickups and the first finish
// recorded. God mode keeps the vehicle alive; the enemies die by its weapons.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/movement/PlayerMovementUi.h"
#include "game/player/PlayerVehicle.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/CentralDialogClickListener.h"
#include "scenarios/LevelsLoopPilot.h"
#include "scenarios/SceneRun.h"

namespace {

constexpr int kSecond = 60;

class LevelsLoop : public SceneRun {
 protected:
  void SetUp() override {
    SceneRun::SetUp();
    // Steering must read the plain axes, whatever an earlier test plugged in.
    PlayerMovementUi::reset();
    Settings::initIfNot();
    Settings::isGod = true;
  }
  void TearDown() override {
    LevelsLoopPilot::release();
    SceneRun::TearDown();
  }

  static Instance& in() { return Instance::GET(); }
  static Player& player() { return in().player; }
  static ActiveCommunications& prompts() { return in().activeCommunications; }
  static bool vehicleReady() {
    const PlayerVehicle* v = PlayerVehicle::lastInstance.get();
    return v && v->finallyInited;
  }

  // Lets a requested scene load happen and the new scene settle.
  static void settleScene() {
    framesUntil(5, [] { return !eng::SceneManager::hasPendingLoad(); });
    framesUntil(30, vehicleReady);
    frames(2);
  }

  // Presses the named button of an open dialog, as a finger would.
  static bool press(std::string_view dialog, std::string_view button) {
    eng::GameObject* root = eng::findObject(std::string(dialog) + "(Clone)");
    if (!root) return false;
    eng::GameObject* child = root->findChild(button);
    auto* b = child ? child->getComponent<eng::ui::Button>() : nullptr;
    if (!b) return false;
    b->click();
    return true;
  }

  void startHub() {
    eng::SceneManager::loadScene("Levels_MenuScene");
    settleScene();
  }

  // Hub: straight north to the entrance, open the chooser with the central button and
  // start the offered level. Ends in stage 1 of the level.
  void enterLevelFromHub() {
    ASSERT_EQ(in().gameData.getCurrentScene(), "Levels_MenuScene");
    ASSERT_TRUE(vehicleReady());
    eng::Input::setAxis("Vertical", 1.0f);
    const bool atEntrance =
        framesUntil(10 * kSecond, [] { return prompts().isPossible(ActiveCommunications::LVLS_ENTRANCE); });
    LevelsLoopPilot::release();
    ASSERT_TRUE(atEntrance) << "no entrance prompt; player at " << player().x << ", " << player().y;

    CentralDialogClickListener::onCentralDialogClicked();
    frames(1);
    ASSERT_TRUE(prompts().openedNow.count(ActiveCommunications::LVLS_ENTRANCE)) << "the chooser did not open";
    ASSERT_TRUE(press("Canvas Lvls Entrance", "panel/mission")) << "no mission button in the chooser";
    settleScene();
    ASSERT_EQ(in().gameData.getCurrentScene(), "Levels_GameScene");
    ASSERT_TRUE(vehicleReady());
    EXPECT_EQ(player().requestedLvl, 1);
    EXPECT_EQ(player().lvlStage, 1);
    EXPECT_TRUE(prompts().openedNow.empty());
  }

  // Fights until the stage has no enemy left; the pilot only steers.
  void clearStage() {
    ASSERT_GT(player().enemiesOnLlvRemains, 0) << "stage " << player().lvlStage << " starts without enemies";
    const bool cleared = framesUntil(150 * kSecond, [&] {
      if (player().enemiesOnLlvRemains <= 0) return true;
      pilot.step(LevelsLoopPilot::isLiveEnemy, 3.0f * LevelsLoopPilot::CELL);
      return false;
    });
    LevelsLoopPilot::release();
    ASSERT_TRUE(cleared) << "stage " << player().lvlStage << ": " << player().enemiesOnLlvRemains << " enemies left, "
                         << LevelsLoopPilot::find(LevelsLoopPilot::isLiveEnemy).size()
                         << " live enemy records; player at " << player().x << ", " << player().y;
    EXPECT_EQ(LevelsLoopPilot::find(LevelsLoopPilot::isLiveEnemy).size(), 0u);
  }

  // Drives over resource pickups until one is taken; false when none is reachable.
  bool collectResources() {
    const int before = player().onLvlResources;
    framesUntil(60 * kSecond, [&] {
      if (player().onLvlResources > before) return true;
      return !pilot.step(LevelsLoopPilot::isResources, 0.0f);
    });
    LevelsLoopPilot::release();
    return player().onLvlResources > before;
  }

  // To the exit door, open its dialog with the central button and press "next".
  void takeExit() {
    bool reachable = true;
    const bool atDoor = framesUntil(90 * kSecond, [&] {
      if (prompts().isPossible(ActiveCommunications::LVL_EXIT)) return true;
      reachable = pilot.step(LevelsLoopPilot::isExit, 0.0f);
      return !reachable;
    });
    LevelsLoopPilot::release();
    ASSERT_TRUE(reachable) << "stage " << player().lvlStage << " has no reachable exit";
    const auto& door = pilot.target();
    ASSERT_TRUE(atDoor) << "no exit prompt on stage " << player().lvlStage << "; player at " << player().x << ", "
                        << player().y << ", door at " << door->x << ", " << door->y;

    CentralDialogClickListener::onCentralDialogClicked();
    frames(1);
    ASSERT_TRUE(prompts().openedNow.count(ActiveCommunications::LVL_EXIT)) << "the exit dialog did not open";
    // The open dialog holds the steering; let the hull come to rest, so nothing more is
    // picked up on the way out than what the level has counted now.
    float lastX = player().x;
    float lastY = player().y;
    framesUntil(2 * kSecond, [&] {
      const bool still = lastX == player().x && lastY == player().y;
      lastX = player().x;
      lastY = player().y;
      return still;
    });
    leftWithResources = player().onLvlResources;
    leftWithTechnology = player().onLvlTechnology;
    ASSERT_TRUE(press("Canvas Lvl Exit", "panel/next")) << "no next button in the exit dialog";
    settleScene();
  }

  LevelsLoopPilot pilot;
  // The level's pickup counts when its exit button was last pressed.
  int leftWithResources = 0;
  int leftWithTechnology = 0;
};

TEST_F(LevelsLoop, TheHubEntranceStartsLevelOne) {
  startHub();
  ASSERT_NO_FATAL_FAILURE(enterLevelFromHub());
  EXPECT_FLOAT_EQ(player().x, player().playerLevelsGameStartX);
  EXPECT_GT(player().enemiesOnLlvRemains, 0);
  EXPECT_FALSE(LevelsLoopPilot::find(LevelsLoopPilot::isExit).empty()) << "the stage has no exit door";
}

TEST_F(LevelsLoop, FightingClearsStageOneAndTheExitLeadsToStageTwo) {
  startHub();
  ASSERT_NO_FATAL_FAILURE(enterLevelFromHub());
  const int killsBefore = player().enemiesOnLlvRemains;
  ASSERT_NO_FATAL_FAILURE(clearStage());
  EXPECT_TRUE(player().exp > 0.0f || player().lvl > 1) << "no experience from " << killsBefore << " kills";
  ASSERT_NO_FATAL_FAILURE(takeExit());
  EXPECT_EQ(in().gameData.getCurrentScene(), "Levels_GameScene");
  EXPECT_EQ(player().lvlStage, 2);
  EXPECT_FLOAT_EQ(player().x, player().playerLevelsGameStartX);
  EXPECT_GT(player().enemiesOnLlvRemains, 0) << "stage 2 starts cleared";
}

TEST_F(LevelsLoop, LevelOnePlayedThroughAllStagesComesHomeFinished) {
  startHub();
  const int resourcesBefore = player().resources;
  const int technologyBefore = player().technology;
  ASSERT_EQ(player().maxFinishedLvl, 0);
  ASSERT_NO_FATAL_FAILURE(enterLevelFromHub());

  bool pickedUp = false;
  for (int stage = 1; stage <= 5; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ASSERT_EQ(in().gameData.getCurrentScene(), "Levels_GameScene");
    ASSERT_EQ(player().lvlStage, stage);
    EXPECT_FLOAT_EQ(player().y, player().playerLevelsGameStartY);
    ASSERT_NO_FATAL_FAILURE(clearStage());
    if (!pickedUp) pickedUp = collectResources();
    ASSERT_NO_FATAL_FAILURE(takeExit());
  }
  ASSERT_TRUE(pickedUp) << "no resource pickup reached in five stages";
  const int gainedResources = leftWithResources;
  const int gainedTechnology = leftWithTechnology;
  ASSERT_GT(gainedResources, 0);

  ASSERT_EQ(in().gameData.getCurrentScene(), "Levels_MenuScene");
  const Player& p = player();
  EXPECT_EQ(p.maxFinishedLvl, 1);
  EXPECT_EQ(p.resources, resourcesBefore + gainedResources);
  EXPECT_EQ(p.technology, technologyBefore + gainedTechnology);
  EXPECT_EQ(p.onLvlResources, 0);
  EXPECT_EQ(p.onLvlTechnology, 0);
  EXPECT_FALSE(p.lvlSuccessFinished);
  EXPECT_FLOAT_EQ(p.x, p.playerLevelsMenuStartX);
  EXPECT_TRUE(prompts().openedNow.count(ActiveCommunications::LVL_FINISHED)) << "no finished dialog";

  // Leaving the hub writes the record; the stored one holds the finish and the gains.
  eng::SceneManager::unloadActive();
  auto& store = eng::KeyValueStore::global();
  const std::string k = Player::getSavePrefix();
  EXPECT_EQ(store.getInt(k + "mfinl", -1), 1);
  EXPECT_EQ(store.getInt(k + "resources", -1), resourcesBefore + gainedResources);

  const auto events = eng::Files::readFile(dir.file(std::string(VellAnalytics::FILE_NAME)));
  ASSERT_TRUE(events.has_value()) << "no analytics file";
  EXPECT_NE(events->find("\"lvl_finish_1\""), std::string::npos) << *events;
}

}  // namespace
