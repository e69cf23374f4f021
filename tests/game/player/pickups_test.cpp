// Pickups, crates, stations and markets on their real templates: who may take a pickup
// and what the player gains in and out of a level, artifacts and their events, crates
// pushed by a real body, the crate's reward roll, and the prompts and return point of
// stations and markets in both editions.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/GameComponents.h"
#include "game/combat/HitControllerFx.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/objects/BaseObj.h"
#include "game/player/Market.h"
#include "game/player/PlayerVehicle.h"
#include "game/player/Price.h"
#include "game/player/ResBoxObjBehaviour.h"
#include "game/player/Station.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/texts/Texts.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

// Distances that a test holds against a reach are written as multiples of C, so 0.79f * C and
// 0.81f * C sit just inside and just outside a reach of 0.8 cells.
constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
// The centre of a chunk in region (3, 3): a crate pushed 0.3 cells stays in its chunk.
constexpr float kX = 80 * 124.0f + 62.0f;
// 80 * 124 + 62 is 9982, a whole number, so sums such as kX + 99.5f are exact in float and a test
// can place the player precisely on a limit.
constexpr float kY = kX;

// Stands in for the on-screen effects and keeps each floating text in the order it was shown.
// Tests read it to learn what the player was told, and an empty list means that nothing was
// announced.
class RecordingFx : public HitControllerFx {
 public:
  struct Text {
    std::string text;
    eng::Color color;
    float scale;
  };
  // The plain bubble has no scale of its own, so it is recorded with scale 1 to share one list
  // with the scaled bubbles.
  void bubble(float, float, eng::Color color, const std::string& text) override { texts.push_back({text, color, 1}); }
  void bubble2(float, float, eng::Color color, const std::string& text, float scale) override {
    texts.push_back({text, color, scale});
  }
  std::vector<Text> texts;
};

// Builds a small world around (kX, kY). The player waits five cells to the left, out of reach of
// whatever a test puts in the middle, so nothing is taken or offered until movePlayer brings the
// player closer.
class PickupsTest : public EngineFixture {
 protected:
  // Order matters here: the global state is reset and the components are registered before the
  // first record is created, and the regions exist before getChunkForPosition looks up chunks
  // inside them. The player comes last, since placed files it in a chunk.
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    HitControllerFx::set(&fx);
    eng::Files::setDataDir(dataDir.path().string());
    for (int rx = 2; rx <= 4; ++rx)
      for (int ry = 2; ry <= 4; ++ry) data().regions.add(std::make_shared<Region>(rx, ry));
    // The window of active chunks around the scene of every test.
    for (float dx = -8 * C; dx <= 8 * C; dx += C)
      for (float dy = -8 * C; dy <= 8 * C; dy += C) data().getChunkForPosition(kX + dx, kY + dy)->isActive = true;
    player = placed(ObjFactory::PLAYER, kX - 5 * C, kY);
    player->isPlayer = true;
  }
  // The records are released while the engine still runs. The effects pointer is cleared before
  // the fixture dies, because it points at the member fx and would dangle in the next test. The
  // remaining resets keep edition, settings and profile from leaking between tests.
  void TearDown() override {
    records.clear();
    player.reset();
    EngineFixture::TearDown();
    HitControllerFx::set(nullptr);
    eng::Files::setDataDir("");
    Instance::resetForTests();
    Settings::reset();
    BuildConfig::reset();
  }
  static GameData& data() { return Instance::GET().gameData; }
  static Player& profile() { return Instance::GET().player; }

  // A record filed in its (active) chunk and listed in the nearest cache.
  std::shared_ptr<BaseObj> placed(std::string_view kind, float x, float y) {
    // A record has to be in both places: updateBaseChunk files it in the chunk, and records is the
    // source from which refill rebuilds the nearest cache. Records stay listed until TearDown, so
    // a loop that calls this again leaves the earlier, dead ones in the cache.
    auto obj = ObjFactory::create(kind, x, y);
    obj->updateBaseChunk();
    records.push_back(obj);
    refill();
    return obj;
  }
  // Its engine object too, started.
  std::shared_ptr<BaseObj> live(std::string_view kind, float x, float y) {
    auto obj = placed(kind, x, y);
    // Creating the object is checked here, so a kind that yields no object is reported by name
    // before the test goes on to use it. The frame that follows lets its components start.
    EXPECT_NE(obj->getOrCreate(), nullptr) << kind;
    frame();
    return obj;
  }
  // Rebuilds the whole cache between prepareToFill and endFill instead of appending to it, so each
  // record is listed once however often this runs.
  void refill() {
    NearestCache& cache = data().nearestInteractable;
    cache.prepareToFill();
    for (const auto& r : records) cache.add(r);
    cache.endFill();
  }
  // The player's record (and profile) moved to (x, y).
  void movePlayer(float x, float y) {
    // The position lives in two places, the world record and the profile. Both are written
    // together, so code that reads either one sees the same player.
    player->updatePosition(x, y);
    profile().x = x;
    profile().y = y;
  }
  // Reads the analytics file, which holds one JSON object per line, and returns the names in the
  // order they were written. A file that does not exist gives an empty list, so "no event sent"
  // compares equal to {}.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    std::istringstream in(eng::Files::readFile(dataDir.file("analytics.jsonl")).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["name"]);
    return out;
  }
  // False both when the record has no engine object and when its renderer is off. An object that
  // does exist must carry a renderer on its root, since the component is used without a null
  // check.
  static bool drawn(const BaseObj& obj) {
    const eng::GameObject* go = obj.gameObj.get();
    return go && go->getComponent<eng::Renderer>()->enabled();
  }

  RecordingFx fx;
  TempDir dataDir;
  std::vector<std::shared_ptr<BaseObj>> records;
  std::shared_ptr<BaseObj> player;
};

// The amount is random, so each case gives a range: 1 to 2 as a base, plus the bonus inside a
// level. Resources with a bonus of 2 give 3 to 4, technology with a bonus of 5 gives 6 to 7. The
// levels menu counts as outside, so the bonus is left out there.
TEST_F(PickupsTest, RewardsGoToTheLevelWithItsBonusInsideALevelAndToTheTotalsOutside) {
  struct Case {
    std::string_view kind;
    const char* scene;
    int min, max;  // of the amount given
    bool onLevel, tech;
  };
  const Case cases[] = {
      {ObjFactory::RESOURCES, ScenesTracker::GAME, 1, 2, false, false},
      {ObjFactory::RESOURCES, ScenesTracker::LEVELS_GAME, 3, 4, true, false},
      {ObjFactory::RESOURCES, ScenesTracker::LEVELS_MENU, 1, 2, false, false},
      {ObjFactory::TECH, ScenesTracker::GAME, 1, 2, false, true},
      {ObjFactory::TECH, ScenesTracker::LEVELS_GAME, 6, 7, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " in " + c.scene);
    // A fresh profile puts all four counters back to zero, which the sum check below relies on.
    profile() = Player();
    profile().lvlResBonus = 2;
    profile().lvlTechBonus = 5;
    data().scene = c.scene;
    fx.texts.clear();
    auto pickup = live(c.kind, kX, kY);
    movePlayer(kX + 0.5f * C, kY + 0.5f * C);  // 0.71 cells away: in reach
    frames(5);
    ASSERT_TRUE(pickup->isDeath);
    const int got = c.tech ? (c.onLevel ? profile().onLvlTechnology : profile().technology)
                           : (c.onLevel ? profile().onLvlResources : profile().resources);
    EXPECT_GE(got, c.min);
    EXPECT_LE(got, c.max);
    // With got in one counter, the sum of all four equals got only if the other three stayed at
    // zero.
    EXPECT_EQ(profile().resources + profile().technology + profile().onLvlResources + profile().onLvlTechnology, got)
        << "nothing given twice";
    ASSERT_EQ(fx.texts.size(), 1u);
    EXPECT_EQ(fx.texts[0].text, std::to_string(got));
    EXPECT_FLOAT_EQ(fx.texts[0].color.b, c.tech ? 1.0f : 0.0f);
    frame();
    EXPECT_FALSE(drawn(*pickup)) << "hidden once dead";
    // The spent object is removed and the player steps back five cells. Otherwise the next pickup
    // would appear within reach and could be taken during the frame inside live, before the case
    // has begun.
    eng::destroy(pickup->gameObj.get());
    movePlayer(kX - 5 * C, kY);
    frame();
  }
}

// The refused candidates are all present at once, so ten frames without a taker rule out every one
// of them. The tank added afterwards at 0.79 cells is the first that qualifies, which places the
// reach between 0.79 and 0.81 cells.
TEST_F(PickupsTest, OnlyLivingGroundUnitsInReachTakeAPickupAndOnlyThePlayerGains) {
  auto pickup = live(ObjFactory::RESOURCES, kX, kY);
  // Dead, flying, scenery and crates never take it; neither does anything out of reach.
  placed(ObjFactory::DECOR_STONE, kX + 5, kY);
  placed(ObjFactory::UNDEFINED_BOX, kX, kY + 5);
  placed(ObjFactory::DRON_01, kX - 5, kY);
  placed(ObjFactory::TANK_02, kX, kY - 5)->isDeath = true;
  placed(ObjFactory::TANK_02, kX + 0.81f * C, kY);
  // Each axis is only 0.6 cells away, but the straight distance is 0.85, so this tank would be let
  // in if the reach were tested per axis as a square.
  placed(ObjFactory::TANK_02, kX + 0.6f * C, kY + 0.6f * C);  // 0.85 cells
  frames(10);
  EXPECT_FALSE(pickup->isDeath);

  placed(ObjFactory::TANK_02, kX + 0.79f * C, kY);
  frames(5);
  EXPECT_TRUE(pickup->isDeath) << "an enemy drove over it";
  EXPECT_EQ(profile().resources, 0);
  EXPECT_TRUE(fx.texts.empty());

  // Taken, it hides; back to life, it shows again.
  std::vector<eng::Renderer*> renderers;
  // The renderers are collected once, while hidden, and checked again after the revival. This
  // works because the pickup keeps the same object and only switches its renderers off and on.
  pickup->gameObj->getComponentsInChildren<eng::Renderer>(renderers, true);
  ASSERT_FALSE(renderers.empty());
  for (eng::Renderer* r : renderers) EXPECT_FALSE(r->enabled());
  pickup->isDeath = false;
  frame();
  for (eng::Renderer* r : renderers) EXPECT_TRUE(r->enabled());
}

// The milestone depends on the size of the set after the pickup: 0 owned becomes 1 and sends
// artifact_01, 3 becomes 4 and sends nothing, 4 becomes 5 and sends artifact_05, 9 becomes 10 and
// sends artifact_10.
TEST_F(PickupsTest, ArtifactsJoinTheSetSendTheirMilestoneAndRefitTheVehicle) {
  struct Case {
    int ownedBefore;
    std::vector<std::string> events;
  };
  const Case cases[] = {{0, {"artifact_01"}}, {3, {}}, {4, {"artifact_05"}}, {9, {"artifact_10"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownedBefore);
    // The log is appended to across cases, so it is deleted first and events() returns just what
    // this case sent.
    std::filesystem::remove(dataDir.file("analytics.jsonl"));
    profile().artifacts.clear();
    // Made-up names that differ from ARTIFACT_07, so the pickup is new to the set and must raise
    // its size by exactly one.
    for (int i = 0; i < c.ownedBefore; ++i) profile().artifacts.insert("OWNED" + std::to_string(i));
    auto artifact = live(ObjFactory::ARTIFACT_07, kX, kY);
    movePlayer(kX, kY);
    frames(5);
    EXPECT_TRUE(artifact->isDeath);
    EXPECT_TRUE(profile().artifacts.contains(std::string(ObjFactory::ARTIFACT_07)));
    EXPECT_EQ(profile().artifacts.size(), static_cast<size_t>(c.ownedBefore + 1));
    EXPECT_EQ(events(), c.events);
    ASSERT_FALSE(fx.texts.empty());
    // The texts are not cleared between cases, hence the look at the last one.
    EXPECT_EQ(fx.texts.back().text, Texts::artifact);
    EXPECT_FLOAT_EQ(fx.texts.back().scale, 0.7f);
    frame();
    EXPECT_FALSE(artifact->gameObj) << "taken for good";
    movePlayer(kX - 5 * C, kY);
  }

  // The vehicle on screen refits for the extra HP on its next frame.
  profile().artifacts.clear();
  // Up to here the player was a bare record. Now it gets its vehicle, and two frames let hpMax
  // settle without artifacts before the value is noted.
  player->getOrCreate();
  frames(2);
  const float hpMaxBefore = player->hpMax;
  // The vehicle writes its hull's place into the record, so the artifact comes to it.
  auto artifact = live(ObjFactory::ARTIFACT_01, player->x, player->y);
  frames(6);
  ASSERT_TRUE(artifact->isDeath);
  EXPECT_FLOAT_EQ(player->hpMax, hpMaxBefore + PlayerVehicle::HP_FOR_ARTIFACT);
}

// live still insists that the object can be created, and the frames after it take the object away
// again. The record must survive that: not dead, and still filed as the one entry in its chunk,
// since the player's record stands five cells off in another chunk.
TEST_F(PickupsTest, AnOwnedArtifactKeepsItsRecordButGetsNoObject) {
  profile().artifacts.insert(std::string(ObjFactory::ARTIFACT_03));
  auto artifact = live(ObjFactory::ARTIFACT_03, kX, kY);
  frame();
  EXPECT_FALSE(artifact->gameObj);
  EXPECT_FALSE(artifact->isDeath);
  EXPECT_EQ(data().getChunkForPosition(kX, kY)->objects().size(), 1u);
}

// Rolls from 90 up bring a drone, as CrateRewardByRoll shows, so a ceiling of 89 keeps drones out
// of the levels edition. If the values are equally likely, 3000 rolls miss a given one with a
// chance of about 0.99^3000, roughly 1e-13, so checking both extremes exactly is stable.
TEST_F(PickupsTest, CrateRollStaysBelowTheDroneInTheLevelsEdition) {
  for (bool levels : {true, false}) {
    SCOPED_TRACE(levels);
    BuildConfig::IS_LEVELS = levels;
    int lo = 1000, hi = -1;
    for (int i = 0; i < 3000; ++i) {
      const int r = ResBoxObjBehaviour::rollReward();
      lo = std::min(lo, r);
      hi = std::max(hi, r);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, levels ? 89 : 99);
  }
}

// Passing the roll in makes the random reward testable at its borders: 0 and 44 pay resources, 45
// and 89 technology, 90 a drone. The base is 3. Inside a level the bonus joins in, so roll 10 pays
// 3 + 2 = 5 and roll 60 pays 3 + 1 = 4, both into the level's own counters.
TEST_F(PickupsTest, CrateRewardByRoll) {
  struct Case {
    int roll;
    const char* scene;
    int res, tech, onLvlRes, onLvlTech;
    bool drone;
  };
  const Case cases[] = {
      {0, ScenesTracker::GAME, 3, 0, 0, 0, false},         {44, ScenesTracker::GAME, 3, 0, 0, 0, false},
      {45, ScenesTracker::GAME, 0, 3, 0, 0, false},        {89, ScenesTracker::GAME, 0, 3, 0, 0, false},
      {10, ScenesTracker::LEVELS_GAME, 0, 0, 5, 0, false}, {60, ScenesTracker::LEVELS_GAME, 0, 0, 0, 4, false},
      {90, ScenesTracker::GAME, 0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    profile() = Player();
    profile().lvlResBonus = 2;
    profile().lvlTechBonus = 1;
    data().scene = c.scene;
    fx.texts.clear();
    Chunk* chunk = data().getChunkForPosition(kX, kY);
    // Emptied for each case, so the chunk's contents afterwards are the reward's doing alone: one
    // drone or nothing.
    chunk->objects().clear();
    ResBoxObjBehaviour::rewardPlayer(c.roll, kX, kY);
    EXPECT_EQ(profile().resources, c.res);
    EXPECT_EQ(profile().technology, c.tech);
    EXPECT_EQ(profile().onLvlResources, c.onLvlRes);
    EXPECT_EQ(profile().onLvlTechnology, c.onLvlTech);
    EXPECT_EQ(fx.texts.size(), c.drone ? 0u : 1u);
    if (c.drone) {
      ASSERT_EQ(chunk->objects().size(), 1u);
      const auto& drone = chunk->objects().front();
      EXPECT_EQ(drone->type, ObjFactory::DRON_01);
      // The drone is an extra inhabitant that was not placed with the map, so its record is marked
      // to go when it dies.
      EXPECT_TRUE(drone->removeOnDeath);
      EXPECT_TRUE(drone->gameObj);
    } else {
      EXPECT_TRUE(chunk->objects().empty());
    }
  }
}

// A body driven into the crate, carrying the record of the unit that pushes.
class CratePushTest : public PickupsTest {
 protected:
  // The attached record is what tells the crate who pushes: the player's record earns the reward,
  // an enemy's does not. The body is driven by setting its velocity, and the scene owns the
  // object, so the returned pointer is good only while that object lives.
  eng::Rigidbody2D* pusher(const std::shared_ptr<BaseObj>& record, float x, float y) {
    eng::GameObject* go = scene().createObject("pusher");
    go->transform().setPosition({x, y});
    auto* rb = go->addComponent<eng::Rigidbody2D>();
    go->addComponent<eng::CircleCollider2D>()->setRadius(20);
    auto* b = go->addComponent<BaseBehaviour>();
    b->attach(record);
    return rb;
  }
};

TEST_F(CratePushTest, APushedCrateBreaksByDistanceOrTimeAndPaysOnlyThePlayer) {
  // With the levels edition off, a drone is a possible outcome as well, so the reward check
  // further down has to accept three results.
  BuildConfig::IS_LEVELS = false;
  data().scene = ScenesTracker::GAME;
  // Pushing hard moves it past 0.3 cells well before 0.8 s.
  auto crate = live(ObjFactory::UNDEFINED_BOX, kX, kY);
  eng::Rigidbody2D* body = pusher(player, kX - 40, kY);
  float t = 0;
  // The velocity is set again before each frame because contact with the crate slows the body. The
  // two-second bound ends the loop if the crate never breaks, and the checks then fail instead of
  // hanging.
  while (!crate->isDeath && t < 2.0f) {
    body->setVelocity({300, 0});
    frame(1.0f / 60.0f);
    t += 1.0f / 60.0f;
  }
  EXPECT_TRUE(crate->isDeath);
  EXPECT_LT(t, 0.8f) << "the distance rule breaks it first";
  bool drone = false;
  for (const auto& r : data().getChunkForPosition(kX, kY)->objects()) drone |= r->type == ObjFactory::DRON_01;
  EXPECT_TRUE(profile().resources == 3 || profile().technology == 3 || drone) << "three of one currency, or a drone";
  frame();
  EXPECT_FALSE(drawn(*crate));
  EXPECT_FALSE(crate->gameObj->getComponent<eng::Collider2D>()->enabled());
  EXPECT_FLOAT_EQ(crate->x, kX) << "back at its origin";
  EXPECT_FLOAT_EQ(crate->rotation, 0.0f);
  // Back again: seen and solid.
  crate->isDeath = false;
  frame();
  EXPECT_TRUE(drawn(*crate));
  EXPECT_TRUE(crate->gameObj->getComponent<eng::Collider2D>()->enabled());
}

// The opposite of the hard push: at 10 units a second the body covers at most 11 units in 1.1 s,
// short of 0.3 cells, so time alone can break the crate. The window from 0.8 to 1.1 s leaves room
// for closing the small gap before contact begins.
TEST_F(CratePushTest, LeaningOnACrateBreaksItAfterTheTimeAndAnEnemyGetsNothing) {
  auto crate = live(ObjFactory::UNDEFINED_BOX, kX, kY);
  auto enemy = placed(ObjFactory::TANK_02, kX - 40, kY);
  eng::Rigidbody2D* body = pusher(enemy, kX - 37, kY);
  float t = 0;
  while (!crate->isDeath && t < 2.0f) {
    body->setVelocity({10, 0});  // too slow to move it 0.3 cells in time
    frame(1.0f / 60.0f);
    t += 1.0f / 60.0f;
  }
  EXPECT_TRUE(crate->isDeath);
  EXPECT_GT(t, 0.8f);
  EXPECT_LT(t, 1.1f);
  EXPECT_EQ(profile().resources + profile().technology + profile().onLvlResources + profile().onLvlTechnology, 0);
}

// Fifteen frames of leaning last 0.25 s, well under 0.8. The next fifteen at -300 carry the body
// 75 units back, to about kX - 109.5, and it then rests for 1.5 s. A timer that kept running
// without contact would break the crate in that rest.
TEST_F(CratePushTest, ACrateLeftBeforeTheBreakTimeStaysWhole) {
  auto crate = live(ObjFactory::UNDEFINED_BOX, kX, kY);
  auto enemy = placed(ObjFactory::TANK_02, kX - 40, kY);
  eng::Rigidbody2D* body = pusher(enemy, kX - 37, kY);
  for (int i = 0; i < 120; ++i) {
    body->setVelocity({i < 15 ? 10.0f : i < 30 ? -300.0f : 0.0f, 0.0f});  // a quarter second's lean, then away
    frame(1.0f / 60.0f);
  }
  EXPECT_FALSE(crate->isDeath);
  EXPECT_LT(body->position().x, kX - 100.0f) << "the pusher is gone";
}

// The fields are set by hand because stepped physics cannot hit the limit exactly. A frame of
// length zero leaves the time at 0.8, which is not over it. One more millisecond makes 0.801 and
// the crate breaks.
TEST_F(CratePushTest, ACrateHeldExactlyTheBreakTimeHoldsAndBreaksJustAfter) {
  auto crate = live(ObjFactory::UNDEFINED_BOX, kX, kY);
  frame();
  auto* box = crate->gameObj->getComponent<ResBoxObjBehaviour>();
  ASSERT_NE(box, nullptr);
  box->collidedMovable = player;
  box->inCollisionTime = 0.8f;
  frame(0.0f);
  EXPECT_FALSE(crate->isDeath) << "0.8 s is not yet over the limit";
  // Named again so that the second frame has a pusher whatever the first one did with the field.
  box->collidedMovable = player;
  frame(0.001f);
  EXPECT_TRUE(crate->isDeath);
}

// Each pair brackets the reach by 0.05 cells on either side: 2.5 cells for an open-world station,
// 1.8 for the other three combinations. The player approaches from below and leaves to the right,
// so both axes count.
TEST_F(PickupsTest, StationsAndMarketsOfferTheirPromptWithinTheirReachPerEdition) {
  struct Case {
    std::string_view kind;
    int prompt;
    bool levels;
    float inCells, outCells;
  };
  const Case cases[] = {
      {ObjFactory::STATION, ActiveCommunications::STATION, false, 2.45f, 2.55f},
      {ObjFactory::STATION, ActiveCommunications::STATION, true, 1.75f, 1.85f},
      {ObjFactory::MARKET, ActiveCommunications::MARKET, false, 1.75f, 1.85f},
      {ObjFactory::MARKET, ActiveCommunications::MARKET, true, 1.75f, 1.85f},
  };
  ActiveCommunications& comms = Instance::GET().activeCommunications;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.levels ? " levels" : " open world"));
    BuildConfig::IS_LEVELS = c.levels;
    auto place = live(c.kind, kX, kY);
    movePlayer(kX, kY - c.outCells * C);
    frame();
    EXPECT_FALSE(comms.isPossible(c.prompt));
    movePlayer(kX, kY - c.inCells * C);
    frame();
    ASSERT_TRUE(comms.isPossible(c.prompt));
    const XY at{kX, kY};
    EXPECT_TRUE(comms.possible.at(c.prompt).isSame(&at));
    movePlayer(kX + c.outCells * C, kY);
    frame();
    EXPECT_FALSE(comms.isPossible(c.prompt)) << "withdrawn when the player leaves";

    movePlayer(kX, kY);
    frame();
    ASSERT_TRUE(comms.isPossible(c.prompt));
    // The player still stands on the spot, so only the object's end can withdraw the prompt. It
    // also clears the ground for the next case.
    eng::destroy(place->gameObj.get());
    frame();
    EXPECT_FALSE(comms.isPossible(c.prompt)) << "withdrawn when the object goes";
  }
}

// The reach is strict: a player exactly at it gets no prompt.
TEST_F(PickupsTest, APromptNeedsThePlayerStrictlyInsideTheReach) {
  ActiveCommunications& comms = Instance::GET().activeCommunications;
  for (const bool market : {false, true}) {
    SCOPED_TRACE(market ? "market" : "station");
    auto place = live(market ? ObjFactory::MARKET : ObjFactory::STATION, kX, kY);
    frame();
    // The reach is replaced by a round 100 after the object has started, because a distance of
    // exactly 100 can be represented in float without rounding and the equality case is then
    // really tested.
    if (market)
      place->gameObj->getComponent<Market>()->interactionDist = 100.0f;
    else
      place->gameObj->getComponent<Station>()->interactionDist = 100.0f;
    const int prompt = market ? ActiveCommunications::MARKET : ActiveCommunications::STATION;
    movePlayer(kX + 100.0f, kY);
    frame();
    EXPECT_FALSE(comms.isPossible(prompt));
    movePlayer(kX + 99.5f, kY);
    frame();
    EXPECT_TRUE(comms.isPossible(prompt));
    eng::destroy(place->gameObj.get());
    frame();
  }
}

// Both stations use the same prompt, and comms.possible holds one entry for it. The player is one
// cell from the first station and five from the second, beyond its 2.5. Over three frames the
// second must not remove an offer that belongs to the first.
TEST_F(PickupsTest, AFarStationNeverTakesAwayTheNearOnesPrompt) {
  BuildConfig::IS_LEVELS = false;
  live(ObjFactory::STATION, kX, kY);
  live(ObjFactory::STATION, kX + 6 * C, kY);
  movePlayer(kX + C, kY);
  frames(3);
  ActiveCommunications& comms = Instance::GET().activeCommunications;
  ASSERT_TRUE(comms.isPossible(ActiveCommunications::STATION));
  EXPECT_FLOAT_EQ(comms.possible.at(ActiveCommunications::STATION).x, kX);
}

// Being within 4.5 cells is enough, no prompt is needed. The new origin lies 1.5 cells below the
// station, not on it. Coming closer in three steps, from 4.4 to 1 cell, must announce the change a
// single time.
TEST_F(PickupsTest, OnlyOpenWorldStationsMoveTheReturnPointOnce) {
  for (bool levels : {false, true}) {
    SCOPED_TRACE(levels);
    BuildConfig::IS_LEVELS = levels;
    profile() = Player();
    // Zero serves as a mark: it is far from the station, so a written origin cannot be mistaken
    // for an untouched one.
    profile().xOrigin = profile().yOrigin = 0;
    fx.texts.clear();
    auto station = live(ObjFactory::STATION, kX, kY);
    movePlayer(kX, kY + 4.6f * C);
    frame();
    EXPECT_FLOAT_EQ(profile().xOrigin, 0.0f) << "beyond 4.5 cells";
    for (float cells : {4.4f, 3.0f, 1.0f}) {
      movePlayer(kX + cells * C, kY);
      frame();
    }
    if (levels) {
      EXPECT_FLOAT_EQ(profile().xOrigin, 0.0f);
      EXPECT_FLOAT_EQ(profile().yOrigin, 0.0f);
      EXPECT_TRUE(fx.texts.empty());
    } else {
      EXPECT_FLOAT_EQ(profile().xOrigin, kX);
      EXPECT_FLOAT_EQ(profile().yOrigin, kY - 1.5f * C);
      ASSERT_EQ(fx.texts.size(), 1u) << "told once";
      EXPECT_EQ(fx.texts[0].text, Texts::stationChanged);
    }
    eng::destroy(station->gameObj.get());
    frame();
  }
}

// The station's windmill turns clockwise, a quarter turn a second.
TEST_F(PickupsTest, TheStationsWindmillTurnsClockwise) {
  auto station = live(ObjFactory::STATION, kX, kY);
  eng::GameObject* windmill = station->gameObj->findChild("windmill");
  ASSERT_NE(windmill, nullptr);
  // live has already run a frame that turned the windmill, so the angle is put back to zero. Each
  // quarter second then takes off 22.5 degrees, and the first step reads 360 - 22.5 = 337.5 rather
  // than a negative angle.
  windmill->transform().setRotation(0.0f);
  const float after[] = {337.5f, 315.0f, 292.5f};
  for (float degrees : after) {
    frame(0.25f);
    EXPECT_NEAR(windmill->transform().rotation(), degrees, 1e-3f);
  }
}

// A label needs the setting switched on, and for a station the levels edition too, whereas the
// market shows one in the open world.
TEST_F(PickupsTest, BuildingLabelsFollowTheSettingAndGoWithTheirBuilding) {
  struct Case {
    std::string_view kind;
    bool levels, texts, label;
  };
  const Case cases[] = {
      {ObjFactory::STATION, true, true, true},   {ObjFactory::STATION, true, false, false},
      {ObjFactory::STATION, false, true, false}, {ObjFactory::MARKET, false, true, true},
      {ObjFactory::MARKET, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.levels ? " levels" : " open world") + (c.texts ? " texts" : ""));
    BuildConfig::IS_LEVELS = c.levels;
    Settings::textsOnBuildings = c.texts;
    auto place = live(c.kind, kX, kY);
    eng::GameObject* go = place->gameObj.get();
    // Kept as an ObjRef, which turns empty once its object is destroyed. The last check depends on
    // that, where a raw pointer would dangle.
    eng::ObjRef label = c.kind == ObjFactory::STATION ? go->getComponent<Station>()->textBubble
                                                      : go->getComponent<Market>()->textBubble;
    ASSERT_EQ(static_cast<bool>(label), c.label);
    // Buildings without a label are left standing. That does not disturb later cases, since each
    // reads the textBubble of its own building.
    if (!c.label) continue;
    EXPECT_FLOAT_EQ(label->transform().position().y, kY + 1.1f * C);
    const Bubble2* bubble = label->getComponent<Bubble2>();
    ASSERT_TRUE(bubble && bubble->textView);
    EXPECT_EQ(bubble->textView->shadowOffset, (eng::Vec2{4.0f, -4.0f})) << "twice the template's shadow";
    frames(200);  // labels stay for good
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->transform().position().y, kY + 1.1f * C);
    eng::destroy(go);
    frame();
    EXPECT_FALSE(label);
  }
}

}  // namespace

// Weapon numbers run from 1 to 19, and both neighbours of that range must throw rather than return
// a price. Prices do not simply rise with the number: 8 costs 950 and 9 costs 5.
TEST(PriceTest, WeaponPricesByNumber) {
  EXPECT_EQ(Price::get(1), 0);
  EXPECT_EQ(Price::get(8), 950);
  EXPECT_EQ(Price::get(9), 5);
  EXPECT_EQ(Price::get(19), 150);
  EXPECT_THROW(Price::get(0), std::out_of_range);
  EXPECT_THROW(Price::get(20), std::out_of_range);
}
