// The player's vehicle: limits from the profile in both editions, refits when the fit or
// the collections change, the HP and shield hand-over with Player, death and return, hull
// and turret swaps, and the tank-type catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/movement/PlayerMovement.h"
#include "game/movement/PlayerMovementUi.h"
#include "game/objects/BaseObj.h"
#include "game/player/PlayerTankType.h"
#include "game/player/PlayerVehicle.h"
#include "game/world/ObjFactory.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

// Two different values, so that a swap of x and y would show up in the position checks.
constexpr float kX = 1000.0f;
constexpr float kY = 2000.0f;

// Replaces the whole building list of the profile. The cell counter runs on across the three
// kinds, so no two buildings in the list share a cell.
void setBuildings(Player& p, int hp, int shield, int regen) {
  std::vector<PlayerBuilding> list;
  int cell = 0;
  auto add = [&](int n, const char* type) {
    for (int i = 0; i < n; ++i) list.emplace_back(1, 1, cell++, 0, type);
  };
  add(hp, PlayerBuilding::PLAYER_BUILDING_2);
  add(shield, PlayerBuilding::PLAYER_BUILDING_3);
  add(regen, PlayerBuilding::PLAYER_BUILDING_1);
  p.buildings.set(list);
}

// Names run from ART0 to ART(n-1), so each call inserts distinct names and the count is what moves
// the limits.
void addArtifacts(Player& p, int n) {
  for (int i = 0; i < n; ++i) p.artifacts.insert("ART" + std::to_string(i));
}

// Builds the vehicle by hand in the scene and lets frames drive it. A test changes the profile
// through player() or the state through record, runs frame(), then reads the other side. The
// edition, the settings and the player are global state, so they are reset both before and after
// each test.
class VehicleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    PlayerMovementUi::reset();
    Instance::resetForTests();
    // Templates name their components by type, as in the hull JSON further down, so the types have
    // to be registered before a swap can build one.
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    // Keeps just the lines that begin with "Update config.", which the vehicle logs once per
    // refit; the size of refitLogs therefore counts refits.
    previousSink = eng::Log::setSink([this](eng::Log::Level, std::string_view line) {
      if (line.rfind("Update config.", 0) == 0) refitLogs.emplace_back(line);
    });
    // The profile's position matches the place where build() puts the vehicle and its record.
    player().x = kX;
    player().y = kY;
    player().config.topWeapon = 1;
  }
  void TearDown() override {
    // The scene goes first, while the sink is still in place. The sink captures this fixture, so
    // it must be handed back before the fixture is destroyed.
    EngineFixture::TearDown();
    eng::Log::setSink(previousSink);
    // The folder set by writeTemplate belongs to this test's TempDir, so later tests must not go
    // on reading from it.
    eng::Resources::setAssetsDir("");
    Instance::resetForTests();
    Settings::reset();
    BuildConfig::reset();
  }
  static Player& player() { return Instance::GET().player; }

  // The vehicle as its template lays it out; the record is handed over as getOrCreate does.
  void build(bool attachNow = true) {
    root = scene().createObject("player-vehicle");
    root->transform().setPosition({kX, kY});
    turret = scene().createObject("tank-player-top-40", &root->transform());
    turret->addComponent<eng::SpriteRenderer>();
    hull = scene().createObject("tank-player-01", &root->transform());
    hull->addComponent<eng::Rigidbody2D>();
    collider = hull->addComponent<eng::BoxCollider2D>();
    hull->addComponent<eng::SpriteRenderer>();
    movement = hull->addComponent<PlayerMovement>();
    vehicle = root->addComponent<PlayerVehicle>();
    // The record is a separate shared object. With attachNow false the vehicle runs its frames
    // without one until attachRecord() is called.
    record = ObjFactory::create(ObjFactory::PLAYER, kX, kY);
    record->isPlayer = true;
    if (attachNow) attachRecord();
  }
  // The record gets its links to the object and the behaviour before attach(), so both sides know
  // each other from the first frame on.
  void attachRecord() {
    record->gameObj = root;
    record->baseBehavoiur = vehicle;
    vehicle->attach(record);
  }
  // The fitted turret template draws with renderers on its children.
  static bool drawn(eng::GameObject* o) { return o->getComponentInChildren<eng::SpriteRenderer>(true)->enabled(); }

  // Template files in a folder of their own.
  void writeTemplate(const std::string& path, const std::string& json) {
    // The path is the prefab name without its extension, such as
    // prefabs/player-bottom/player-bottom-3; the nested folders have to exist before the file can
    // be written.
    const std::string file = assets.file(path + ".json");
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // A failed ASSERT leaves just this helper, not the calling test, and the assets folder then
    // stays unchanged.
    ASSERT_TRUE(eng::Files::writeFile(file, json));
    eng::Resources::setAssetsDir(assets.path().string());
  }

  TempDir assets;
  std::vector<std::string> refitLogs;
  eng::Log::Sink previousSink;
  // These pointers name the objects made by the last build() and do not follow swaps. After a
  // refit, vehicle->top, vehicle->bottom and vehicle->movement give the current parts.
  eng::GameObject* root = nullptr;
  eng::GameObject* turret = nullptr;
  eng::GameObject* hull = nullptr;
  eng::BoxCollider2D* collider = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerVehicle* vehicle = nullptr;
  std::shared_ptr<BaseObj> record;
};

// One row of the limits table, filled by position, so the field order must match the rows. A slot
// value of -1 adds nothing to the limits.
struct Profile {
  const char* name;
  bool levels;
  int tankType, hpLvl, shieldLvl, slot1, slot2;
  int artifacts, bosses, hpBuildings, shieldBuildings, regenBuildings;
  float maxHp, maxShield, shieldRegen;
};

// Additions are summed first and the hull factor is applied last. Row two: 100 + 2 for level 3 + 5
// artifacts + 2 workshops x 3 = 113, times 1.2 gives 135.6. Row three, shield: 20 + 1 for level 2
// + 3 bosses x 2 + 35 for the module = 62, times 1.4 gives 86.8. Regeneration buildings add 1 each
// in both editions and are not tripled.
TEST_F(VehicleTest, LimitsFollowLevelsHullModulesAndCollections) {
  const Profile cases[] = {
      {"new profile", true, 1, 1, 1, -1, -1, 0, 0, 0, 0, 0, 100, 20, 3},
      {"hull 2 with upgrades, artifacts, workshops", true, 2, 3, 1, -1, -1, 5, 0, 2, 0, 0, 135.6f, 20, 3},
      {"hull 4, bosses, shield level, extra shield", true, 4, 1, 2, -1, 17, 0, 3, 0, 0, 0, 0.9f * 100, 86.8f, 3},
      {"buildings count three times in levels", true, 1, 1, 1, -1, -1, 0, 0, 2, 2, 1, 106, 26, 4},
      {"buildings count once in the open world", false, 1, 1, 1, -1, -1, 0, 0, 2, 2, 1, 102, 22, 4},
      {"HP module adds 40 in levels", true, 2, 1, 1, 18, -1, 0, 0, 0, 0, 0, 168, 20, 3},
      {"HP module adds nothing in the open world", false, 2, 1, 1, -1, 18, 0, 0, 0, 0, 0, 120, 20, 3},
      {"unknown hull is hull 1", true, 9, 1, 1, -1, -1, 0, 0, 0, 0, 0, 100, 20, 3},
  };
  for (const Profile& c : cases) {
    SCOPED_TRACE(c.name);
    BuildConfig::IS_LEVELS = c.levels;
    // The calc functions read just the profile passed in, so a local player will do and no vehicle
    // is needed.
    Player p;
    p.config.tankType = c.tankType;
    p.config.hpLvl = c.hpLvl;
    p.config.shieldLvl = c.shieldLvl;
    p.config.slot1 = c.slot1;
    p.config.slot2 = c.slot2;
    addArtifacts(p, c.artifacts);
    for (int i = 0; i < c.bosses; ++i) p.defeatedBosses.insert("BOSS" + std::to_string(i));
    setBuildings(p, c.hpBuildings, c.shieldBuildings, c.regenBuildings);
    EXPECT_FLOAT_EQ(PlayerVehicle::calcMaxHp(p), c.maxHp);
    EXPECT_FLOAT_EQ(PlayerVehicle::calcMaxShield(p), c.maxShield);
    EXPECT_FLOAT_EQ(PlayerVehicle::calcShieldRegen(p), c.shieldRegen);
  }
}

// Module 18 raises the maximum from 100 to 140 in levels; elsewhere the maximum stays at 100 and
// the record regenerates 5 HP instead.
TEST_F(VehicleTest, HpModuleGivesMaximumInLevelsAndRegenerationElsewhere) {
  struct Case {
    bool levels;
    float hpMax, hpRegen;
  };
  for (const Case c : {Case{true, 140, 0}, Case{false, 100, 5}}) {
    SCOPED_TRACE(c.levels);
    BuildConfig::IS_LEVELS = c.levels;
    player().config.slot2 = 18;
    build();
    frame();
    EXPECT_FLOAT_EQ(record->hpMax, c.hpMax);
    EXPECT_FLOAT_EQ(record->hpRegen, c.hpRegen);
    EXPECT_FLOAT_EQ(record->shieldRegen, 3);
    EXPECT_FLOAT_EQ(player().hpMax, c.hpMax);
    // The old vehicle has to be gone before the next case builds its own; the extra frame lets the
    // destruction take effect.
    eng::destroy(root);
    frame();
  }
}

// The new value is old value x new maximum / old maximum: 50 of 100 HP becomes 60 of 120, and 10
// of 20 shield becomes 20 of 40. Level 21 adds 20 to each base, as level 1 adds nothing.
TEST_F(VehicleTest, RefitKeepsHpAndShieldInProportionToTheirMaxima) {
  player().hp = 50;
  player().shield = 10;
  build();
  frame();
  ASSERT_FLOAT_EQ(record->hp, 50);
  ASSERT_FLOAT_EQ(record->hpMax, 100);

  player().config.hpLvl = 21;
  player().config.shieldLvl = 21;
  frame();
  EXPECT_FLOAT_EQ(record->hpMax, 120);
  EXPECT_FLOAT_EQ(record->hp, 60);
  EXPECT_FLOAT_EQ(record->shieldMax, 40);
  EXPECT_FLOAT_EQ(record->shield, 20);
  // The result must reach the profile in the same frame as the record.
  EXPECT_FLOAT_EQ(player().hp, 60);
  EXPECT_FLOAT_EQ(player().shieldMax, 40);
}

TEST_F(VehicleTest, ZeroOldMaximumStartsFullInsteadOfNaN) {
  // 0 x 20 / 0 would be NaN, and NaN passes any clamp.
  player().hp = 50;
  // Both old maxima are zero, so there is no proportion to keep; even the 50 HP left in the
  // profile gives way to a full 100.
  player().hpMax = 0;
  player().shield = 0;
  player().shieldMax = 0;
  build();
  frame();
  EXPECT_FLOAT_EQ(record->hp, 100);
  EXPECT_FLOAT_EQ(record->hpMax, 100);
  EXPECT_FLOAT_EQ(record->shield, 20);
  EXPECT_FLOAT_EQ(player().hp, 100);
  EXPECT_FLOAT_EQ(player().shield, 20);
}

TEST_F(VehicleTest, ArtifactPickupRefitsOnTheNextFrameAndNothingElseDoes) {
  build();
  frame();
  // The first frame always refits once. That line is the baseline for the counts below.
  ASSERT_EQ(refitLogs.size(), 1u);
  EXPECT_EQ(refitLogs[0],
            "Update config. Shield max: 20,  shield regen: 3,  hpMax: 100,  hp regen: 0,  velocity: 7200");
  frames(3);
  EXPECT_EQ(refitLogs.size(), 1u);

  // Three changes follow, one per collection, and each brings one more refit: one artifact gives
  // 101 HP, one boss 22 shield, two regeneration buildings 3 + 2 = 5.
  addArtifacts(player(), 1);
  frame();
  EXPECT_EQ(refitLogs.size(), 2u);
  EXPECT_FLOAT_EQ(record->hpMax, 101);
  player().defeatedBosses.insert("FF500DFF");
  frame();
  EXPECT_FLOAT_EQ(record->shieldMax, 22);
  setBuildings(player(), 0, 0, 2);
  frame();
  EXPECT_FLOAT_EQ(record->shieldRegen, 5);
  EXPECT_EQ(refitLogs.size(), 4u);
}

// The profile is the source until set-up is complete, and the record is the source afterwards.
// Both orders are tried: record attached before the first frame, and after it.
TEST_F(VehicleTest, ProfileGoesInOnceAtSetUpAndTheRecordComesOutEveryFrame) {
  for (bool attachFirst : {true, false}) {
    SCOPED_TRACE(attachFirst);
    // Set again on each pass, because the vehicle of the first pass leaves 33 HP in the profile.
    player().hp = 70;
    player().shield = 15;
    build(attachFirst);
    frame();
    if (!attachFirst) {
      // A frame without a record must not finish the set-up, or the profile's HP and shield would
      // never reach the record attached later.
      EXPECT_FALSE(vehicle->finallyInited);
      attachRecord();
      frame();
    }
    EXPECT_FLOAT_EQ(record->hp, 70);
    EXPECT_FLOAT_EQ(record->shield, 15);
    EXPECT_TRUE(vehicle->finallyInited);
    EXPECT_EQ(movement->baseObj, record);
    EXPECT_EQ(PlayerVehicle::lastInstance.get(), vehicle);

    record->hp = 33;
    frame();
    EXPECT_FLOAT_EQ(player().hp, 33);
    eng::destroy(root);
    frame();
    // The static reference must not keep pointing at a destroyed vehicle.
    EXPECT_FALSE(PlayerVehicle::lastInstance);
  }
}

// The hull is turned and moved by hand; after 30 frames the turret must share its position and
// angle, and the record must have followed the hull.
TEST_F(VehicleTest, TurretRidesOnTheHullAndRestsAlongIt) {
  build();
  frame(0.02f);  // one physics step: the hull has placed itself
  hull->getComponent<eng::Rigidbody2D>()->setRotation(100);
  hull->transform().setPosition({kX + 30, kY - 20});
  frames(30);
  // The refit swapped in the fitted gun's turret.
  eng::GameObject* fitted = vehicle->top.get();
  ASSERT_NE(fitted, nullptr);
  EXPECT_FLOAT_EQ(fitted->transform().position().x, hull->transform().position().x);
  EXPECT_FLOAT_EQ(fitted->transform().position().y, hull->transform().position().y);
  EXPECT_NEAR(fitted->transform().rotation(), hull->transform().rotation(), 1e-3f);
  EXPECT_NEAR(record->x, kX + 30, 1e-3f);
}

// A record with no HP dies on the first frame. On the return the position flows the other way:
// normally the record follows the hull, but here the hull is put where the record says.
TEST_F(VehicleTest, DeathHidesTheVehicleAndTheReturnShowsItAtTheRecord) {
  player().hp = 0;
  build();
  frame();
  EXPECT_TRUE(record->isDeath);
  EXPECT_GT(record->lastDeathTime, 0);
  EXPECT_FALSE(drawn(hull));
  EXPECT_FALSE(drawn(vehicle->top.get()));
  EXPECT_FALSE(collider->enabled());

  // The test revives the record itself: it clears the flag, refills the HP and picks a new place
  // before the vehicle sees any of it.
  record->isDeath = false;
  record->hp = record->hpMax;
  record->x = kX + 500;
  record->y = kY + 300;
  frame();
  EXPECT_TRUE(drawn(hull));
  EXPECT_TRUE(drawn(vehicle->top.get()));
  EXPECT_TRUE(collider->enabled());
  EXPECT_FLOAT_EQ(hull->transform().position().x, kX + 500);
  EXPECT_FLOAT_EQ(hull->transform().position().y, kY + 300);
  EXPECT_EQ(player().canReturnPenaltyRes, 0);
}

TEST_F(VehicleTest, GhostKeepsTheColliderOffAndGodFillsHugeLimits) {
  Settings::isGhost = true;
  Settings::isGod = true;
  build();
  frame();
  EXPECT_FALSE(collider->enabled());
  EXPECT_FLOAT_EQ(movement->ghostMult, 5);
  EXPECT_FLOAT_EQ(record->hp, 100000);
  EXPECT_FLOAT_EQ(record->shieldMax, 100000);
  EXPECT_FLOAT_EQ(record->shieldRegen, 10000);

  // A return normally switches the collider back on, as the test above shows, so ghost mode has to
  // hold through a death and return as well.
  record->isDeath = true;
  frame();
  record->isDeath = false;
  frame();
  EXPECT_FALSE(collider->enabled());
}

// Only hull 3 has a template here. The change to hull 2 therefore keeps the object of hull 3 but
// still takes the numbers of hull 2: velocity 6480 and 1.2 x 100 = 120 HP.
TEST_F(VehicleTest, TankTypeChangeSwapsTheHullAndAMissingHullKeepsTheOld) {
  writeTemplate("prefabs/player-bottom/player-bottom-3",
                R"({"name": "player-bottom-3", "components": [{"type": "Rigidbody2D"},
                    {"type": "BoxCollider2D", "size": [50, 40]}, {"type": "PlayerMovement"},
                    {"type": "SpriteRenderer"}]})");
  build();
  frame(0.02f);  // one physics step: the hull has placed itself
  hull->transform().setPosition({kX + 10, kY});
  player().config.tankType = 3;
  frame();
  eng::GameObject* newHull = vehicle->bottom.get();
  ASSERT_NE(newHull, nullptr);
  ASSERT_NE(newHull, hull);
  // The new hull takes over the old one's name, parent and place, so a lookup by name under the
  // root still finds the hull.
  EXPECT_EQ(newHull->name, "tank-player-01");
  EXPECT_EQ(newHull->transform().parent(), &root->transform());
  EXPECT_NEAR(newHull->transform().position().x, kX + 10, 1e-3f);
  EXPECT_EQ(root->findChild("tank-player-01"), newHull);
  // The movement component sits on the hull and is replaced along with it, so the vehicle must
  // point to the new one and hand it the record.
  PlayerMovement* m = vehicle->movement.get();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->getVelocity(), 8280);
  EXPECT_EQ(m->baseObj, record);
  EXPECT_FLOAT_EQ(record->hpMax, 90);

  player().config.tankType = 2;
  frame();
  EXPECT_EQ(vehicle->bottom.get(), newHull);
  EXPECT_FLOAT_EQ(m->getVelocity(), 6480);
  EXPECT_FLOAT_EQ(record->hpMax, 120);
}

// The folder holds just the plasma turret. Weapon 5 asks for the laser template, which is absent,
// so the turret from build() stays; weapon 8 finds its file and swaps.
TEST_F(VehicleTest, TurretTemplateReplacesTheTurretUnlessItIsMissing) {
  writeTemplate("prefabs/player-top/player-top-plasma",
                R"({"name": "player-top-plasma", "components": [{"type": "SpriteRenderer"}]})");
  build();
  frame();
  vehicle->updateTopTemplate(5);
  EXPECT_EQ(vehicle->top.get(), turret);

  vehicle->updateTopTemplate(8);
  eng::GameObject* plasma = vehicle->top.get();
  ASSERT_NE(plasma, turret);
  EXPECT_EQ(plasma->name, "tank-player-top-40");
  EXPECT_FLOAT_EQ(plasma->transform().position().x, hull->transform().position().x);
  // Both turrets carry the same name, so the lookup after a frame proves that the old one is gone
  // and that the frame did not undo the swap.
  frame();
  EXPECT_EQ(root->findChild("tank-player-top-40"), plasma);
}

TEST_F(VehicleTest, CatalogueTables) {
  const struct {
    int type;
    int res, tech;
  } prices[] = {{1, 0, 0}, {2, 0, 500}, {3, 100, 0}, {4, 1000, 0}};
  for (const auto& p : prices) {
    EXPECT_EQ(PlayerTankType::getPrice(p.type).res, p.res);
    EXPECT_EQ(PlayerTankType::getPrice(p.type).tech, p.tech);
  }
  // Prices exist for types 1 to 4 and throw outside that range, whereas the hull lookups below
  // fall back to hull 1 for an unknown type.
  EXPECT_THROW(PlayerTankType::getPrice(0), std::out_of_range);
  EXPECT_THROW(PlayerTankType::getPrice(5), std::out_of_range);
  // Hull 2 costs 500 technology; 499 and 500 check both sides of the limit.
  player().technology = 499;
  EXPECT_FALSE(PlayerTankType::getPrice(2).canBuy(player()));
  player().technology = 500;
  EXPECT_TRUE(PlayerTankType::getPrice(2).canBuy(player()));

  EXPECT_EQ(PlayerVehicle::getTopPrefabName(1), "prefabs/player-top/player-top-50");
  EXPECT_EQ(PlayerVehicle::getTopPrefabName(2), "prefabs/player-top/player-top-rocket-1");
  EXPECT_EQ(PlayerVehicle::getTopPrefabName(8), "prefabs/player-top/player-top-plasma");
  EXPECT_EQ(PlayerVehicle::getTopPrefabName(18), "prefabs/player-top/player-top-50");
  EXPECT_EQ(PlayerVehicle::getBottomPrefabName(4), "prefabs/player-bottom/player-bottom-4");
  EXPECT_EQ(PlayerVehicle::getBottomPrefabName(0), "prefabs/player-bottom/player-bottom-1");
  struct HullRow {
    int type;
    float hpMult, shieldMult, velocity;
    const char* prefab;
  };
  // The last two rows, types 5 and -1, check the fallback above and below the known range.
  const HullRow hulls[] = {
      {1, 1.0f, 1.0f, 7200, "prefabs/player-bottom/player-bottom-1"},
      {2, 1.2f, 1.0f, 6480, "prefabs/player-bottom/player-bottom-2"},
      {3, 0.9f, 0.9f, 8280, "prefabs/player-bottom/player-bottom-3"},
      {4, 0.9f, 1.4f, 7200, "prefabs/player-bottom/player-bottom-4"},
      {5, 1.0f, 1.0f, 7200, "prefabs/player-bottom/player-bottom-1"},
      {-1, 1.0f, 1.0f, 7200, "prefabs/player-bottom/player-bottom-1"},
  };
  for (const HullRow& h : hulls) {
    SCOPED_TRACE(h.type);
    EXPECT_FLOAT_EQ(PlayerVehicle::getHpMult(h.type), h.hpMult);
    EXPECT_FLOAT_EQ(PlayerVehicle::getShieldMult(h.type), h.shieldMult);
    EXPECT_FLOAT_EQ(PlayerVehicle::getBaseVelocity(h.type), h.velocity);
    EXPECT_EQ(PlayerVehicle::getBottomPrefabName(h.type), h.prefab);
    // A new profile on this hull: 100 HP and 20 shield before the hull's factors.
    Player fresh;
    fresh.config.tankType = h.type;
    EXPECT_FLOAT_EQ(PlayerVehicle::calcMaxHp(fresh), 100 * h.hpMult);
    EXPECT_FLOAT_EQ(PlayerVehicle::calcMaxShield(fresh), 20 * h.shieldMult);
  }
  // Weapons 2 to 8 have turrets of their own; 0, 1 and 9 share the 50 turret, as does 18 above.
  const std::pair<int, const char*> tops[] = {
      {2, "rocket-1"}, {3, "rocket-2"}, {4, "150"}, {5, "laser"}, {6, "wave"},
      {7, "r"},        {8, "plasma"},   {9, "50"},  {0, "50"},    {1, "50"},
  };
  for (const auto& [id, name] : tops)
    EXPECT_EQ(PlayerVehicle::getTopPrefabName(id), std::string("prefabs/player-top/player-top-") + name) << id;
  // SetUp resets the edition, and that default is the levels edition with its factor of 3.
  EXPECT_FLOAT_EQ(PlayerVehicle::getBuildingsMult(), 3);
  BuildConfig::IS_LEVELS = false;
  EXPECT_FLOAT_EQ(PlayerVehicle::getBuildingsMult(), 1);
}

}  // namespace
