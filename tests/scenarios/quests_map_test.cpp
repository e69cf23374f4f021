// The open world's tasks and its map, played headless: a quest comes within its delay
// once the configuration screen has been seen, is done and paid; the map shows what was
// explored around the start with the player's marker, and the way back lands where the
// player was; the map files are there for the next start.
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/map/MapController.h"
#include "game/objects/BaseObj.h"
#include "game/ui/config/ConfigDialogClicksListener.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/hud/Tip04.h"
#include "game/world/ObjFactory.h"
#include "scenarios/SceneRun.h"

namespace {

constexpr int kSecond = 60;

class QuestsAndMap : public SceneRun {
 protected:
  void SetUp() override {
    SceneRun::SetUp();
    BuildConfig::IS_LEVELS = false;
  }
  void TearDown() override {
    Instance::GET().openedMapController.waitForWrites();
    SceneRun::TearDown();
    BuildConfig::reset();
  }
  static Instance& in() { return Instance::GET(); }
  static Player& player() { return in().player; }

  static void load(const char* scene) {
    eng::SceneManager::loadScene(scene);
    framesUntil(5, [] { return !eng::SceneManager::hasPendingLoad(); });
    frames(2);
  }
  static bool click(const char* root, const char* child) {
    eng::GameObject* r = eng::findObject(root);
    eng::GameObject* c = r ? r->findChild(child) : nullptr;
    auto* b = c ? c->getComponent<eng::ui::Button>() : nullptr;
    if (!b) return false;
    b->click();
    return true;
  }
  // Does what each kind asks at its target: the dialogs' OK, the radar's end, the tower's death.
  static void completeCurrentQuest() {
    const Quest q = player().currentQuest;
    switch (q.type) {
      case Quest::TYPE_SCOUT: in().questController.onScoutRadarFinished(); break;
      case Quest::TYPE_CHECKOUT: DialogHooks::get().onCheckoutCompleted(); break;
      case Quest::TYPE_SOS_COMBAT: DialogHooks::get().onSosCombatCompleted(); break;
      case Quest::TYPE_SOS_FIX: DialogHooks::get().onSosFixCompleted(); break;
      case Quest::TYPE_DESTROY: {
        // The tower appears once its region is loaded and the player is near.
        in().gameData.loadRegionIfNotSync(Region::getIndexForWorldPosition(q.targetX),
                                          Region::getIndexForWorldPosition(q.targetY));
        const float px = player().x, py = player().y;
        player().x = q.targetX + 300.0f;
        player().y = q.targetY;
        in().questController.cycle();
        player().x = px;
        player().y = py;
        auto tower = QuestController::findUnmovableEnemyInPosition(q.targetX, q.targetY);
        ASSERT_TRUE(tower);
        tower->isDeath = true;
        frames(1);
        break;
      }
      default: FAIL() << "no quest";
    }
  }
  std::string analytics() const { return eng::Files::readFile(dir.file("analytics.jsonl")).value_or(""); }
};

}  // namespace

TEST_F(QuestsAndMap, AQuestIsOfferedDoneAndPaidAndTheMapShowsTheWayAndLeadsBack) {
  load("GameScene");
  ASSERT_EQ(eng::SceneManager::activeScene()->name(), "GameScene");
  frames(2 * kSecond);
  EXPECT_EQ(player().currentQuest.type, Quest::TYPE_EMPTY) << "not before the configuration screen was opened";

  // The station's screen, opened and left as a player does: tasks may come from now on,
  // in this same session.
  ConfigDialogClicksListener* screen = ConfigDialogClicksListener::show();
  ASSERT_TRUE(screen);
  frames(4);
  screen->onBgClick();
  frames(2);
  ASSERT_TRUE(Tip04::wasOpened());
  // 30 s without a quest at process start, then a second of quiet, then the image.
  auto offered = [] { return player().currentQuest.type != Quest::TYPE_EMPTY; };
  ASSERT_TRUE(framesUntil(31 * kSecond, [&] { return offered() || in().questController.request; }))
      << "no quest image asked for within the delay";
  // Frames run far faster than the image loads on a worker: give it wall-clock time.
  for (int i = 0; i < 2000 && !offered(); ++i) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(offered()) << "the quest image never arrived";
  frames(2);
  const Quest q = player().currentQuest;
  const int rx = Region::getIndexForWorldPosition(q.targetX);
  const int ry = Region::getIndexForWorldPosition(q.targetY);
  EXPECT_TRUE((rx == 10 || rx == 11) && (ry == 11 || ry == 12)) << rx << "_" << ry << " is not a first-list region";
  EXPECT_TRUE(eng::findObject("quest-target(Clone)")) << "no marker at the target";

  const int res = player().resources, tech = player().technology;
  ASSERT_NO_FATAL_FAILURE(completeCurrentQuest());
  frames(1);
  EXPECT_EQ(player().currentQuest.type, Quest::TYPE_EMPTY);
  EXPECT_GE(player().resources - res, 5);
  EXPECT_LE(player().resources - res, 14);
  EXPECT_GE(player().technology - tech, 1);
  EXPECT_EQ(player().completedQuests, 1);
  EXPECT_NE(analytics().find("\"quest_01\""), std::string::npos);
  frames(kSecond);
  EXPECT_FALSE(eng::findObject("quest-target(Clone)")) << "the marker outlives its quest";

  // Drive up a little, then open the map from the HUD.
  eng::Input::setAxis("Vertical", 1.0f);
  frames(3 * kSecond);
  eng::Input::setAxis("Vertical", 0.0f);
  frames(kSecond / 2);
  const float x = player().x, y = player().y;
  ASSERT_TRUE(click("Canvas Quest HUD", "map-button"));
  ASSERT_TRUE(framesUntil(5, [] { return eng::SceneManager::activeScene()->name() == std::string("MapScene"); }));
  frames(3);
  EXPECT_EQ(in().gameData.getCurrentScene(), "GameScene");
  EXPECT_NE(analytics().find("\"map_open\""), std::string::npos);

  eng::GameObject* marker = eng::findObject("map-player-point(Clone)");
  ASSERT_TRUE(marker);
  const eng::Vec2 at = MapController::mapPositionOfWorld(x, y);
  EXPECT_NEAR(marker->transform().position().x, at.x, 1e-3f);
  EXPECT_NEAR(marker->transform().position().y, at.y, 1e-3f);

  // The start region's tile: explored around the start cell (25, 4) and up the road driven, black far off.
  auto mask = in().openedMapController.cache.get(10, 10);
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->pixels.getPixel(25, 4).a, 0.0f);
  EXPECT_EQ(mask->pixels.getPixel(25, Cell::getIndexForPosition(y) - 500).a, 0.0f);
  EXPECT_EQ(mask->pixels.getPixel(5, 45).a, 1.0f);

  ASSERT_TRUE(click("Canvas Map", "return-button"));
  frames(2);
  EXPECT_EQ(eng::SceneManager::activeScene()->name(), "MapScene") << "back before the third frame";
  ASSERT_TRUE(framesUntil(5, [] { return eng::SceneManager::activeScene()->name() == std::string("GameScene"); }));
  frames(3);
  EXPECT_NEAR(player().x, x, 1.0f);
  EXPECT_NEAR(player().y, y, 1.0f);

  // The masks were written when the world was left, and read back by a new process.
  eng::SceneManager::unloadActive();
  in().openedMapController.waitForWrites();
  EXPECT_TRUE(eng::Files::fileExists(dir.file("map_10_10")));
  Instance::resetForTests();
  in().openedMapController.loadAllSavedToCache();
  auto again = in().openedMapController.cache.get(10, 10);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixels.getPixel(25, 4).a, 0.0f);
}
