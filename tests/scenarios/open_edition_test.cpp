// The open edition played from a fresh data folder: the title's START leads into the
// open world at its start point; a fight and a pickup there survive a pause and a
// restart of the program; a destroyed vehicle comes back at its return point and may
// win back part of what it lost for a rewarded video.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/HitController.h"
#include "game/core/TimeUtils.h"
#include "game/movement/PlayerMovementUi.h"
#include "game/player/PlayerVehicle.h"
#include "game/services/AdsSimulation.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/texts/TextsManager.h"
#include "game/world/ObjFactory.h"
#include "scenarios/LevelsLoopPilot.h"
#include "scenarios/SceneRun.h"

namespace {

// Waits below are counted in frames, 60 to a second, so a limit of 120 * kSecond is 7200 frames; a
// bare number such as frames(2) is meant as frames.
constexpr int kSecond = 60;
// The offer and its success message both appear under this one object name, so tests tell them
// apart by openedNow and by the text shown.
constexpr const char* kInfoDialog = "Canvas Info 2(Clone)";

// Scenes are loaded for real, and the helpers act on the live objects by name. Waiting helpers
// return no verdict, so a test has to assert the scene and vehicleReady() itself before touching
// the vehicle.
class OpenWorld : public SceneRun {
 protected:
  void SetUp() override {
    SceneRun::SetUp();
    // Build flags, texts and ad settings are static and outlive a test, so they are put into a
    // known state here, before the first scene loads, and put back in TearDown.
    BuildConfig::IS_LEVELS = false;
    PlayerMovementUi::reset();
    TextsManager::reset();
    AdsSimulation::resetSettings();
    // With no playing time the simulated video can report its result within the 30 frames the
    // reward test waits.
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
  // The null check comes first because there may be no vehicle yet, for example before the first
  // game scene has loaded.
  static bool vehicleReady() { return vehicle() && vehicle()->finallyInited; }

  static void settleScene() {
    // The pending load has to happen first; otherwise the next wait could be satisfied by the
    // vehicle of the scene being left.
    framesUntil(5, [] { return !eng::SceneManager::hasPendingLoad(); });
    framesUntil(30, vehicleReady);
    frames(2);
  }

  // Takes the full object name: scene objects such as "Canvas Menu" go as they are, dialogs made
  // at run time need their "(Clone)" ending. A missing root, child or button component gives
  // false, which callers assert on. It does not look at whether the button is visible;
  // cancelShown() covers that.
  static bool press(std::string_view dialog, std::string_view button) {
    eng::GameObject* root = eng::findObject(std::string(dialog));
    eng::GameObject* child = root ? root->findChild(button) : nullptr;
    auto* b = child ? child->getComponent<eng::ui::Button>() : nullptr;
    if (!b) return false;
    b->click();
    return true;
  }

  // Returns an empty string when the dialog is not there, so a comparison with the expected text
  // fails instead of crashing.
  static std::string dialogText() {
    eng::GameObject* root = eng::findObject(kInfoDialog);
    eng::GameObject* text = root ? root->findChild("panel/text") : nullptr;
    auto* t = text ? text->getComponent<eng::ui::Text>() : nullptr;
    return t ? t->text : std::string();
  }

  static bool cancelShown() {
    eng::GameObject* root = eng::findObject(kInfoDialog);
    eng::GameObject* cancel = root ? root->findChild("panel/buttons/cancel") : nullptr;
    return cancel && cancel->activeInHierarchy();
  }

  // A missing file reads as empty text. A check that an event is absent therefore passes before
  // anything has been logged.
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
    // Moves the death back in time instead of waiting: the elapsed time becomes respInterval + 1
    // ms, just past the interval. It must follow the check above, which needs the interval still
    // running.
    record.lastDeathTime = TimeUtils::getMillis() - record.respInterval - 1;
    ASSERT_TRUE(framesUntil(10, [&] { return !record.isDeath; })) << "the vehicle did not come back";
    frames(2);
  }
};

// What the scenario left behind, looked for again after the restart.
struct LeftBehind {
  float playerX = 0, playerY = 0;
  int resources = 0, technology = 0;
  float enemyX = 0, enemyY = 0;    // the destroyed enemy's origin
  float pickupX = 0, pickupY = 0;  // the taken resources' origin
};

// The record of that kind born at (x, y) in the player's region, if any.
std::shared_ptr<BaseObj> recordAt(std::string_view type, float x, float y) {
  // The filter looks at the type only, so destroyed and taken records are found too. Origins are
  // compared exactly: they identify a record across the restart, and a value changed by saving
  // would give null here.
  for (const auto& obj : LevelsLoopPilot::find([&](const BaseObj& o) { return o.type == type; }))
    if (obj->originX == x && obj->originY == y) return obj;
  return nullptr;
}

TEST_F(OpenWorld, TitleStartFightAndPickupSurviveAPauseAndARestart) {
  // Title: the menu over the scrolling world; START leads into the open world.
  eng::SceneManager::loadScene("MenuScene");
  frames(10);
  ASSERT_EQ(in().gameData.getCurrentScene(), "MenuScene");
  ASSERT_TRUE(press("Canvas Menu", "Menu Panel/Button start"));
  settleScene();
  ASSERT_EQ(in().gameData.getCurrentScene(), "GameScene");
  ASSERT_TRUE(vehicleReady());
  // A fresh profile starts at the open world's start: 10 regions and 25 cells across,
  // 10 regions and 4 cells up.
  EXPECT_FLOAT_EQ(player().x, 10 * 3100 + 25 * 62);
  EXPECT_FLOAT_EQ(player().y, 10 * 3100 + 4 * 62);
  // The return point begins at the same spot: 31000 + 1550 = 32550 across and 31000 + 248 = 31248
  // up.
  EXPECT_FLOAT_EQ(player().xOrigin, 32550);
  EXPECT_FLOAT_EQ(player().yOrigin, 31248);

  // Drive to the nearest enemy and let the vehicle's weapons destroy it.
  LevelsLoopPilot pilot;
  std::shared_ptr<BaseObj> enemy;
  // The death check runs before the pilot's step, so the loop ends on the remembered enemy before
  // another target can replace it. A step that finds no way only lets the frame pass; enemy stays
  // null if no step ever succeeded.
  const bool destroyed = framesUntil(120 * kSecond, [&] {
    if (enemy && enemy->isDeath) return true;
    if (!pilot.step(LevelsLoopPilot::isLiveEnemy, 3.0f * LevelsLoopPilot::CELL)) return false;
    enemy = pilot.target();
    return false;
  });
  LevelsLoopPilot::release();
  ASSERT_TRUE(enemy) << "no enemy within reach of the start";
  ASSERT_TRUE(destroyed) << "the enemy at " << enemy->originX << ", " << enemy->originY << " survived";
  // Unlike the levels fixture, this one does not switch god mode on, so the fight can be lost and
  // later checks would then describe a dead vehicle.
  ASSERT_FALSE(vehicle()->baseObj->isDeath) << "the vehicle lost the fight";
  // Either sign of progress counts, because experience may start over when a level is gained.
  EXPECT_TRUE(player().exp > 0.0f || player().lvl > 1);

  // Then the nearest resources.
  const int resourcesBefore = player().resources;
  std::shared_ptr<BaseObj> pickup;
  // Success is the rise of the player's count, while pickup is merely the last target steered to.
  // The distance is 0 instead of three cells because resources have to be driven over.
  const bool taken = framesUntil(90 * kSecond, [&] {
    if (player().resources > resourcesBefore) return true;
    if (!pilot.step(LevelsLoopPilot::isResources, 0.0f)) return false;
    pickup = pilot.target();
    return false;
  });
  LevelsLoopPilot::release();
  ASSERT_TRUE(taken && pickup) << "no resources picked up";
  // The count could also have risen from other resources passed on the way; this proves that the
  // remembered record is the one taken, as the check after the restart relies on it.
  ASSERT_TRUE(pickup->isDeath);
  frames(kSecond);  // the hull comes to rest

  // The application goes to the background: everything is written now.
  LeftBehind left{player().x,     player().y,     player().resources, player().technology,
                  enemy->originX, enemy->originY, pickup->originX,    pickup->originY};
  eng::Engine::setApplicationPaused(true);
  frames(1);
  // The snapshot was made before the pause, so any drift in this frame would make it differ from
  // what was saved.
  ASSERT_FLOAT_EQ(player().x, left.playerX) << "the hull still moved";

  // The process is killed in the background: the next one starts from what is on disk.
  eng::BackgroundWriter::shared().drain();
  // The files are copied before the scene is unloaded, so that whatever is written on leaving the
  // world cannot stand in for the write made by the pause.
  TempDir next;
  for (const char* name : {"world_save.json", "prefs.sqlite"})
    std::filesystem::copy_file(dir.file(name), next.file(name));
  // The old world is taken down while the old folder is still in use, so its late writes stay out
  // of the new one. Only then do the data folder and the key store move to the copies.
  eng::SceneManager::unloadActive();
  Instance::resetForTests();
  Settings::reset();
  eng::Engine::setApplicationPaused(false);
  eng::Files::setDataDir(next.path().string());
  eng::KeyValueStore::resetGlobal(next.file("prefs.sqlite"));

  // The stored keys are the open edition's: no "lvls_" prefix.
  const eng::KeyValueStore& store = eng::KeyValueStore::global();
  EXPECT_FLOAT_EQ(store.getFloat("player_x"), left.playerX);
  EXPECT_FLOAT_EQ(store.getFloat("player_y"), left.playerY);
  EXPECT_EQ(store.getInt("resources"), left.resources);
  EXPECT_EQ(store.getInt("regionsVersion"), 4);
  EXPECT_FALSE(store.hasKey("lvls_player_x"));
  EXPECT_FALSE(store.hasKey("lvls_resources"));

  eng::SceneManager::loadScene("MenuScene");
  frames(10);
  ASSERT_TRUE(press("Canvas Menu", "Menu Panel/Button start"));
  settleScene();
  ASSERT_EQ(in().gameData.getCurrentScene(), "GameScene");
  EXPECT_NEAR(player().x, left.playerX, 1.0f);
  EXPECT_NEAR(player().y, left.playerY, 1.0f);
  EXPECT_EQ(player().resources, left.resources);
  EXPECT_EQ(player().technology, left.technology);
  // The old pointer still holds the record of the ended run; only its type is taken from it, and
  // the state is read from the newly loaded record.
  const auto enemyAgain = recordAt(enemy->type, left.enemyX, left.enemyY);
  ASSERT_TRUE(enemyAgain) << "the enemy's record is gone";
  EXPECT_TRUE(enemyAgain->isDeath) << "the destroyed enemy is back before its interval";
  const auto pickupAgain = recordAt(ObjFactory::RESOURCES, left.pickupX, left.pickupY);
  ASSERT_TRUE(pickupAgain) << "the resources' record is gone";
  EXPECT_TRUE(pickupAgain->isDeath) << "the taken resources are back";
  // The player stands where the hull stopped after the pickup, so resources that were wrongly
  // alive again would have this second to be collected.
  frames(kSecond);
  EXPECT_EQ(player().resources, left.resources) << "picked up again";
}

TEST_F(OpenWorld, ADestroyedVehicleReturnsAndAVideoGivesBackThreeQuartersOfTheLostResources) {
  startGame();
  ASSERT_TRUE(vehicleReady());
  // Moves the return point away from where the vehicle stands, so that coming back there cannot be
  // confused with never having moved. From a fresh start it is 32850, 31048, still inside the
  // start region.
  player().xOrigin = player().x + 300.0f;
  player().yOrigin = player().y - 200.0f;
  player().resources = 39;  // a fifth is 7.8: 7 lost, and 7 x 0.75 = 5.25: 5 offered
  // A fifth of 12 is 2.4, so 2 are lost and 10 remain.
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
  // The recorded loss is cleared once the offer is shown, before the player answers, so the same
  // loss is not offered again at the next return.
  EXPECT_EQ(player().canReturnPenaltyRes, 0);
  EXPECT_EQ(player().canReturnPenaltyTech, 0);
  EXPECT_NE(analytics().find("\"return_res_ads_ask\""), std::string::npos);
  EXPECT_EQ(analytics().find("return_res_ads_success"), std::string::npos);

  EXPECT_TRUE(cancelShown());
  // The offer must survive a stray tap, while the success message further down closes on the same
  // one.
  ASSERT_TRUE(press(kInfoDialog, "bg"));
  frames(2);
  ASSERT_TRUE(prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS))
      << "a tap beside it closed the offer";
  ASSERT_TRUE(press(kInfoDialog, "panel/buttons/ok"));
  // The reward arrives some frames after the click; 32 is the count left by the loss, so any
  // change ends the wait.
  ASSERT_TRUE(framesUntil(30, [] { return player().resources != 32; }));
  frames(2);
  EXPECT_EQ(player().resources, 37);
  EXPECT_EQ(player().technology, 10) << "technology is never given back";
  EXPECT_TRUE(prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS_SUCCESS));
  EXPECT_FALSE(prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS));
  EXPECT_EQ(dialogText(), "Good!\nResources returned: 5.");
  EXPECT_NE(analytics().find("\"return_res_ads_success\""), std::string::npos);
  EXPECT_FALSE(cancelShown());
  ASSERT_TRUE(press(kInfoDialog, "bg"));
  frames(2);
  EXPECT_FALSE(prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS_SUCCESS))
      << "a tap beside it closes it";

  // The same video reported again gives nothing more.
  in().monetisation.service().deliverResult("rewardedVideo", AdsSimulation::ShowResult::Finished);
  frames(2);
  // A second credit would make it 42.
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
  // The offer is three quarters rounded down: 3 gives 2.25, so 2; 4 gives exactly 3; 1 gives 0.75,
  // so nothing to offer. With a video ready the record is cleared even when no dialog opens;
  // without one, both 7 and 2 are kept.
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
    // Called directly, so each row sets its own loss without destroying the vehicle.
    vehicle()->tryAskReturnPenalty();
    frames(1);
    const bool open = prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS) > 0;
    EXPECT_EQ(open, row.offered != nullptr);
    if (row.offered) {
      EXPECT_NE(dialogText().find(row.offered), std::string::npos) << dialogText();
    }
    EXPECT_EQ(player().canReturnPenaltyRes, row.resLeft);
    EXPECT_EQ(player().canReturnPenaltyTech, row.techLeft);
    if (open) {
      ASSERT_TRUE(press(kInfoDialog, "panel/buttons/cancel"));
    }
    frames(2);
    // Fatal, because an offer left open would be taken for the next row's.
    ASSERT_FALSE(prompts().openedNow.count(ActiveCommunications::RETURN_RES_FOR_ADS)) << "cancel did not close it";
  }
}

// The real assets, but with the start region's object image damaged and the ground
// image of the region above it missing.
class OpenWorldDamagedRegions : public OpenWorld {
 protected:
  // Builds a folder of links to the real assets, in which only the regions folder is a real
  // directory, so single images can be replaced or left out. The assets folder is switched before
  // the base SetUp, ahead of any loading.
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path real = eng::Resources::assetsDir();
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "regions")
        fs::create_directory_symlink(entry.path(), assets.path() / entry.path().filename());
    fs::create_directory(assets.path() / "regions");
    for (const auto& entry : fs::directory_iterator(real / "regions")) {
      const std::string name = entry.path().filename().string();
      // The damaged image must not be linked first: writing to the link would overwrite the real
      // asset behind it.
      if (name == "10_10.png" || name == "g10_11.png") continue;
      fs::create_symlink(entry.path(), assets.path() / "regions" / name);
    }
    ASSERT_TRUE(eng::Files::writeFile(assets.file("regions/10_10.png"), "not a picture"));
    eng::Resources::setAssetsDir(assets.path().string());
    OpenWorld::SetUp();
    // Keeps warnings and errors only, each copied into a string because the view need not outlive
    // the call.
    eng::Log::setSink([this](eng::Log::Level level, std::string_view line) {
      if (level != eng::Log::Level::Info) problems.emplace_back(line);
    });
  }
  void TearDown() override {
    // The base goes first, so the scene is taken down while the substitute assets are still in
    // place.
    OpenWorld::TearDown();
    eng::Resources::setAssetsDir("");
  }
  int problemsNaming(const std::string& part) const {
    int n = 0;
    // Adds one per matching line, however often the part occurs in it.
    for (const std::string& line : problems) n += line.find(part) != std::string::npos;
    return n;
  }

  TempDir assets;
  std::vector<std::string> problems;
};

TEST_F(OpenWorldDamagedRegions, ADamagedOrMissingRegionIsLoggedOnceAndStaysEmpty) {
  // Two starts in one process: the images are needed again the second time, yet the counts after
  // the loop must still be one each.
  for (int start = 0; start < 2; ++start) {
    startGame();
    ASSERT_EQ(in().gameData.getCurrentScene(), "GameScene");
    ASSERT_TRUE(vehicleReady());
    eng::Input::setAxis("Vertical", 1.0f);  // north, into the region without ground
    frames(25 * kSecond);
    LevelsLoopPilot::release();
    for (auto [x, y] : {std::pair{10, 10}, std::pair{10, 11}}) {
      auto region = in().gameData.findRegionByIndex(x, y);
      ASSERT_TRUE(region) << x << "_" << y << " was never streamed; player at " << player().x << ", " << player().y;
      size_t records = 0;
      for (auto& column : region->chunks)
        for (auto& chunk : column) records += chunk.decor.size() + chunk.objects().size();
      // One record is allowed because the player's own may be in either region, depending on how
      // far the drive got.
      EXPECT_LE(records, 1u) << x << "_" << y << " holds more than the player";
    }
    EXPECT_FALSE(vehicle()->baseObj->isDeath);
    eng::SceneManager::loadScene("MenuScene");
    frames(3);
  }
  // The slash matters: "regions/10_10" does not match a line about the ground image
  // "regions/g10_10".
  EXPECT_EQ(problemsNaming("regions/10_10"), 1) << "the damaged image";
  EXPECT_EQ(problemsNaming("regions/g10_11"), 1) << "the missing image";
  // The bound is 33666: 2418 above the start and 434 short of the region border at 34100.
  EXPECT_GT(player().y, 31248 + 3100 - 682) << "the game went on";
}

}  // namespace
