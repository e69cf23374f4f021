// Offering, targets, completion and rewards of the open world's tasks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ScriptedRandom.h"
#include "game/objects/BaseObj.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestRadar.h"
#include "game/quests/QuestTargets.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/Bubble.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/hud/Tip04.h"
#include "game/ui/texts/Texts.h"
#include "game/world/Chunk.h"
#include "game/world/NearestCache.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "game/world/RegionPixels.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

// World points along one side of a cell. A region has 50 x 50 cells, so it is 50 x 62 = 3100
// points wide, which gives TX = 35340 and TY = 38440.
constexpr float C = 62.0f;
// Cell (20, 20) of region (11, 12).
constexpr float TX = 11 * 3100 + 20 * C;
constexpr float TY = 12 * 3100 + 20 * C;

using Data = QuestRegionRequest::Data;

// One cell for each of the five types, so any type drawn is present and the fallback for a missing
// type stays out of play.
Data allTypes() {
  Data d;
  for (int t = 1; t <= 5; ++t) d.push_back({t, {XY{1.0f, 2.0f}}});
  return d;
}

class Quests : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Real components, so the floating texts are made whichever test comes first.
    eng::ui::registerUiComponents();
    eng::registerRenderComponents();
    registerGameComponents();
    // The sink holds `this` and writes into `log`, so TearDown has to put the previous sink back
    // before the fixture goes away.
    previousSink = eng::Log::setSink([this](eng::Log::Level, std::string_view line) { log.emplace_back(line); });
    BuildConfig::IS_LEVELS = false;
    eng::Files::setDataDir(dir.path().string());
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
    // The data directory and the key-value store are pointed at the temp directory first, so a
    // fresh instance does not start on the user's own saved state.
    Instance::resetForTests();
    // A reset instance comes with a new controller and no regions. Tests that call resetForTests
    // again therefore have to repeat this line and the next.
    in().questController.drawsFrom = &draws;
    // The region that holds (TX, TY). Chunks at the target are looked up through it.
    in().gameData.regions.add(std::make_shared<Region>(11, 12));
  }
  void TearDown() override {
    Instance::resetForTests();
    eng::KeyValueStore::resetGlobal();
    eng::Files::setDataDir("");
    BuildConfig::reset();
    eng::Log::setSink(previousSink);
    EngineFixture::TearDown();
  }
  static Instance& in() { return Instance::GET(); }
  static Player& player() { return in().player; }
  static QuestController& quests() { return in().questController; }

  // Puts a quest in place without the offering steps. It leaves the ambush type of an earlier
  // rescue alone, so a test that wants a new ambush clears that itself.
  static void startQuest(int type) {
    player().currentQuest = Quest{type, TX, TY};
    quests().withoutQuestTime = 0.0f;
  }
  // Looks only in the target's own chunk and within one point on each axis, so an ambush standing
  // 1.1 cells away is not counted. The result is a separate list, which lets callers remove the
  // records from the chunk while looping over it.
  static std::vector<std::shared_ptr<BaseObj>> recordsAtTarget() {
    std::vector<std::shared_ptr<BaseObj>> found;
    Chunk* chunk = in().gameData.getChunkForPosition(TX, TY);
    for (const auto& obj : chunk->objects())
      if (std::fabs(obj->x - TX) < 1.0f && std::fabs(obj->y - TY) < 1.0f) found.push_back(obj);
    return found;
  }
  bool logged(std::string_view text) const {
    for (const auto& l : log)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  ScriptedRandom draws{0};
  std::vector<std::string> log;
  eng::Log::Sink previousSink;
};

}  // namespace

TEST_F(Quests, TheDelayAfterACompletionIs90SecondsAfterEveryThirdFromTheSecond) {
  // 2, 5 and 8 are the counts that leave 2 when divided by 3, and those get 90 seconds. The count
  // is taken as it stands when the delay is worked out.
  const std::pair<int, float> rows[] = {{0, 60}, {1, 60}, {2, 90}, {3, 60}, {4, 60}, {5, 90}, {6, 60}, {8, 90}};
  for (auto [completed, delay] : rows) {
    quests().inSessionCompletedQuests = completed;
    quests().defineDelayToNextQuest();
    EXPECT_EQ(quests().delayToNextQuest, delay) << completed;
  }
  EXPECT_TRUE(logged("Quest delay: 90"));
}

TEST_F(Quests, TheFirstQuestOfAProcessCanComeAfterHalfThePause) {
  // A new controller starts as if 30 of the 60 seconds had already passed, so 30 are left to wait.
  EXPECT_EQ(quests().withoutQuestTime, 30.0f);
  EXPECT_EQ(quests().delayToNextQuest, 60.0f);
}

TEST_F(Quests, ANewTypeAvoidsTheLastTwoUnderARealGenerator) {
  player().lastQuest1 = 2;
  player().lastQuest2 = 5;
  // A fixed seed gives the same draws on each run, so the bounds below cannot fail by chance from
  // one run to the next.
  GameRandom seeded(12345);
  quests().drawsFrom = &seeded;
  std::map<int, int> counts;
  for (int i = 0; i < 1500; ++i) ++counts[quests().generateNextQuestType(allTypes())];
  // Checked before the loop below, because reading a missing type with [] would add it to the map.
  // Three entries, with 1, 3 and 4 all well filled, mean that 2 and 5 did not come once.
  ASSERT_EQ(counts.size(), 3u);
  // A third each: 500 give or take 60, about three spreads of the count.
  for (int type : {1, 3, 4}) {
    EXPECT_GE(counts[type], 440) << type;
    EXPECT_LE(counts[type], 560) << type;
  }
}

TEST_F(Quests, TheLastRedrawStandsAndAMissingTypeFallsBackToTheFirstTheImageHas) {
  // With 3 in both places a draw of 3 is refused each time. One draw and twenty redraws make 21,
  // after which the refused type is taken anyway.
  player().lastQuest1 = 3;
  player().lastQuest2 = 3;
  // Twenty-one draws of 3 in a row: the last one stands.
  for (int i = 0; i < 21; ++i) draws.push(3);
  EXPECT_EQ(quests().generateNextQuestType(allTypes()), 3);
  // A 22nd draw would have been 1: it is never asked for.
  draws.script = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1};
  EXPECT_EQ(quests().generateNextQuestType(allTypes()), 3);

  const Data onlyRepairThenRescue = {{5, {XY{0, 0}}}, {4, {XY{1, 1}}}};
  // 2 is not one of the last two, so it is accepted at once, but this region has no cells for it.
  // The answer is then the first entry of the list, 5, and not the lowest type, 4.
  draws.script = {2};
  EXPECT_EQ(quests().generateNextQuestType(onlyRepairThenRescue), 5);
  EXPECT_TRUE(logged("No quest type: 2"));
}

TEST_F(Quests, RegionListsGrowWithTheArtifactsHeld) {
  const std::vector<XYInt> first = {{10, 11}, {10, 12}, {11, 11}, {11, 12}};
  const std::vector<XYInt> second = {{10, 11}, {10, 12}, {11, 11}, {11, 12}, {11, 13},
                                     {11, 14}, {12, 12}, {12, 13}, {12, 14}, {13, 12}};
  const std::vector<XYInt> third = {{10, 11}, {10, 12}, {11, 11}, {11, 12}, {11, 13}, {11, 14},
                                    {12, 12}, {12, 13}, {12, 14}, {13, 12}, {13, 13}, {13, 14}};
  // The steps are at 3 and at 5 artifacts: 0 to 2 give four regions, 3 and 4 give ten, 5 and more
  // give twelve. Order matters too, since a region is drawn by its place in the list.
  const std::pair<int, const std::vector<XYInt>*> rows[] = {{0, &first},  {2, &first}, {3, &second},
                                                            {4, &second}, {5, &third}, {9, &third}};
  for (auto [artifacts, list] : rows) EXPECT_EQ(QuestTargets::forArtifacts(artifacts), *list) << artifacts;
}

TEST_F(Quests, ATargetIsTheCellsCornerInWorldPoints) {
  Quest q;
  // 12 x 3100 = 37200 plus 7 x 62 = 434 across, and 13 x 3100 = 40300 plus 41 x 62 = 2542 up.
  // Nothing is added for half a cell, so the point is not the cell's middle.
  QuestController::applyTargetXY(q, XY{7.0f, 41.0f}, XYInt{12, 13});
  EXPECT_FLOAT_EQ(q.targetX, 37200.0f + 434.0f);
  EXPECT_FLOAT_EQ(q.targetY, 40300.0f + 2542.0f);
}

TEST_F(Quests, EachQuestColourNamesItsType) {
  // Besides the five codes there are their neighbours on both sides and one with a slightly lower
  // alpha. A code has to match in full; a near colour gives no type, shown here as 0.
  const std::pair<const char*, int> rows[] = {{"00FFD1FF", 1}, {"00FFD2FF", 2}, {"00FFD3FF", 3}, {"00FFD4FF", 4},
                                              {"00FFD5FF", 5}, {"00FFD0FF", 0}, {"00FFD6FF", 0}, {"00FFD1FE", 0}};
  for (auto [code, type] : rows) EXPECT_EQ(QuestRegionRequest::typeForCode(code).value_or(0), type) << code;
}

TEST_F(Quests, QuestImagesListCellsByTypeColumnsFirstFromTheBottom) {
  RegionPixels pixels(std::vector<eng::Color>(2500, eng::Color::clear()), 50, 50);
  // 209 is D1 in hex and 213 is D5, so these are the colours 00FFD1FF and 00FFD5FF, types 1 and 5.
  const eng::Color scout{0.0f, 1.0f, 209.0f / 255.0f, 1.0f};
  const eng::Color repair{0.0f, 1.0f, 213.0f / 255.0f, 1.0f};
  // Repair is painted first on purpose: the groups must come out in the order of their types and
  // not in the order of painting.
  pixels.setPixel(4, 9, repair);
  pixels.setPixel(3, 30, scout);
  pixels.setPixel(3, 2, scout);
  // The right colour but fully transparent, so it must not be listed. The red pixel below has no
  // type at all.
  pixels.setPixel(6, 6, scout.withAlpha(0.0f));
  pixels.setPixel(8, 8, eng::Color{1.0f, 0.0f, 0.0f, 1.0f});
  pixels.setPixel(49, 49, repair);  // the top right corner, once
  pixels.setPixel(0, 0, scout);     // and the first cell
  QuestRegionRequest request;
  request.build(pixels);
  ASSERT_TRUE(request.data);
  const Data& d = *request.data;
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].first, 1);
  ASSERT_EQ(d[0].second.size(), 3u);
  EXPECT_EQ(d[0].second[0].x, 0.0f);
  EXPECT_EQ(d[0].second[0].y, 0.0f);
  // Column 0 comes before column 3, and inside column 3 the cell at y 2 comes before the one at y
  // 30, although that was painted first.
  EXPECT_EQ(d[0].second[1].y, 2.0f);
  EXPECT_EQ(d[0].second[2].y, 30.0f);
  EXPECT_EQ(d[1].first, 5);
  ASSERT_EQ(d[1].second.size(), 2u);
  EXPECT_EQ(d[1].second[0].x, 4.0f);
  EXPECT_EQ(d[1].second[1].x, 49.0f);
  EXPECT_EQ(d[1].second[1].y, 49.0f);
}

TEST_F(Quests, RegionDrawsSkipThePreviousRegionAndThePlayersOwn) {
  player().x = 10 * 3100 + 500;  // region (10, 11)
  player().y = 11 * 3100 + 500;
  quests().lastRegionIndex = {11, 11};
  // possibleRegions1 is (10, 11), (10, 12), (11, 11), (11, 12): 0 is the player's, 2 the last.
  struct Row {
    std::deque<int> script;
    XYInt region;
  };
  // First row: 0 is the player's region, 2 the previous one, 0 is refused again and 1 gives (10,
  // 12). In the second row 3 is accepted at once; in the third it comes after one refusal.
  const Row rows[] = {{{0, 2, 0, 1}, {10, 12}}, {{3}, {11, 12}}, {{0, 3}, {11, 12}}};
  for (const Row& r : rows) {
    // A request still under way would be kept instead of a new one being drawn. The previous
    // region is put back as well, because each cycle below overwrites it.
    quests().request.reset();
    quests().lastRegionIndex = {11, 11};
    draws.script = r.script;
    Tip04::setWasOpened();
    // The pause is over and the conditions have held for their full time, so the single cycle
    // below asks for a region at once.
    quests().withoutQuestTime = 60.0f;
    quests().newQuestConditionsDelay.current = 1.0f;
    quests().cycle();
    ASSERT_TRUE(quests().request);
    EXPECT_EQ(quests().request->getRegionIndex(), r.region);
    EXPECT_EQ(quests().lastRegionIndex, r.region);
  }
}

TEST_F(Quests, ARegionWithoutQuestCellsIsDroppedForAnother) {
  Tip04::setWasOpened();
  quests().withoutQuestTime = 60.0f;
  quests().newQuestConditionsDelay.current = 1.0f;
  quests().request = std::make_unique<QuestRegionRequest>();
  quests().request->regionIndex = {11, 12};
  // An empty list that is present counts as an image that was read and held no quest cells. No
  // load is started for it.
  quests().request->data.emplace();
  quests().cycle();
  EXPECT_FALSE(quests().request);
  EXPECT_EQ(player().currentQuest.type, Quest::TYPE_EMPTY);
  EXPECT_TRUE(logged("No quest cells in region 11_12"));
  // The pause does not start over after an empty region: the very next cycle already asks for
  // another one.
  quests().cycle();
  ASSERT_TRUE(quests().request);
  EXPECT_FALSE(quests().request->getRegionIndex() == (XYInt{11, 12}));
}

TEST_F(Quests, AnImageThatDoesNotLoadReadsAsEmpty) {
  QuestRegionRequest request;
  request.load(29, 29);
  // The load finishes on its own time, so the test polls for up to 200 x 5 ms, one second.
  for (int i = 0; i < 200 && !request.request->isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const Data* data = request.get();
  // A failed load still has to give a list. An empty one lets the controller drop the region and
  // go on to another, as it does for an image without quest cells.
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->empty());
  EXPECT_TRUE(logged("No quest image: regions/q/29_29"));
}

TEST_F(Quests, ABrokenConditionDropsTheRequestAndTheWait) {
  Tip04::setWasOpened();
  quests().withoutQuestTime = 60.0f;
  quests().newQuestConditionsDelay.current = 1.0f;
  quests().cycle();
  ASSERT_TRUE(quests().request);
  // Another prompt on offer is enough to break the conditions. The request is dropped and the
  // conditions have to hold from zero again before the next one.
  in().activeCommunications.addPossible(ActiveCommunications::MARKET, XY{0, 0});
  quests().cycle();
  EXPECT_FALSE(quests().request);
  EXPECT_EQ(quests().newQuestConditionsDelay.get(), 0.0f);
}

TEST_F(Quests, OnlyALiveNeighbourKeepsANewQuestAway) {
  // An enemy blocks closer than 6 cells (372 points) straight; anything else closer than
  // 2.5 cells (155 points) on both axes.
  struct Case {
    const char* name;
    std::string_view kind;
    float dx, dy;
    bool dead;
    bool starts;
  };
  // The aid kit at 2.4 cells on each axis is 3.4 cells away in a straight line and still blocks,
  // so its limit is a square and not a circle. Being 2.6 cells off on one axis alone is enough to
  // free the way.
  const Case cases[] = {
      {"nobody", {}, 0, 0, false, true},
      {"an enemy at 5.9 cells", ObjFactory::TANK_02, 5.9f * C, 0, false, false},
      {"an enemy at 6.1 cells", ObjFactory::TANK_02, 6.1f * C, 0, false, true},
      {"an enemy at exactly 6 cells", ObjFactory::TANK_02, 6.0f * C, 0, false, true},
      {"an enemy 4.3 cells on each axis", ObjFactory::TANK_02, 4.3f * C, 4.3f * C, false, true},  // 6.08 straight
      {"a dead enemy beside", ObjFactory::TANK_02, 1.0f * C, 0, true, true},
      {"an aid kit 2.4 cells on each axis", ObjFactory::AID, 2.4f * C, -2.4f * C, false, false},
      {"an aid kit 2.6 cells along x", ObjFactory::AID, 2.6f * C, 0, false, true},
      {"an aid kit exactly 2.5 cells along x", ObjFactory::AID, 2.5f * C, 0, false, true},
      {"an aid kit 2.6 cells along y", ObjFactory::AID, 0, -2.6f * C, false, true},
      {"a dead aid kit beside", ObjFactory::AID, 0.5f * C, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that starts a request would leave it standing for the next one, so each case gets a
    // new instance, with its draws and region set again.
    Instance::resetForTests();
    in().questController.drawsFrom = &draws;
    in().gameData.regions.add(std::make_shared<Region>(11, 12));
    player().x = TX - 30 * C;
    player().y = TY;
    NearestCache& cache = in().gameData.nearestInteractable;
    // Neighbours are read from this cache, so it is filled between prepareToFill and endFill even
    // when the case has nobody in it.
    cache.prepareToFill();
    std::shared_ptr<BaseObj> neighbour;
    if (!c.kind.empty()) {
      neighbour = ObjFactory::create(c.kind, player().x + c.dx, player().y + c.dy);
      neighbour->isDeath = c.dead;
      cache.add(neighbour);
    }
    cache.endFill();
    Tip04::setWasOpened();
    quests().withoutQuestTime = 60.0f;
    quests().newQuestConditionsDelay.current = 1.0f;
    quests().cycle();
    EXPECT_EQ(quests().request != nullptr, c.starts);
  }
}

TEST_F(Quests, TheRecordAtATargetIsAnUnmovableOneWithinATenthOfACell) {
  struct Case {
    const char* name;
    bool movable;
    int32_t alliance;
    float dx;
    bool anyFound, enemyFound;
  };
  // A tenth of a cell is 6.2 points, so 6.15 is still inside and 6.25 is not.
  const Case cases[] = {
      {"standing enemy", false, Alliance::ENEMY, 0, true, true},
      {"moving enemy", true, Alliance::ENEMY, 0, false, false},
      {"standing scenery", false, Alliance::DEFAULT, 0, true, false},
      {"moving scenery", true, Alliance::DEFAULT, 0, false, false},
      {"standing player's", false, Alliance::PLAYER, 0, true, false},
      {"just inside", false, Alliance::ENEMY, 6.15f, true, true},
      {"just over a tenth of a cell off", false, Alliance::ENEMY, 6.25f, false, false},
  };
  Chunk* chunk = in().gameData.getChunkForPosition(TX, TY);
  ASSERT_NE(chunk, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chunk->objects().clear();
    auto obj = ObjFactory::create(ObjFactory::ENEMY_ROCKET_TOWER, TX + c.dx, TY);
    // The same tower serves for all the cases. Its movability and side are overwritten, so the
    // search is seen to go by these two fields and not by the record's type.
    obj->isMovable = c.movable;
    obj->alliance = c.alliance;
    chunk->objects().push_back(obj);
    EXPECT_EQ(QuestController::findUnmovableInPosition(TX, TY) == obj, c.anyFound);
    EXPECT_EQ(QuestController::findUnmovableEnemyInPosition(TX, TY) == obj, c.enemyFound);
  }
  // A skipped record does not hide the one behind it.
  chunk->objects().clear();
  auto moving = ObjFactory::create(ObjFactory::TANK_02, TX, TY);
  moving->isMovable = true;
  auto scenery = ObjFactory::create(ObjFactory::ENEMY_ROCKET_TOWER, TX, TY);
  scenery->isMovable = false;
  scenery->alliance = Alliance::DEFAULT;
  auto tower = ObjFactory::create(ObjFactory::ENEMY_ROCKET_TOWER, TX, TY);
  tower->isMovable = false;
  tower->alliance = Alliance::ENEMY;
  // The order is the point here: the search for any record has to pass the moving one to reach the
  // scenery, and the search for an enemy has to pass both to reach the tower.
  chunk->objects() = {moving, scenery, tower};
  EXPECT_EQ(QuestController::findUnmovableInPosition(TX, TY), scenery);
  EXPECT_EQ(QuestController::findUnmovableEnemyInPosition(TX, TY), tower);
  chunk->objects().clear();
}

TEST_F(Quests, ApproachingADestroyTargetMakesExactlyOneTowerAndItsDeathCompletes) {
  startQuest(Quest::TYPE_DESTROY);
  // 12.5 cells is too far for the tower to be built. At exactly 12 cells, further down, it is.
  player().x = TX + 12.5f * C;
  player().y = TY;
  quests().cycle();
  EXPECT_TRUE(recordsAtTarget().empty());
  player().x = TX + 12.0f * C;
  // With its chunk active, the tower has to get its scene object right away and not only its
  // record.
  in().gameData.getChunkForPosition(TX, TY)->isActive = true;
  draws.script = {1};
  // The first cycle builds the tower; the other four must find it standing and add nothing.
  for (int i = 0; i < 5; ++i) quests().cycle();
  auto towers = recordsAtTarget();
  ASSERT_EQ(towers.size(), 1u);
  EXPECT_EQ(towers[0]->type, "FFAA03FF");
  EXPECT_TRUE(towers[0]->gameObj.get()) << "the tower stands in the scene at once";
  EXPECT_EQ(towers[0]->alliance, Alliance::ENEMY);

  // The controller is not told of the death. It notices on the next cycle, which pays the reward
  // and takes the dead tower out of the chunk.
  towers[0]->isDeath = true;
  player().resources = 100;
  player().technology = 7;
  draws.script = {99, 99};  // beyond the largest draws: 14 resources, 2 technology
  quests().cycle();
  EXPECT_EQ(player().currentQuest.type, Quest::TYPE_EMPTY);
  EXPECT_EQ(player().resources, 114);
  EXPECT_EQ(player().technology, 9);
  EXPECT_EQ(player().completedQuests, 1);
  EXPECT_TRUE(recordsAtTarget().empty());
}

TEST_F(Quests, TheRescueAddsOneEnemyAndItsCompletionClearsTheEnemyType) {
  startQuest(Quest::TYPE_SOS_COMBAT);
  // Three cells is inside both the 12 cells for the broken ally and the 3.5 cells for its ambush,
  // so one cycle places both.
  player().x = TX + 3.0f * C;
  player().y = TY;
  // Ally rotation, enemy kind 2 ("FF0005FF"), no 180 turn, enemy rotation.
  draws.script = {0, 2, 1, 0};
  quests().cycle();
  EXPECT_EQ(player().sosCombatEnemyAddedType, "FF0005FF");
  auto allies = recordsAtTarget();
  ASSERT_EQ(allies.size(), 1u);
  EXPECT_EQ(allies[0]->type, "FAD24BFF");
  // The player is east of the target: 0 + 90 = 90 degrees, so the enemy stands at 135.
  int enemies = 0;
  for (Chunk* chunk : {in().gameData.getChunkForPosition(TX - 0.78f * C, TY + 0.78f * C)})
    for (const auto& obj : chunk->objects())
      if (obj->type == "FF0005FF") {
        ++enemies;
        // The cosine of 135 degrees is -0.7071 and the sine +0.7071, so the enemy stands 1.1 x 62
        // x 0.7071 = 48.2 points to the left of the target and as far above it.
        EXPECT_NEAR(obj->x, TX - 1.1f * C * 0.70710678f, 0.01f);
        EXPECT_NEAR(obj->y, TY + 1.1f * C * 0.70710678f, 0.01f);
        EXPECT_TRUE(obj->removeOnDeath);
      }
  EXPECT_EQ(enemies, 1);
  quests().cycle();
  // The stored type marks the ambush as laid. A second one would find the script used up and no
  // longer draw kind 2, so the type would change.
  EXPECT_EQ(player().sosCombatEnemyAddedType, "FF0005FF");

  player().resources = 0;
  player().technology = 0;
  draws.script = {0, 0};
  quests().onSosCombatCompleted();
  EXPECT_EQ(player().resources, 10);
  EXPECT_EQ(player().technology, 1);
  // This has to be emptied on completion, or the next rescue would take its ambush as already
  // laid.
  EXPECT_TRUE(player().sosCombatEnemyAddedType.empty());
  EXPECT_TRUE(recordsAtTarget().empty());
  EXPECT_FALSE(in().activeCommunications.isPossible(ActiveCommunications::QUEST_SOS_COMBAT));
}

// The ambush stands 1.1 cells from the target on the diagonal of the angle towards the
// player plus 90 degrees, half the time turned by 180.
TEST_F(Quests, TheAmbushStandsOnTheDiagonalOfItsAngle) {
  struct Row {
    float dx, dy;  // the player from the target, in cells
    int turn;      // 0 turns by 180
    float degrees;
  };
  // Each angle is brought between 0 and 360 and then set to the middle of its quarter: 108.43 lies
  // between 90 and 180 and becomes 135. The player is 3.16 cells from the target in each row,
  // inside the 3.5 at which the ambush is laid.
  const Row rows[] = {
      {3, 1, 1, 135},    // 18.43 + 90 = 108.43
      {1, -3, 0, 225},   // -71.57 + 90 - 180 = -161.57, brought to 198.43
      {-1, 3, 0, 45},    // 108.43 + 90 - 180 = 18.43
      {-3, -1, 1, 315},  // -161.57 + 90 = -71.57, brought to 288.43
      {1, 3, 1, 135},    // 71.57 + 90 = 161.57, short of 180
      {3, -1, 1, 45},    // -18.43 + 90 = 71.57, short of 90
  };
  for (const Row& r : rows) {
    // Removes the broken ally of the row before. Ambushes stand away from the target and stay,
    // which is why they are counted before and after.
    for (const auto& obj : recordsAtTarget()) obj->removeFromCurrentChunk();
    player().sosCombatEnemyAddedType.clear();
    startQuest(Quest::TYPE_SOS_COMBAT);
    player().x = TX + r.dx * C;
    player().y = TY + r.dy * C;
    const float ex = TX + 1.1f * C * std::cos(r.degrees / 57.2958f);
    const float ey = TY + 1.1f * C * std::sin(r.degrees / 57.2958f);
    auto standing = [&] {
      int found = 0;
      if (Chunk* chunk = in().gameData.getChunkForPosition(ex, ey))
        for (const auto& obj : chunk->objects())
          if (obj->type == "FF0002FF" && std::fabs(obj->x - ex) < 0.01f && std::fabs(obj->y - ey) < 0.01f) ++found;
      return found;
    };
    const int before = standing();  // earlier rows may have laid one on the same diagonal
    // Ally rotation 0, enemy kind 0, which is FF0002FF, then the row's turn and an enemy rotation
    // of 0.
    draws.script = {0, 0, r.turn, 0};
    quests().cycle();
    EXPECT_EQ(standing(), before + 1) << r.dx << " " << r.dy << " " << r.turn;
  }
}

// Closer than 2 cells (124 points) to the target, and no live enemy closer than 4 cells
// (248 points) to the player.
TEST_F(Quests, TheRescuePromptComesNearTheTargetWithNoEnemyAround) {
  struct Case {
    const char* name;
    float playerDx;
    float enemyDx;  // from the player; 0: none
    bool dead;
    bool offered;
  };
  // Both limits are exclusive: at exactly 2 cells from the target there is no prompt, and an enemy
  // at exactly 4 cells no longer prevents it.
  const Case cases[] = {
      {"1.9 cells, nobody", 1.9f * C, 0, false, true},
      {"2 cells, nobody", 2.0f * C, 0, false, false},
      {"2.1 cells, nobody", 2.1f * C, 0, false, false},
      {"an enemy 3.9 cells away", 1.9f * C, 3.9f * C, false, false},
      {"an enemy 4.1 cells away", 1.9f * C, 4.1f * C, false, true},
      {"an enemy exactly 4 cells away", 1.5f * C, 4.0f * C, false, true},
      {"a dead enemy beside", 1.9f * C, 1.0f * C, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Instance::resetForTests();
    in().questController.drawsFrom = &draws;
    in().gameData.regions.add(std::make_shared<Region>(11, 12));
    startQuest(Quest::TYPE_SOS_COMBAT);
    player().sosCombatEnemyAddedType = "FF0005FF";  // its ambush is laid already
    player().x = TX + c.playerDx;
    player().y = TY;
    NearestCache& cache = in().gameData.nearestInteractable;
    cache.prepareToFill();
    // Zero stands for no enemy, and the cache is then filled with nothing.
    if (c.enemyDx != 0.0f) {
      std::shared_ptr<BaseObj> enemy = ObjFactory::create(ObjFactory::TANK_02, player().x + c.enemyDx, TY);
      enemy->isDeath = c.dead;
      cache.add(enemy);
    }
    cache.endFill();
    quests().cycle();
    EXPECT_EQ(in().activeCommunications.isPossible(ActiveCommunications::QUEST_SOS_COMBAT), c.offered);
  }
}

// The scouting radar turns clockwise at 120 degrees a second and completes the quest after
// three seconds.
// The ambush is one of four tank kinds, each a quarter of the time: over 400 rescues each
// comes 100 times give or take 30.
TEST_F(Quests, TheFourAmbushKindsComeEquallyOftenUnderARealGenerator) {
  GameRandom seeded(77);
  quests().drawsFrom = &seeded;
  std::map<std::string, int> counts;
  for (int i = 0; i < 400; ++i) {
    startQuest(Quest::TYPE_SOS_COMBAT);
    // Without this only the first round would lay an ambush and the other 399 would count its type
    // again. The records left over from earlier rounds do no harm, since the kind is read from the
    // player.
    player().sosCombatEnemyAddedType.clear();
    player().x = TX + 3.0f * C;
    player().y = TY;
    quests().cycle();
    ++counts[player().sosCombatEnemyAddedType];
  }
  EXPECT_EQ(counts.size(), 4u);
  for (const char* type : {"FF0002FF", "FF0003FF", "FF0005FF", "FF0008FF"}) {
    // The spread of such a count is the root of 400 x 0.25 x 0.75, about 8.7, so 30 either way is
    // about three and a half spreads.
    EXPECT_GE(counts[type], 70) << type;
    EXPECT_LE(counts[type], 130) << type;
  }
}

TEST_F(Quests, TheRadarSweepsClockwiseForThreeSecondsThenCompletesTheScouting) {
  startQuest(Quest::TYPE_SCOUT);
  // The radar is made directly, without the player driving up to the target. It finishes the quest
  // by itself, with no controller cycle in this test.
  QuestRadar::create(TX, TY);
  auto radars = scene().findComponents<QuestRadar>();
  ASSERT_EQ(radars.size(), 1u);
  QuestRadar* radar = radars[0];
  frames(5, 0.1f);
  // Half a second at 120 degrees a second is 60 degrees; clockwise from 0 that reads as 300. After
  // one and a half seconds it is 180 degrees.
  EXPECT_NEAR(radar->transform().localRotation(), 300.0f, 0.01f);
  frames(10, 0.1f);
  EXPECT_NEAR(radar->transform().localRotation(), 180.0f, 0.01f);
  // Stops one step before the three seconds and then goes one step past them, so rounding in the
  // summed 0.1 s steps cannot decide the result.
  frames(14, 0.1f);  // 2.9 s
  EXPECT_EQ(player().currentQuest.type, Quest::TYPE_SCOUT);
  EXPECT_EQ(scene().findComponents<QuestRadar>().size(), 1u);
  frames(2, 0.1f);  // 3.1 s
  EXPECT_EQ(player().currentQuest.type, Quest::TYPE_EMPTY);
  EXPECT_EQ(player().completedQuests, 1);
  EXPECT_TRUE(scene().findComponents<QuestRadar>().empty());
}

// What a quest puts at its target comes once the player is that close: the rescue's and the
// repair's broken ally from 12 cells (744 points) on, the scouting radar from 0.8 cells.
TEST_F(Quests, EachQuestPlacesItsThingFromItsDistanceOn) {
  struct Case {
    const char* name;
    int type;
    float dx;
    bool placed;
  };
  const Case cases[] = {
      {"rescue at exactly 12 cells", Quest::TYPE_SOS_COMBAT, 12.0f * C, true},
      {"rescue at 12.1 cells", Quest::TYPE_SOS_COMBAT, 12.1f * C, false},
      {"repair at exactly 12 cells", Quest::TYPE_SOS_FIX, 12.0f * C, true},
      {"repair at 12.1 cells", Quest::TYPE_SOS_FIX, 12.1f * C, false},
      {"scouting at 0.79 cells", Quest::TYPE_SCOUT, 0.79f * C, true},
      {"scouting at 0.81 cells", Quest::TYPE_SCOUT, 0.81f * C, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Instance::resetForTests();
    in().questController.drawsFrom = &draws;
    in().gameData.regions.add(std::make_shared<Region>(11, 12));
    startQuest(c.type);
    // Marks the ambush as laid, so the broken ally is the one thing a rescue can still place here.
    player().sosCombatEnemyAddedType = "FF0005FF";
    player().x = TX + c.dx;
    player().y = TY;
    quests().cycle();
    if (c.type == Quest::TYPE_SCOUT) {
      // The radar is not a record in a chunk, so the controller's own flag is read in its place.
      EXPECT_EQ(quests().scoutRadarPlaced, c.placed);
    } else {
      EXPECT_EQ(recordsAtTarget().size(), c.placed ? 1u : 0u);
    }
  }
  // The rescue's ambush comes closer than 3.5 cells (217 points).
  for (auto [dx, laid] : {std::pair{3.4f * C, true}, std::pair{3.5f * C, false}}) {
    SCOPED_TRACE(dx);
    Instance::resetForTests();
    in().questController.drawsFrom = &draws;
    in().gameData.regions.add(std::make_shared<Region>(11, 12));
    startQuest(Quest::TYPE_SOS_COMBAT);
    player().x = TX + dx;
    player().y = TY;
    // The reset left the stored ambush type empty, so a type after this cycle means the ambush was
    // laid just now. At exactly 3.5 cells it is not.
    quests().cycle();
    EXPECT_EQ(!player().sosCombatEnemyAddedType.empty(), laid);
  }
}

TEST_F(Quests, CheckoutOffersItsPromptWithinOneAndAHalfCells) {
  startQuest(Quest::TYPE_CHECKOUT);
  // Exactly one and a half cells still counts as near. At 1.6 the next cycle has to take the
  // prompt back and not just stop offering it.
  player().x = TX + 1.5f * C;
  player().y = TY;
  quests().cycle();
  EXPECT_TRUE(in().activeCommunications.isPossible(ActiveCommunications::QUEST_CHECKOUT));
  player().x = TX + 1.6f * C;
  quests().cycle();
  EXPECT_FALSE(in().activeCommunications.isPossible(ActiveCommunications::QUEST_CHECKOUT));
}

TEST_F(Quests, RewardsDrawBelowTheirMaximaAndAWrongRangeIsMended) {
  draws.fallback = 1000;
  // The upper ends are not reached: 5 to 10 pays at most 9 resources, and 1 to 2 always pays 1
  // technology.
  quests().rewardWithBubble(5, 10, 1, 2);
  EXPECT_EQ(player().resources, 9);
  EXPECT_EQ(player().technology, 1);
  // Neither maximum is above its minimum here, so the minimum is paid, 7 and 3, and each wrong
  // maximum is logged.
  quests().rewardWithBubble(7, 7, 3, 1);
  EXPECT_EQ(player().resources, 9 + 7);
  EXPECT_EQ(player().technology, 1 + 3);
  EXPECT_TRUE(logged("Wrong res max: 7"));
  EXPECT_TRUE(logged("Wrong tech max: 1"));
}

// At the largest draws: scouting 11 and 1, checkout 14 and 2, rescue 14 and 1, repair 9 and 1.
// At the smallest draws: scouting 10 and 1, checkout 10 and 2, rescue 10 and 1, repair 5 and 1.
TEST_F(Quests, EachCompletionPaysWithinItsOwnReward) {
  struct Row {
    int type;
    void (QuestController::*complete)();
    int resources, technology;  // at the largest draws
    int leastResources, leastTechnology;
  };
  const Row rows[] = {
      {Quest::TYPE_SCOUT, &QuestController::onScoutRadarFinished, 11, 1, 10, 1},
      {Quest::TYPE_CHECKOUT, &QuestController::onCheckoutCompleted, 14, 2, 10, 2},
      {Quest::TYPE_SOS_COMBAT, &QuestController::onSosCombatCompleted, 14, 1, 10, 1},
      {Quest::TYPE_SOS_FIX, &QuestController::onSosFixCompleted, 9, 1, 5, 1},
  };
  for (const bool largest : {true, false}) {
    // Values far outside any range are brought to its nearest end, so one fallback gives the
    // largest draws for all the rows and the other the smallest.
    draws.fallback = largest ? 1000 : -1000;
    for (const Row& r : rows) {
      startQuest(r.type);
      // Emptied for each row, so that what the player holds afterwards is exactly the reward.
      player().resources = 0;
      player().technology = 0;
      (quests().*r.complete)();
      EXPECT_EQ(player().currentQuest.type, Quest::TYPE_EMPTY) << r.type;
      EXPECT_EQ(player().resources, largest ? r.resources : r.leastResources) << r.type << " " << largest;
      EXPECT_EQ(player().technology, largest ? r.technology : r.leastTechnology) << r.type << " " << largest;
      EXPECT_FALSE(quests().scoutRadarPlaced) << "the next scouting would get no radar";
    }
  }
}

TEST_F(Quests, EachDrawBuildsItsOwnTowerAtADestroyTarget) {
  const std::pair<int, const char*> rows[] = {{0, "FEAA08FF"}, {1, "FFAA03FF"}, {2, "FFAA05FF"}};
  for (auto [draw, type] : rows) {
    // A tower left standing at the target would be taken for this quest's own, and no new one
    // would be drawn.
    for (const auto& obj : recordsAtTarget()) obj->removeFromCurrentChunk();
    startQuest(Quest::TYPE_DESTROY);
    player().x = TX + 12.0f * C;
    player().y = TY;
    draws.script = {draw};
    quests().cycle();
    auto towers = recordsAtTarget();
    ASSERT_EQ(towers.size(), 1u) << draw;
    EXPECT_EQ(towers[0]->type, type) << draw;
  }
}

// Three kinds, each a third of the time: over 300 towers each kind comes 100 times give or
// take 30 (about four spreads of the count), a fourth draw would make one kind come half the time.
TEST_F(Quests, TheThreeTowerKindsComeEquallyOftenUnderARealGenerator) {
  GameRandom seeded(2024);
  quests().drawsFrom = &seeded;
  std::map<std::string, int> counts;
  for (int i = 0; i < 300; ++i) {
    for (const auto& obj : recordsAtTarget()) obj->removeFromCurrentChunk();
    startQuest(Quest::TYPE_DESTROY);
    player().x = TX + 12.0f * C;
    player().y = TY;
    quests().cycle();
    // Counts what really stands at the target. A round that built no tower or two would move the
    // totals away from 300.
    for (const auto& obj : recordsAtTarget()) ++counts[obj->type];
  }
  ASSERT_EQ(counts.size(), 3u);
  for (const char* type : {"FEAA08FF", "FFAA03FF", "FFAA05FF"}) {
    EXPECT_GE(counts[type], 70) << type;
    EXPECT_LE(counts[type], 130) << type;
  }
}

// Where and when the texts around a quest appear, each seen as it is made: 20 steps of 0.05 s
// after the quest comes and after it is done. A cell is 62 points.
TEST_F(Quests, AQuestsFloatingTextsComeInTurnAroundThePlayer) {
  struct Seen {
    std::string text;
    eng::Vec2 at;
    float scale, after;
  };
  std::map<const void*, Seen> seen;
  float now = 0.0f;
  auto look = [&] {
    // try_emplace keeps the first sight of each text, so the place, scale and time noted are those
    // from when it was made, however it moves or fades later.
    for (Bubble2* b : scene().findComponents<Bubble2>())
      seen.try_emplace(b, Seen{b->text, b->transform().position(), b->transform().localScale().x, now});
    for (Bubble* b : scene().findComponents<Bubble>())
      seen.try_emplace(b, Seen{b->text, b->transform().position(), b->transform().localScale().x, now});
  };
  auto run = [&] {
    seen.clear();
    now = 0.0f;
    look();
    // The limit is a little over 1 because 0.05 added up twenty times is not exactly 1; the last
    // step must still run.
    for (now = 0.05f; now < 1.01f; now += 0.05f) {
      frame(0.05f);
      quests().cycle();
      look();
    }
  };
  struct Row {
    std::string text;
    float dx, dy, scale, from, to;
  };
  auto check = [&](const std::vector<Row>& rows) {
    // Comparing the counts first catches a text that should not be there, which the search by row
    // below would pass over.
    ASSERT_EQ(seen.size(), rows.size());
    for (const Row& r : rows) {
      bool found = false;
      for (const auto& [_, s] : seen) {
        if (s.text != r.text) continue;
        found = true;
        EXPECT_NEAR(s.at.x, TX + r.dx, 0.01f) << r.text;
        EXPECT_NEAR(s.at.y, TY + r.dy, 0.01f) << r.text;
        EXPECT_FLOAT_EQ(s.scale, r.scale) << r.text;
        // A text due at 0.5 s may show up one step later through rounding, so the rows allow a
        // window of one 0.05 s step.
        EXPECT_GE(s.after, r.from) << r.text;
        EXPECT_LE(s.after, r.to) << r.text;
      }
      EXPECT_TRUE(found) << r.text;
    }
  };
  player().x = TX;
  player().y = TY;

  Tip04::setWasOpened();
  quests().withoutQuestTime = 60.0f;
  quests().newQuestConditionsDelay.current = 1.0f;
  quests().request = std::make_unique<QuestRegionRequest>();
  quests().request->regionIndex = {11, 12};
  // The answer is filled in by hand, so nothing is loaded. Cell (30, 30) is ten cells from the
  // player on each axis, 14.1 straight, too far for the tower to be built during the run.
  quests().request->data = Data{{Quest::TYPE_DESTROY, {XY{30.0f, 30.0f}}}};
  quests().cycle();
  ASSERT_EQ(player().currentQuest.type, Quest::TYPE_DESTROY);
  run();
  // The news at the player, the kind of task a third of a cell lower half a second later.
  check({{Texts::newQuest, 0, 0, 1, 0, 0}, {Texts::questShortDestroy, 0, -18.6f, 0.75f, 0.5f, 0.55f}});

  // Two seconds for the first texts to go, so that none of them is picked up again when the second
  // run starts with an empty map.
  frames(40, 0.05f);  // all gone
  player().resources = 0;
  player().technology = 0;
  // These draws are the rewards themselves, 14 resources and 2 technology, and the two numbers
  // expected as texts below.
  draws.script = {14, 2};
  player().currentQuest.type = Quest::TYPE_CHECKOUT;
  quests().onCheckoutCompleted();
  run();
  // Done half a cell above; the resources 0.9 cells left after half a second, the technology
  // 0.65 cells right and 0.12 up after three quarters.
  check({{Texts::commonDone, 0, 31.0f, 0.75f, 0, 0},
         {"14", -55.8f, 0, 1, 0.5f, 0.55f},
         {"2", 40.3f, 7.44f, 1, 0.75f, 0.8f}});
}

TEST_F(Quests, MilestoneCountsSendTheirEvents) {
  // One more than the highest milestone looked for, so the counts after 10 are covered too.
  for (int i = 0; i < 11; ++i) quests().increaseCounter();
  // A missing file reads as an empty string, which fails the searches below with a clear message
  // for each event.
  const std::string events = eng::Files::readFile(dir.file("analytics.jsonl")).value_or("");
  for (const char* e : {"\"quest_01\"", "\"quest_02\"", "\"quest_03\"", "\"quest_05\"", "\"quest_10\""})
    EXPECT_NE(events.find(e), std::string::npos) << e;
  // The counts in between send nothing: 4 is passed over between 3 and 5, and 11 after 10.
  EXPECT_EQ(events.find("quest_04"), std::string::npos);
  EXPECT_EQ(events.find("quest_11"), std::string::npos);
  EXPECT_EQ(quests().inSessionCompletedQuests, 11);
}
