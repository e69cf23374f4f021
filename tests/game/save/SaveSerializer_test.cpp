/*
 * Runs regions through SaveSerializer::toJson and fromJson and checks both the text and the
 * objects that come back. The fixture redirects the engine log into two lists for the length of a
 * test, so the tests can also check what the serializer reports. Two tests compare the output with
 * a fixed expected text. The other two load what was just saved and compare it with the source
 * values or with newly created objects of the same kind.
 */
#include "game/save/SaveSerializer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/TimeUtils.h"
#include "game/save/SaveTestWorld.h"

namespace {

using save_test::tinyRegion;

class SaveSerializerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this, so it must not outlive the fixture. Every level other than Info
    // lands in problems.
    previousSink = eng::Log::setSink([this](eng::Log::Level level, std::string_view line) {
      (level == eng::Log::Level::Info ? infos : problems).emplace_back(line);
    });
  }
  void TearDown() override { eng::Log::setSink(previousSink); }

  // ADD_FAILURE lets the function go on and return a value, which a fatal ASSERT would not allow
  // here. Unreadable text therefore yields an empty vector, and callers assert the size before
  // indexing.
  static std::vector<std::shared_ptr<Region>> load(const std::string& text) {
    auto loaded = SaveSerializer::fromJson(text);
    if (!loaded) ADD_FAILURE() << "unreadable: " << text.substr(0, 200);
    return loaded ? *loaded : std::vector<std::shared_ptr<Region>>{};
  }

  std::vector<std::string> infos;
  std::vector<std::string> problems;
  eng::Log::Sink previousSink;
};

TEST_F(SaveSerializerTest, TinyRegionHasTheExactFileText) {
  const std::string text = SaveSerializer::toJson({tinyRegion()});
  EXPECT_EQ(text, save_test::tinyRegionText());
  // The whole list is compared, so this check has to come before the next toJson call, which could
  // add a line of its own.
  EXPECT_EQ(infos, std::vector<std::string>{"toJson regions: 1, json: " + std::to_string(text.size())});

  EXPECT_EQ(SaveSerializer::toJson({}), R"({"regions":[]})");
}

TEST_F(SaveSerializerTest, SaveLoadSaveGivesTheSameTextAndEveryFloatBitForBit) {
  // Values where a text round trip easily goes wrong: negative zero, the smallest denormal, both
  // extremes, and 2^24, above which floats no longer hold every integer.
  const std::vector<float> values = {0.1f,
                                     -0.0f,
                                     1.0f / 3.0f,
                                     123456.789f,
                                     16777216.0f,
                                     3.14159265f,
                                     1e-7f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::max(),
                                     13680.999f,
                                     12345679000.0f,
                                     7.038531e-26f};  // its shortest text, read as a double, rounds to a neighbour
  auto region = std::make_shared<Region>(3, 29);
  Chunk& chunk = region->getChunkForLocalIndex(24, 7);
  for (float v : values) {
    // The quotes and the backslash in the kind must be escaped in the JSON and restored on
    // loading.
    auto obj = ObjFactory::create("unknown kind \"quoted\" \\ back", v, v);
    obj->x = obj->y = obj->rotation = obj->originRotation = obj->lifeTimeRemains = v;
    chunk.objects().push_back(obj);
    chunk.decor.add(ObjFactory::SAND_2x2, v, v, v);
  }

  // For example, 0.1f widened to double prints as 0.10000000149011612, which holds a run of five
  // zeros. Writing 1e-7 without an exponent would fail the same search.
  const std::string first = SaveSerializer::toJson({region});
  // Shortest float text, not the noise of the float's exact double value.
  EXPECT_EQ(first.find("00000"), std::string::npos);
  EXPECT_EQ(first.find("9999999"), std::string::npos);

  const auto loaded = load(first);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->globalIndexX, 3);
  EXPECT_EQ(loaded[0]->globalIndexY, 29);
  const Chunk& back = loaded[0]->getChunkForLocalIndex(24, 7);
  ASSERT_EQ(back.objects().size(), values.size());
  ASSERT_EQ(back.decor.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // Bits are compared because -0.0f == 0.0f holds, so plain equality would miss a lost sign.
    const uint32_t bits = std::bit_cast<uint32_t>(values[i]);
    const BaseObj& o = *back.objects()[i];
    EXPECT_EQ(o.type, "unknown kind \"quoted\" \\ back");
    for (float f : {o.originX, o.originY, o.x, o.y, o.rotation, o.originRotation, o.lifeTimeRemains})
      EXPECT_EQ(std::bit_cast<uint32_t>(f), bits) << values[i];
    const DecorTile& d = back.decor[i];
    EXPECT_EQ(d.type(), ObjFactory::SAND_2x2);
    // This kind stays a compact tile after loading, without a full object behind it.
    EXPECT_FALSE(d.record());
    for (float f : {d.originX(), d.originY(), d.originRotation()})
      EXPECT_EQ(std::bit_cast<uint32_t>(f), bits) << values[i];
  }
  EXPECT_EQ(SaveSerializer::toJson(loaded), first);
  // Entry 0 is the line from the first toJson, so the load's line is entry 1.
  EXPECT_EQ(infos[1], "fromJson regions: 1, json: " + std::to_string(first.size()));
}

TEST_F(SaveSerializerTest, RecordsComeBackAsTheirKindWithTheSavedState) {
  auto region = std::make_shared<Region>(11, 12);
  Chunk& chunk = region->getChunkForLocalIndex(5, 6);
  struct Case {
    std::string_view kind;
    float hpOverMax, shieldOverMax;  // saved value minus today's maximum
    bool dead;
  };
  // The first two rows use one kind on both sides of its maxima: 20 hp too many must load as
  // hpMax, while 1 below must stay hpMax - 1.
  const std::vector<Case> cases = {{ObjFactory::TANK_02, 20.0f, 5.0f, false},
                                   {ObjFactory::TANK_02, -1.0f, -2.0f, true},
                                   {ObjFactory::AIRSHIP_01, 0.0f, 0.0f, false},
                                   {"0A0B0CFF", 7.0f, 0.0f, true}};
  // A point 10 and 20 points inside chunk (5, 6) of region (11, 12), so the position agrees with
  // the chunk that holds the objects.
  const float x = save_test::regionStart(11) + 5 * Chunk::POINTS_IN_CHUNK + 10.0f;
  const float y = save_test::regionStart(12) + 6 * Chunk::POINTS_IN_CHUNK + 20.0f;
  for (const Case& c : cases) {
    // The origin is set apart from the current position, so mixing up the two can show.
    auto obj = ObjFactory::create(c.kind, x - 500.0f, y + 300.0f);
    obj->x = x;
    obj->y = y;
    obj->hp = obj->hpMax + c.hpOverMax;
    obj->shield = obj->shieldMax + c.shieldOverMax;
    obj->isDeath = c.dead;
    // An arbitrary time that must not survive: dead objects come back with the time of loading,
    // living ones with 0.
    obj->lastDeathTime = 42;
    chunk.objects().push_back(obj);
  }
  chunk.isBigGround = true;
  // Not a look-only kind: kept as a full record.
  chunk.decor.add(ObjFactory::TREE, x, y, 270.0f);

  // The two readings bracket the load, so the restored death time can be checked without a fixed
  // clock.
  const int64_t before = TimeUtils::getMillis();
  const auto loaded = load(SaveSerializer::toJson({region}));
  const int64_t after = TimeUtils::getMillis();
  ASSERT_EQ(loaded.size(), 1u);
  const Chunk& back = loaded[0]->getChunkForLocalIndex(5, 6);
  EXPECT_TRUE(back.isBigGround);
  EXPECT_FALSE(back.isActive);
  EXPECT_EQ(back.inRegionIndexX, 5);
  EXPECT_EQ(back.inRegionIndexY, 6);
  ASSERT_EQ(back.objects().size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const BaseObj& o = *back.objects()[i];
    // Built from the same kind and origin, this supplies the expected values for whatever the kind
    // determines, so the test doesn't repeat those numbers.
    const auto fresh = ObjFactory::create(c.kind, x - 500.0f, y + 300.0f);
    SCOPED_TRACE(std::string(c.kind));
    EXPECT_EQ(o.alliance, fresh->alliance);
    EXPECT_EQ(o.isInteractable, fresh->isInteractable);
    EXPECT_EQ(o.isMovable, fresh->isMovable);
    EXPECT_EQ(o.isFlying, fresh->isFlying);
    EXPECT_EQ(o.hpMax, fresh->hpMax);
    EXPECT_EQ(o.shieldMax, fresh->shieldMax);
    EXPECT_EQ(o.shieldRegen, fresh->shieldRegen);
    EXPECT_EQ(o.respInterval, fresh->respInterval);
    EXPECT_EQ(o.shouldCheckRoutingCollision, fresh->shouldCheckRoutingCollision);
    EXPECT_EQ(o.extraHitDist, fresh->extraHitDist);
    EXPECT_EQ(o.originRegionX, fresh->originRegionX);
    // Capped to today's maxima, kept when below them.
    EXPECT_EQ(o.hp, c.hpOverMax > 0 ? fresh->hpMax : fresh->hpMax + c.hpOverMax);
    EXPECT_EQ(o.shield, c.shieldOverMax > 0 ? fresh->shieldMax : fresh->shieldMax + c.shieldOverMax);
    EXPECT_EQ(o.isDeath, c.dead);
    if (c.dead) {
      EXPECT_GE(o.lastDeathTime, before);
      EXPECT_LE(o.lastDeathTime, after);
    } else {
      EXPECT_EQ(o.lastDeathTime, 0);
    }
    // A chunk index counts across regions, 25 chunks to a side: 11 * 25 + 5 = 280 here and 12 * 25
    // + 6 = 306 below.
    EXPECT_EQ(o.chunkIndexX, 11 * 25 + 5);
    EXPECT_EQ(o.chunkIndexY, 12 * 25 + 6);
  }
  ASSERT_EQ(back.decor.size(), 1u);
  const BaseObj* tree = back.decor[0].record();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->type, ObjFactory::TREE);
  EXPECT_EQ(tree->rotation, 270.0f);
  EXPECT_EQ(tree->originRotation, 270.0f);
  // Unlike the entries in objects(), a decor record gets no chunk index on loading.
  EXPECT_EQ(tree->chunkIndexX, BaseObj::NO_CHUNK);
}

TEST_F(SaveSerializerTest, ThePlayerAndRecordsWithNonFiniteNumbersAreLeftOut) {
  auto region = tinyRegion();
  Chunk& chunk = region->getChunkForLocalIndex(0, 0);
  auto player = ObjFactory::create(ObjFactory::PLAYER, 50.0f, 60.0f);
  player->isPlayer = true;
  // At the front, so that leaving out the first entry must not disturb the separators or the
  // objects after it.
  chunk.objects().insert(chunk.objects().begin(), player);
  auto broken = ObjFactory::create(ObjFactory::TANK_02, 50.0f, 60.0f);
  broken->rotation = std::numeric_limits<float>::quiet_NaN();
  chunk.objects().push_back(broken);
  chunk.decor.add(ObjFactory::GRASS_01_2x2, std::numeric_limits<float>::infinity(), 0.0f, 0.0f);

  const std::string text = SaveSerializer::toJson({region});
  EXPECT_EQ(text, save_test::tinyRegionText());
  // The player is dropped without a message. The object is reported before the decor tile, and the
  // order matters because the lists are compared whole.
  EXPECT_EQ(problems, (std::vector<std::string>{"Not saving a record with a non-finite value: FF0002FF",
                                                "Not saving a record with a non-finite value: GRASS_01_2x2"}));
}

}  // namespace
