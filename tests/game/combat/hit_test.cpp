/*
 * Fires HitController::hit at factory-made objects and compares the shield, hp, player record and
 * visual effects it leaves behind with hand-worked numbers. Effects reach the tests through a
 * recorder installed as the global HitControllerFx, which keeps the calls in order, so the
 * sequence of a kill can be read back. Player, scene name and world live in the Instance
 * singleton, and switches live in BuildConfig and Settings, so the fixture resets them around each
 * test and table-driven cases reset again what they would inherit. A kill can also call a
 * behaviour hook, which one probe class uses to look at the half-finished state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "game/combat/HitController.h"
#include "game/combat/HitControllerFx.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ScenesTracker.h"
#include "game/core/Settings.h"
#include "game/core/TimeUtils.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

// One recorded effect call. Arguments that an effect does not take stay at zero, so a zero scale
// can simply mean that the effect has no scale.
struct FxCall {
  std::string what;
  float x = 0;
  float y = 0;
  eng::Color color;
  std::string text;
  float scale = 0;
  float lifetimeMax = 0;
  float speedY = 0;
  float shadowScale = 0;
};

class FxRecorder : public HitControllerFx {
 public:
  void bubble(float x, float y, eng::Color color, const std::string& text) override {
    record("bubble", x, y, color, text, 0, 0, 0, 0);
  }
  void bubble2(float x, float y, eng::Color color, const std::string& text, float scale) override {
    record("bubble2", x, y, color, text, scale, 0, 0, 0);
  }
  // The long overload is stored under its own name. That lets the penalty test pick out its
  // bubbles without also catching the short bubble2 calls used for damage and experience.
  void bubble2(float x, float y, eng::Color color, const std::string& text, float scale, float lifetimeMax,
               float speedY, float shadowScale) override {
    record("bubble2long", x, y, color, text, scale, lifetimeMax, speedY, shadowScale);
  }
  void destroySound01(float x, float y) override { record("sound", x, y, {}, "", 0, 0, 0, 0); }
  void explosion04(float x, float y, float scale) override { record("explosion04", x, y, {}, "", scale, 0, 0, 0); }
  void explosion04_3(float x, float y, float scale) override { record("explosion04_3", x, y, {}, "", scale, 0, 0, 0); }

  // Filters by name and keeps call order, so front() is the earliest match and back() the latest.
  // The result is a copy and stays valid after calls is cleared.
  std::vector<FxCall> named(const std::string& what) const {
    std::vector<FxCall> out;
    for (const auto& c : calls)
      if (c.what == what) out.push_back(c);
    return out;
  }

  std::vector<FxCall> calls;

 private:
  void record(const char* what, float x, float y, eng::Color color, const std::string& text, float scale,
              float lifetimeMax, float speedY, float shadowScale) {
    // Aggregate initialisation fills FxCall by position. The argument order here must follow the
    // field order there, because two swapped floats would still compile.
    calls.push_back({what, x, y, color, text, scale, lifetimeMax, speedY, shadowScale});
  }
};

constexpr eng::Color RES_COLOR{1.0f, 0.8f, 0.0f, 1.0f};
constexpr eng::Color TECH_COLOR{0.0f, 0.15f, 1.0f, 1.0f};
constexpr eng::Color EXP_COLOR{0.4f, 0.0f, 1.0f, 1.0f};

class HitTest : public EngineFixture {
 protected:
  // The resets run before the scene is set to GAME, since that name is stored inside Instance.
  // Tests that reset Instance again and depend on the scene have to set it again too.
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
    eng::Files::setDataDir(dir.path().string());
    HitControllerFx::set(&fx);
    scene(ScenesTracker::GAME);
  }
  void TearDown() override {
    // The recorder is a member of the fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    HitControllerFx::set(nullptr);
    eng::Files::setDataDir("");
    Instance::resetForTests();
    BuildConfig::reset();
    Settings::reset();
    EngineFixture::TearDown();
  }

  using EngineFixture::scene;
  // Sets the name of the current game scene. It shares its name with the base fixture's scene(),
  // which returns the engine scene, and declaring it here would hide that one without the using
  // declaration.
  static void scene(const char* name) { Instance::GET().gameData.scene = name; }
  static Player& player() { return Instance::GET().player; }

  // Creates an object at (1000, 2000) with full hp and shield. Those coordinates are also the
  // place a killed object is expected to return to, and the maxima set here decide the experience
  // reward.
  static std::shared_ptr<BaseObj> make(std::string_view kind, float hp, float shield = 0) {
    auto obj = ObjFactory::create(kind, 1000, 2000);
    obj->hp = obj->hpMax = hp;
    obj->shield = obj->shieldMax = shield;
    return obj;
  }

  // Returns the event names from the analytics log in written order. A log that cannot be read
  // counts as empty, so a case that logs nothing compares equal to an empty list.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    std::istringstream in(eng::Files::readFile(dir.file("analytics.jsonl")).value_or(""));
    for (std::string line; std::getline(in, line);)
      out.push_back(nlohmann::json::parse(line)["name"].get<std::string>());
    return out;
  }

  TempDir dir;
  FxRecorder fx;
};

// Multipliers apply first, then the shield absorbs what it can, and the rest comes off hp. With
// shield 10, hp 50 and damage 25, the shield drops to 0 and hp to 35. The player at level 11 deals
// 1.1 times the damage, a protected point takes 0.3 of it, and both together turn 100 into 33. Two
// damage buildings add 6% in the levels edition and 2% in the open world. The bubble shows the
// multiplied damage, including the part the shield absorbed.
TEST_F(HitTest, DamageGoesThroughMultipliersThenShieldThenHp) {
  struct Case {
    const char* name;
    bool levelsEdition;
    float shield, hp, damage;
    int32_t owner;
    bool defPoint;
    int lvl;
    int damageBuildings;
    float shieldAfter, hpAfter;
    const char* bubble;
  };
  const Case cases[] = {
      {"shield takes part", true, 10, 50, 25, DamageOwner::EMPTY, false, 1, 0, 0, 35, "25"},
      {"shield takes all", true, 30, 50, 25, DamageOwner::EMPTY, false, 1, 0, 5, 50, "25"},
      {"shield exactly used up", true, 25, 50, 25, DamageOwner::EMPTY, false, 1, 0, 0, 50, "25"},
      {"protected point", true, 0, 50, 100, DamageOwner::EMPTY, true, 1, 0, 0, 20, "30"},
      {"player at level 11", true, 0, 50, 10, DamageOwner::PLAYER, false, 11, 0, 0, 39, "11"},
      {"level does not help others", true, 0, 50, 10, DamageOwner::EMPTY, false, 11, 0, 0, 40, "10"},
      {"both multipliers", true, 0, 50, 100, DamageOwner::PLAYER, true, 11, 0, 0, 17, "33"},
      // 1.06f is just under 1.06: the shown number truncates to 105.
      {"damage buildings, levels edition", true, 0, 200, 100, DamageOwner::PLAYER, false, 1, 2, 0, 94, "105"},
      {"damage buildings, open world", false, 0, 200, 100, DamageOwner::PLAYER, false, 1, 2, 0, 98, "102"},
      {"below zero is kept", false, 5, 10, 40, DamageOwner::EMPTY, false, 1, 0, 0, -25, "40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with a new player record, so the level and the damage buildings of the
    // previous case do not add to this one.
    Instance::resetForTests();
    BuildConfig::IS_LEVELS = c.levelsEdition;
    fx.calls.clear();
    player().lvl = c.lvl;
    for (int i = 0; i < c.damageBuildings; ++i)
      player().buildings.add(PlayerBuilding(0, 0, i, 0, PlayerBuilding::PLAYER_BUILDING_4));
    auto target = make(ObjFactory::TANK_02, c.hp, c.shield);
    if (c.defPoint) target->extras["DefPointEffect"] = 1;

    HitController::hit(c.damage, *target, c.owner);

    EXPECT_NEAR(target->shield, c.shieldAfter, 1e-3f);
    EXPECT_NEAR(target->hp, c.hpAfter, 1e-3f);
    EXPECT_EQ(target->isDeath, c.hpAfter <= 0);
    const auto bubbles = fx.named("bubble2");
    ASSERT_FALSE(bubbles.empty());
    // The damage bubble is the first bubble2 of a hit. Any experience bubble comes later, so
    // front() picks the right one.
    EXPECT_EQ(bubbles.front().text, c.bubble);
  }
}

// The shown number is cut, not rounded: 7.9 gives "7", and 0.99 gives no bubble at all. Both hits
// still take their exact amount, which leaves 100 - 7.9 - 0.99 = 91.11 hp.
TEST_F(HitTest, DamageBubbleIsRedNearTheTargetAndOnlyForWholePoints) {
  auto target = make(ObjFactory::TANK_02, 100);
  HitController::hit(7.9f, *target, DamageOwner::EMPTY);
  ASSERT_EQ(fx.calls.size(), 1u);
  const FxCall& b = fx.calls[0];
  EXPECT_EQ(b.what, "bubble2");
  EXPECT_EQ(b.text, "7");
  EXPECT_EQ(b.color, (eng::Color{1.0f, 0.1f, 0.0f, 1.0f}));
  EXPECT_FLOAT_EQ(b.scale, 0.5f);
  // The bubble may land anywhere within 18.6 of the target on each axis, so the test checks a
  // range that includes the lower end and excludes the upper.
  EXPECT_GE(b.x, 1000 - 18.6f);
  EXPECT_LT(b.x, 1000 + 18.6f);
  EXPECT_GE(b.y, 2000 - 18.6f);
  EXPECT_LT(b.y, 2000 + 18.6f);

  fx.calls.clear();
  HitController::hit(0.99f, *target, DamageOwner::EMPTY);
  EXPECT_TRUE(fx.calls.empty());
  EXPECT_NEAR(target->hp, 100 - 7.9f - 0.99f, 1e-4f);

  // Switching the display off mutes the bubble but not the damage: 91.11 - 20 leaves 71.11 hp.
  Settings::showDamage = false;
  HitController::hit(20, *target, DamageOwner::EMPTY);
  EXPECT_TRUE(fx.calls.empty());
  EXPECT_LT(target->hp, 80);
}

// A target in smoke ignores an ordinary hit completely, shield included. Passing true as the last
// argument gets through smoke: 25 damage uses up the 10 shield and takes 15 of the 50 hp.
TEST_F(HitTest, SmokeAndDeathDropTheHitSilently) {
  auto target = make(ObjFactory::TANK_02, 50, 10);
  target->smokeCounter = 1;
  HitController::hit(25, *target, DamageOwner::PLAYER);
  EXPECT_FLOAT_EQ(target->shield, 10);
  EXPECT_FLOAT_EQ(target->hp, 50);
  EXPECT_TRUE(fx.calls.empty());

  HitController::hit(25, *target, DamageOwner::EMPTY, true);
  EXPECT_FLOAT_EQ(target->hp, 35);

  // Only hp is set to zero here and isDeath stays false, so this shows that hp alone is enough to
  // drop a hit, even one that passes through smoke.
  target->hp = 0;
  fx.calls.clear();
  HitController::hit(25, *target, DamageOwner::EMPTY, true);
  EXPECT_FLOAT_EQ(target->hp, 0);
  EXPECT_TRUE(fx.calls.empty());
}

// The first hit takes hp from 5 to -5. A second one that got through would leave -15, a second
// explosion and a second point of experience.
TEST_F(HitTest, SecondHitInTheSameFrameOnAKilledTargetIsIgnored) {
  auto target = make(ObjFactory::TANK_02, 5);
  HitController::hit(10, *target, DamageOwner::PLAYER);
  HitController::hit(10, *target, DamageOwner::PLAYER);
  EXPECT_TRUE(target->isDeath);
  EXPECT_FLOAT_EQ(target->hp, -5);
  EXPECT_EQ(fx.named("explosion04").size(), 1u);
  EXPECT_FLOAT_EQ(player().exp, 1);
}

// Records the kill's state at the moment the behaviour hook runs, and may strike back.
class HookProbe : public BaseBehaviour {
 public:
  // Copies the state at the time of the call, then strikes each object in alsoHit with the flag
  // that passes through smoke. This makes hit re-enter itself while the outer kill is unfinished.
  void onBeforeDeathByExternalDamage() override {
    ++calls;
    sawDeath = baseObj->isDeath;
    effectsBefore = fx->calls.size();
    technologyBefore = Instance::GET().player.technology;
    for (BaseObj* other : alsoHit) HitController::hit(1000, *other, DamageOwner::EMPTY, true);
  }
  int calls = 0;
  // Starts as true, the opposite of what the order test expects, so a hook that never ran cannot
  // pass for one that saw a living target.
  bool sawDeath = true;
  size_t effectsBefore = 0;
  int technologyBefore = 0;
  FxRecorder* fx = nullptr;
  std::vector<BaseObj*> alsoHit;
};

class HitKillTest : public HitTest {
 protected:
  // Links the object and the probe in both directions. The kill finds the hook through
  // baseBehavoiur, and the hook reads the object through baseObj, so both must be set before the
  // first hit.
  HookProbe& attachProbe(const std::shared_ptr<BaseObj>& obj) {
    auto* go = EngineFixture::scene().createObject("probe");
    auto* probe = go->addComponent<HookProbe>();
    probe->fx = &fx;
    obj->gameObj = go;
    obj->baseBehavoiur = probe;
    probe->baseObj = obj;
    return *probe;
  }
};

// Pins the order of a kill. The damage bubble, sound, explosion and boss reward come before the
// hook, while isDeath, the experience and the move back to the starting position come after it.
// The boss is moved to (1500, 2500) first, so the place of death and the home position (1000,
// 2000) can be told apart.
TEST_F(HitKillTest, KillRunsItsStepsInOrder) {
  auto boss = make(ObjFactory::BOSS_03, 100, 20);
  boss->updatePosition(1500, 2500);
  HookProbe& probe = attachProbe(boss);
  const int64_t before = TimeUtils::getMillis();

  HitController::hit(200, *boss, DamageOwner::PLAYER);

  EXPECT_EQ(probe.calls, 1);
  EXPECT_FALSE(probe.sawDeath);
  EXPECT_EQ(probe.effectsBefore, 4u);  // damage bubble, sound, explosion, reward bubble
  EXPECT_EQ(probe.technologyBefore, 30);
  EXPECT_TRUE(boss->isDeath);
  EXPECT_TRUE(boss->respBlockedUntilOut);
  EXPECT_GE(boss->lastDeathTime, before);
  EXPECT_LE(boss->lastDeathTime, TimeUtils::getMillis());
  EXPECT_FLOAT_EQ(boss->x, 1000);
  EXPECT_FLOAT_EQ(boss->y, 2000);

  ASSERT_EQ(fx.calls.size(), 5u);
  EXPECT_EQ(fx.calls[1].what, "sound");
  EXPECT_EQ(fx.calls[2].what, "explosion04_3");
  EXPECT_FLOAT_EQ(fx.calls[2].x, 1500);
  EXPECT_FLOAT_EQ(fx.calls[2].scale, 18);
  EXPECT_EQ(fx.calls[3].what, "bubble");
  EXPECT_EQ(fx.calls[3].text, "30");
  EXPECT_EQ(fx.calls[3].color, TECH_COLOR);
  // Experience is shown where the target died, before it goes home.
  EXPECT_EQ(fx.calls[4].what, "bubble2");
  EXPECT_EQ(fx.calls[4].text, "+1");
  EXPECT_FLOAT_EQ(fx.calls[4].x, 1500);
  EXPECT_FLOAT_EQ(fx.calls[4].y, 2500);
  EXPECT_EQ(fx.calls[4].color, EXP_COLOR);
  EXPECT_FLOAT_EQ(fx.calls[4].scale, 0.5f);
}

// The reward is paid on each kill, even when the player did not strike, so two kills of one boss
// give 2 x 30 technology. defeatedBosses is a set and lists that boss once.
TEST_F(HitKillTest, BossRewardsArePaidPerKillWhoeverHits) {
  auto boss = make(ObjFactory::BOSS_03, 10);
  HitController::hit(50, *boss, DamageOwner::EMPTY);
  // Bringing the boss back takes hp as well as the flag, because a hit on a target without hp is
  // dropped.
  boss->isDeath = false;
  boss->hp = boss->hpMax;
  HitController::hit(50, *boss, DamageOwner::EMPTY);
  EXPECT_EQ(player().technology, 60);
  EXPECT_EQ(player().resources, 0);
  EXPECT_EQ(player().defeatedBosses, std::set<std::string>{"FF502DFF"});

  auto boss4 = make(ObjFactory::BOSS_04, 10);
  HitController::hit(50, *boss4, DamageOwner::EMPTY);
  EXPECT_EQ(player().resources, 50);
  EXPECT_EQ(fx.named("bubble").back().color, RES_COLOR);
  EXPECT_EQ(player().defeatedBosses.size(), 2u);
}

TEST_F(HitKillTest, EachBossPaysItsOwnReward) {
  struct Case {
    const char* kind;
    int resources, technology;
  };
  for (Case c : {Case{"FF500DFF", 20, 0}, Case{"FF501DFF", 0, 30}, Case{"FF502DFF", 0, 30}, Case{"FF503DFF", 50, 0},
                 Case{"FF0022FF", 0, 0}, Case{"FF0002FF", 0, 0}}) {
    SCOPED_TRACE(c.kind);
    // Starting from 3 and 4 instead of zero shows that a reward is added to what the player has
    // and that the other currency is left alone.
    player().resources = 3;
    player().technology = 4;
    player().defeatedBosses.clear();
    fx.calls.clear();
    auto boss = make(c.kind, 10);
    boss->updatePosition(700, 900);
    HitController::hit(5000, *boss, DamageOwner::EMPTY);
    ASSERT_TRUE(boss->isDeath);
    EXPECT_EQ(player().resources, 3 + c.resources);
    EXPECT_EQ(player().technology, 4 + c.technology);
    // A boss in this table pays in one currency only, so the sum is both the test for being a boss
    // and the number its bubble shows. FF0022FF gets the large boss explosion in another test but
    // pays nothing here.
    const bool isBoss = c.resources + c.technology > 0;
    EXPECT_EQ(player().defeatedBosses, isBoss ? std::set<std::string>{c.kind} : std::set<std::string>{});
    auto bubbles = fx.named("bubble");
    ASSERT_EQ(bubbles.size(), isBoss ? 1u : 0u);
    if (!isBoss) continue;
    EXPECT_EQ(bubbles[0].text, std::to_string(c.resources + c.technology));
    EXPECT_EQ(bubbles[0].color, c.resources > 0 ? RES_COLOR : TECH_COLOR);
    EXPECT_FLOAT_EQ(bubbles[0].x, 700);
    EXPECT_FLOAT_EQ(bubbles[0].y, 900);
  }
}

// Kinds fall into four groups: explosion04_3 at scale 18, the same at scale 13, explosion04 at
// scale 11 for the rest, and two kinds that die with neither sound nor explosion.
TEST_F(HitKillTest, DeathExplosionByKind) {
  struct Case {
    std::string_view kind;
    const char* effect;
    float scale;
  };
  const Case cases[] = {
      {"FF500DFF", "explosion04_3", 18},
      {"FF501DFF", "explosion04_3", 18},
      {"FF502DFF", "explosion04_3", 18},
      {"FF503DFF", "explosion04_3", 18},
      {"FF0022FF", "explosion04_3", 18},
      {"FF0023FF", "explosion04_3", 13},
      {"FF0024FF", "explosion04_3", 13},
      {"FFAA01FF", "explosion04_3", 13},
      {"FFAA02FF", "explosion04_3", 13},
      {"FFAA03FF", "explosion04_3", 13},
      {"FFAA05FF", "explosion04_3", 13},
      {"FFAA09FF", "explosion04_3", 13},
      {"FF0002FF", "explosion04", 11},
      {"FFAA06FF", "explosion04", 11},
      {"FF0020FF", "explosion04", 11},
      {"PLACED_DRONE_ALLY", "explosion04", 11},
      {"", "explosion04", 11},
      {ObjFactory::TANK_09, nullptr, 0},
      {ObjFactory::PLACED_DRONE_PLAYER_D, nullptr, 0},
  };
  // Without damage bubbles the sound is the first recorded call, so the fixed indexes below hold.
  // Boss reward bubbles are counted separately because they depend on the kind.
  Settings::showDamage = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind));
    fx.calls.clear();
    auto target = make(c.kind, 1);
    HitController::hit(5, *target, DamageOwner::EMPTY);
    ASSERT_TRUE(target->isDeath);
    const size_t rewardBubbles = fx.named("bubble").size();
    if (c.effect == nullptr) {
      EXPECT_EQ(fx.calls.size(), rewardBubbles);
      continue;
    }
    ASSERT_EQ(fx.calls.size(), 2u + rewardBubbles);
    EXPECT_EQ(fx.calls[0].what, "sound");
    EXPECT_EQ(fx.calls[1].what, c.effect);
    EXPECT_FLOAT_EQ(fx.calls[1].scale, c.scale);
  }
}

// The reward is hpMax plus shieldMax, divided by 100 and rounded, but at least 1. So 560 gives 6,
// 100 + 50 gives 2, and both 49 and 0 give 1.
TEST_F(HitKillTest, ExperienceRewardFromMaxima) {
  struct Case {
    float hpMax, shieldMax;
    int reward;
  };
  const Case cases[] = {{140, 0, 1}, {560, 0, 6}, {0, 0, 1}, {100, 100, 2}, {100, 50, 2}, {0, 49, 1}};
  for (const Case& c : cases) {
    BaseObj obj("FF0002FF", 0, 0);
    obj.hpMax = c.hpMax;
    obj.shieldMax = c.shieldMax;
    EXPECT_EQ(HitController::calcExpReward(obj), c.reward) << c.hpMax << " " << c.shieldMax;
  }
}

// Moving up from level n costs 3 * n experience, and the remainder carries over. A target with 900
// hp gives 9, which pays 3 for level 2 and 6 for level 3 and leaves 0. From level 4 with 10, a
// reward of 3 makes 13, and paying 12 leaves 1. In these cases levels 2, 3 and 5 are logged, while
// 4, 999 and 1000 are not.
TEST_F(HitKillTest, ExperienceAndLevelUps) {
  struct Case {
    const char* name;
    int lvl;
    float exp;
    float hpMax;
    int lvlAfter;
    float expAfter;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"no level", 1, 0, 140, 1, 1, {}},
      {"exactly the requirement", 1, 2, 100, 2, 0, {"lvl_2"}},
      {"two levels from one kill", 1, 0, 900, 3, 0, {"lvl_2", "lvl_3"}},
      {"silent level", 3, 8, 100, 4, 0, {}},
      {"level 5", 4, 10, 300, 5, 1, {"lvl_5"}},
      {"last level", 998, 2993, 1000, 999, 9, {}},
      {"past the last level in one kill", 998, 0, 599100, 1000, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Instance::resetForTests();
    // Removes the log of the previous case, so events() returns only what this kill wrote.
    std::filesystem::remove(dir.file("analytics.jsonl"));
    fx.calls.clear();
    player().lvl = c.lvl;
    player().exp = c.exp;
    player().x = 50;
    player().y = 60;
    auto target = make(ObjFactory::TANK_02, c.hpMax);

    HitController::hit(c.hpMax * 100, *target, DamageOwner::PLAYER);

    ASSERT_TRUE(target->isDeath);
    EXPECT_EQ(player().lvl, c.lvlAfter);
    EXPECT_FLOAT_EQ(player().exp, c.expAfter);
    EXPECT_EQ(events(), c.events);
    const auto bubbles = fx.named("bubble2");
    const bool levelled = c.lvlAfter > c.lvl;
    // The bubbles are damage, experience and, on a level-up, one message. Gaining two levels at
    // once still shows a single message, placed at the player and not at the target.
    ASSERT_EQ(bubbles.size(), levelled ? 3u : 2u);
    if (levelled) {
      EXPECT_EQ(bubbles[2].text, "New level!");
      EXPECT_FLOAT_EQ(bubbles[2].x, 50);
      EXPECT_FLOAT_EQ(bubbles[2].y, 60);
      EXPECT_EQ(bubbles[2].color, EXP_COLOR);
      EXPECT_FLOAT_EQ(bubbles[2].scale, 0.75f);
    }
  }
}

// Experience needs two things: the player as the owner of the hit and a level below LVL_MAX. At
// the top level the kill still counts, but no experience is added or shown.
TEST_F(HitKillTest, NoExperienceForOthersOrAtTheTopLevel) {
  auto target = make(ObjFactory::TANK_02, 500);
  HitController::hit(1000, *target, DamageOwner::EMPTY);
  EXPECT_FLOAT_EQ(player().exp, 0);

  player().lvl = Player::LVL_MAX;
  fx.calls.clear();
  auto another = make(ObjFactory::TANK_02, 500);
  HitController::hit(1000, *another, DamageOwner::PLAYER);
  EXPECT_TRUE(another->isDeath);
  EXPECT_FLOAT_EQ(player().exp, 0);
  EXPECT_EQ(player().lvl, Player::LVL_MAX);
  EXPECT_EQ(fx.named("bubble2").size(), 1u);  // the damage only
}

// Dying costs a fifth of each currency, rounded down: 123 resources lose 24, 9 technology loses 1,
// and 4 loses nothing. The amounts taken are also stored in the canReturnPenalty fields. Dying in
// LEVELS_GAME costs nothing.
TEST_F(HitKillTest, PlayerDeathPenaltyOutsideTheLevelsGame) {
  struct Case {
    const char* scene;
    int resources, technology;
    int resTaken, techTaken;
  };
  const Case cases[] = {
      {ScenesTracker::GAME, 123, 9, 24, 1},
      {ScenesTracker::GAME, 123, 4, 24, 0},
      {ScenesTracker::GAME, 0, 0, 0, 0},
      {ScenesTracker::GAME, 5, 5, 1, 1},  // a fifth of 5 is the first whole one
      {ScenesTracker::GAME, 4, 10, 0, 2},
      {ScenesTracker::GAME, 10, 4, 2, 0},
      {ScenesTracker::LEVELS_GAME, 123, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.resources) + "/" + std::to_string(c.technology));
    Instance::resetForTests();
    scene(c.scene);
    fx.calls.clear();
    player().resources = c.resources;
    player().technology = c.technology;
    auto me = make(ObjFactory::PLAYER, 50);
    me->isPlayer = true;
    me->updatePosition(3000, 4000);

    HitController::hit(100, *me, DamageOwner::EMPTY);

    ASSERT_TRUE(me->isDeath);
    EXPECT_FLOAT_EQ(me->x, 3000);  // the player's record stays where it fell
    EXPECT_EQ(player().resources, c.resources - c.resTaken);
    EXPECT_EQ(player().technology, c.technology - c.techTaken);
    const auto bubbles = fx.named("bubble2long");
    // An amount of zero gets no bubble, so there can be none, one or two. Resources come first
    // when both are present.
    ASSERT_EQ(bubbles.size(), (c.resTaken > 0 ? 1u : 0u) + (c.techTaken > 0 ? 1u : 0u));
    if (std::string_view(c.scene) == ScenesTracker::LEVELS_GAME) continue;
    EXPECT_EQ(player().canReturnPenaltyRes, c.resTaken);
    EXPECT_EQ(player().canReturnPenaltyTech, c.techTaken);
    for (const FxCall& b : bubbles) {
      EXPECT_FLOAT_EQ(b.scale, 1.5f);
      EXPECT_FLOAT_EQ(b.lifetimeMax, 2);
      EXPECT_FLOAT_EQ(b.speedY, 0.5f);
      EXPECT_FLOAT_EQ(b.shadowScale, 1);
    }
    if (c.resTaken > 0) {
      EXPECT_EQ(bubbles[0].text, "-" + std::to_string(c.resTaken));
      EXPECT_EQ(bubbles[0].color, RES_COLOR);
      EXPECT_FLOAT_EQ(bubbles[0].x, 3000 - 37.2f);
      EXPECT_FLOAT_EQ(bubbles[0].y, 4000 - 37.2f);
    }
    // back() is the technology bubble in both situations, whether it follows the resources bubble
    // or is the only one.
    if (c.techTaken > 0) {
      EXPECT_EQ(bubbles.back().text, "-" + std::to_string(c.techTaken));
      EXPECT_EQ(bubbles.back().color, TECH_COLOR);
      EXPECT_FLOAT_EQ(bubbles.back().x, 3000 + 37.2f);
      EXPECT_FLOAT_EQ(bubbles.back().y, 4000 + 37.2f);
    }
  }
}

// The counter drops only when an enemy that is neither the player nor a placed player drone dies
// in LEVELS_GAME. The first three targets die without counting, and the fourth keeps 50 of its 100
// hp.
TEST_F(HitKillTest, LevelsGameCountsDownKilledEnemiesOnly) {
  scene(ScenesTracker::LEVELS_GAME);
  player().enemiesOnLlvRemains = 2;
  auto allyDrone = make(ObjFactory::PLACED_DRONE_PLAYER, 10);
  allyDrone->alliance = Alliance::ENEMY;  // even if it were hostile, it is not a level enemy
  auto ownTank = make(ObjFactory::TANK_01, 10);
  auto me = make(ObjFactory::PLAYER, 10);
  me->isPlayer = true;
  me->alliance = Alliance::ENEMY;
  auto hurt = make(ObjFactory::TANK_02, 100);
  for (auto* obj : {allyDrone.get(), ownTank.get(), me.get()}) HitController::hit(50, *obj, DamageOwner::EMPTY);
  HitController::hit(50, *hurt, DamageOwner::EMPTY);
  EXPECT_EQ(player().enemiesOnLlvRemains, 2);

  // Three kills against a counter of 2 show that it stops at 0 instead of going negative.
  for (int i = 0; i < 3; ++i) {
    auto enemy = make(ObjFactory::TANK_02, 10);
    HitController::hit(50, *enemy, DamageOwner::EMPTY);
  }
  EXPECT_EQ(player().enemiesOnLlvRemains, 0);

  scene(ScenesTracker::GAME);
  player().enemiesOnLlvRemains = 2;
  auto enemy = make(ObjFactory::TANK_02, 10);
  HitController::hit(50, *enemy, DamageOwner::EMPTY);
  EXPECT_EQ(player().enemiesOnLlvRemains, 2);
}

// The hook strikes its own carrier and a neighbour during the carrier's kill. The carrier is
// already at 10 - 50 = -40 hp, so the nested hit on it is dropped and the hook does not run twice.
// The neighbour goes through a complete kill of its own, which gives two explosions and takes the
// counter from 5 to 3.
TEST_F(HitKillTest, HookMayHitOthersAndItselfInsideAKill) {
  scene(ScenesTracker::LEVELS_GAME);
  player().enemiesOnLlvRemains = 5;
  auto carrier = make(ObjFactory::TANK_02, 10);
  auto neighbour = make(ObjFactory::TANK_02, 10);
  neighbour->updatePosition(1200, 2000);
  HookProbe& probe = attachProbe(carrier);
  probe.alsoHit = {carrier.get(), neighbour.get()};

  HitController::hit(50, *carrier, DamageOwner::PLAYER);

  EXPECT_EQ(probe.calls, 1);
  EXPECT_TRUE(carrier->isDeath);
  EXPECT_TRUE(neighbour->isDeath);
  EXPECT_FLOAT_EQ(neighbour->x, 1000);
  EXPECT_FLOAT_EQ(carrier->hp, -40);
  EXPECT_EQ(fx.named("explosion04").size(), 2u);
  EXPECT_EQ(player().enemiesOnLlvRemains, 3);
  EXPECT_FLOAT_EQ(player().exp, 1);  // only the player's own hit earns
}

class HitWorldTest : public HitTest {
 protected:
  // The region is added after the base SetUp, because that one resets Instance and with it the
  // world.
  void SetUp() override {
    HitTest::SetUp();
    Instance::GET().gameData.regions.add(std::make_shared<Region>(3, 3));
  }
  // Turns an offset inside the region into a world coordinate. Objects placed this way fall into
  // region (3, 3), the one this fixture adds, so the chunk lookup finds something.
  static float at(float in) { return static_cast<float>(3 * Region::POINTS_IN_REGION) + in; }
};

// An object with removeOnDeath leaves its chunk when killed, while an ordinary one stays listed
// and keeps its game object. The second half kills the same object both ways to compare them.
TEST_F(HitWorldTest, TemporaryObjectLeavesTheWorldAtDeathEvenWhenOnlyItsChunkHeldIt) {
  Chunk* chunk = nullptr;
  BaseObj* raw = nullptr;
  {
    auto placed = ObjFactory::create(ObjFactory::PLACED_DRONE_PLAYER, at(100), at(100));
    placed->hp = 10;
    placed->removeOnDeath = true;
    placed->updateBaseChunk();
    chunk = Instance::GET().gameData.getChunkForPosition(placed->x, placed->y);
    ASSERT_NE(chunk, nullptr);
    ASSERT_EQ(chunk->objects().size(), 1u);
    // When this block ends, the chunk holds the last shared pointer. The kill removes the object
    // from the chunk, so hit must keep it alive until its own last step. Afterwards raw may dangle
    // and is not used again.
    raw = placed.get();
  }
  HitController::hit(50, *raw, DamageOwner::EMPTY);
  EXPECT_TRUE(chunk->objects().empty());

  auto kept = ObjFactory::create(ObjFactory::TANK_02, at(100), at(100));
  kept->hp = 10;
  kept->updateBaseChunk();
  auto* go = EngineFixture::scene().createObject("tank");
  kept->gameObj = go;
  HitController::hit(50, *kept, DamageOwner::EMPTY);
  EXPECT_EQ(chunk->objects().size(), 1u);
  EXPECT_TRUE(kept->gameObj);

  // Revives the same object with the flag now set. This kill must empty the chunk, clear the chunk
  // index and release the game object.
  kept->isDeath = false;
  kept->hp = 10;
  kept->removeOnDeath = true;
  HitController::hit(50, *kept, DamageOwner::EMPTY);
  EXPECT_TRUE(chunk->objects().empty());
  EXPECT_EQ(kept->chunkIndexX, BaseObj::NO_CHUNK);
  EXPECT_FALSE(kept->gameObj);
}

}  // namespace
