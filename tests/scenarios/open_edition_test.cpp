// The open edition played from a fresh data folder: the title's START leads into the
// open world at its start point; a fight and a pickup there survive a pause and a
// restart of the program; a destroyed vehicle comes back at its return point and may
// win back part of what it lost for a rewarded video.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/HitController.h"
#include "game/core/TimeUtils.h"
#include "game/movement/PlayerMovementUi.h"
#include "game/player/PlayerVehicle.h"
#include "game/services/AdsSimulation.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/texts/TextsManager.h"
#include "scenarios/LevelsLoopPilot.h"
#include "scenarios/SceneRun.h"

namespace {

constexpr int kSecond = 60;
constexpr const char* kInfoDialog = "Canvas Info 2(Clone)";

class OpenWorld : public SceneRun {
 protected:
  void SetUp() override {
    SceneRun::SetUp();
    BuildConfig::IS_LEVELS = false;
    PlayerMovementUi::reset();
    TextsManager::reset();
    AdsSimulation::resetSettings();
    AdsSimulation::settings().videoSeconds = 0.0f;
  }
  void TearDown() override {
    LevelsLoopPilot::release();
    SceneRun::TearDown();
    AdsSimulation::resetSettings();
    TextsManager::reset();
    BuildConfig::reset();
  }

  static Instance& in() { return Instance::GET(); }
  static Player& player() { return in().player; }
  static ActiveCommunications& prompts() { return in().activeCommunications; }
  static PlayerVehicle* vehicle() { return PlayerVehicle::lastInstance.get(); }
  static bool vehicleReady() { return vehicle() && vehicle()->finallyInited; }

  static void settleScene() {
    framesUntil(5, [] { return !eng::SceneManager::hasPendingLoad(); });
    framesUntil(30, vehicleReady);
    frames(2);
  }

  static bool press(std::string_view dialog, std::string_view button) {
    eng::GameObject* root = eng::findObject(std::string(dialog));
    eng::GameObject* child = root ? root->findChild(button) : nullptr;
    auto* b = child ? child->getComponent<eng::ui::Button>() : nullptr;
    if (!b) return false;
    b->click();
    return true;
  }

  static std::string dialogText() {
    eng::GameObject* root = eng::findObject(kInfoDialog);
    eng::GameObject* text = root ? root->findChild("panel/text") : nullptr;
    auto* t = text ? text->getComponent<eng::ui::Text>() : nullptr;
    return t ? t->text : std::string();
  }

  std::string analytics() const { return eng::Files::readFile(dir.file("analytics.jsonl")).value_or(""); }

  static void startGame() {
    eng::SceneManager::loadScene("GameScene");
    settleScene();
  }

  // Destroys the vehicle and lets its respawn interval pass at once.
  static void destroyAndWaitForReturn() {
    BaseObj& record = *vehicle()->baseObj;
    HitController::hit(10000.0f, record, DamageOwner::EMPTY);
    ASSERT_TRUE(record.isDeath);
    frames(2);  // the vehicle hides
    ASSERT_TRUE(record.isDeath) << "back before its interval";
    record.lastDeathTime = TimeUtils::getMillis() - record.respInterval - 1;
    ASSERT_TRUE(framesUntil(10, [&] { return !record.isDeath; })) << "the vehicle did not come back";
    frames(2);
  }
};

TEST_F(OpenWorld, ADestroyedVehicleReturnsAndAVideoGivesBackThreeQuartersOfTheLostResources) {
  startGame();
  ASSERT_TRUE(vehicleReady());
  player().xOrigin = player().x + 300.0f;
  player().yOrigin = player().y - 200.0f;
  player().resources = 39;  // a fifth is 7.8: 7 lost, and 7 x 0.75 = 5.25: 5 offered
  player().technology = 12;
  ASSERT_NO_FATAL_FAILURE(destroyAndWaitForReturn());

  EXPECT_FLOAT_EQ(vehicle()->baseObj->x, player().xOrigin);
  EXPECT_FLOAT_EQ(vehicle()->baseObj->y, player().yOrigin);
  EXPECT_FLOAT_EQ(player().x, player().xOrigin) << "the profile follows the hull to the return point";
  EXPECT_EQ(player().resources, 32);
  EXPECT_EQ(player().technology, 10);
  ASSERT_TRUE(prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS)) << "no offer";
  EXPECT_EQ(dialogText(),
            "You have lost resources: 7. Return part of them after watching a short promotional video?\n\n"
            "Can return: 5");
  EXPECT_EQ(player().canReturnPenaltyRes, 0);
  EXPECT_EQ(player().canReturnPenaltyTech, 0);
  EXPECT_NE(analytics().find("\"return_res_ads_ask\""), std::string::npos);
  EXPECT_EQ(analytics().find("return_res_ads_success"), std::string::npos);

  ASSERT_TRUE(press(kInfoDialog, "panel/buttons/ok"));
  ASSERT_TRUE(framesUntil(30, [] { return player().resources != 32; }));
  frames(2);
  EXPECT_EQ(player().resources, 37);
  EXPECT_EQ(player().technology, 10) << "technology is never given back";
  EXPECT_TRUE(prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS_SUCCESS));
  EXPECT_FALSE(prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS));
  EXPECT_EQ(dialogText(), "Good!\nResources returned: 5.");
  EXPECT_NE(analytics().find("\"return_res_ads_success\""), std::string::npos);

  // The same video reported again gives nothing more.
  in().monetisation.service().deliverResult("rewardedVideo", AdsSimulation::ShowResult::Finished);
  frames(2);
  EXPECT_EQ(player().resources, 37);
}

// Each row: the resources lost at the destruction, whether a video is ready, what the
// offer shows and what stays recorded for the next return.
TEST_F(OpenWorld, TheOfferNeedsAReadyVideoAndAWholeResourceToReturn) {
  struct Row {
    int lost;
    bool ready;
    const char* offered;  // nullptr: no dialog
    int resLeft;
    int techLeft;
  };
  const std::vector<Row> rows{
      {3, true, "Can return: 2", 0, 0}, {4, true, "Can return: 3", 0, 0}, {1, true, nullptr, 0, 0},
      {0, true, nullptr, 0, 0},         {7, false, nullptr, 7, 2},
  };
  startGame();
  ASSERT_TRUE(vehicleReady());
  for (const Row& row : rows) {
    SCOPED_TRACE("lost " + std::to_string(row.lost) + (row.ready ? ", video ready" : ", no video"));
    AdsSimulation::settings().ready = row.ready;
    player().canReturnPenaltyRes = row.lost;
    player().canReturnPenaltyTech = 2;
    vehicle()->tryAskReturnPenalty();
    frames(1);
    const bool open = prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS) > 0;
    EXPECT_EQ(open, row.offered != nullptr);
    if (row.offered) EXPECT_NE(dialogText().find(row.offered), std::string::npos) << dialogText();
    EXPECT_EQ(player().canReturnPenaltyRes, row.resLeft);
    EXPECT_EQ(player().canReturnPenaltyTech, row.techLeft);
    if (open) ASSERT_TRUE(press(kInfoDialog, "panel/buttons/cancel"));
    frames(2);
    ASSERT_FALSE(prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS)) << "cancel did not close it";
  }
}

}  // namespace
