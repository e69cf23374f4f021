// Look-only decor is kept as kind and place and gets its engine object only while its
// chunk is active; any other kind in decor keeps a full record.
#include "game/world/DecorTile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/core/GameRandom.h"
#include "game/core/Instance.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/world/DecorList.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionsLoader.h"
#include "support/EngineFixture.h"

namespace {

using F = ObjFactory;

// Registers the game and render component types for each test and resets Instance both before and
// after it, so state left by one test cannot reach the next.
class DecorTileTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Instance::resetForTests();
    registerGameComponents();
    eng::registerRenderComponents();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
  }
  // Counts root objects only, so children inside a template do not show up. The tests compare
  // against a count taken beforehand instead of expecting an absolute number.
  size_t liveObjects() { return scene().roots().size(); }
};

TEST(DecorTileKinds, OnlyGroundTilesShadowsAndGroundDecorAreLookOnly) {
  for (std::string_view kind : {"00FF0055", "9A938155", "GRASS_01_2x2", "TILES_ADJ_BOT_RIGHT_S", "CELL_SHADOW_LEFT_0",
                                "CELL_SHADOW_LEFT_TOP_SMALL_0", "GROUND_DECOR_1", "GROUND_DECOR_13"}) {
    auto id = DecorTile::lookOnlyKind(kind);
    ASSERT_TRUE(id) << kind;
    EXPECT_EQ(DecorTile::kindName(*id), kind);
  }
  // Near misses: GROUND_DECOR_14 is one past the last accepted number, GROUND_DECOR_ has no
  // number, 00FF0056 differs from a ground tile in its last digit, and 12345655 shows that ending
  // in 55 is not enough.
  for (std::string_view kind :
       {"GROUND_DECOR_14", "GROUND_DECOR_", "AB8CFFFF", "AB8BFFFF", "008204FF", "TREE_2", "00FF0056", "12345655", ""})
    EXPECT_FALSE(DecorTile::lookOnlyKind(kind)) << kind;
}

TEST(DecorTileKinds, OtherKindsKeepAFullRecordWithTheirRotation) {
  DecorList decor;
  decor.add(F::DECOR_STONE, 10.0f, 20.0f, 90.0f);
  decor.add(F::SAND_ADJ_LEFT, 10.0f, 20.0f, -90.0f);
  // No add follows the two references, so the test does not depend on whether DecorList moves its
  // entries as it grows.
  const DecorTile& stone = decor[0];
  ASSERT_TRUE(stone.record());
  EXPECT_EQ(stone.record()->type, "AB8CFFFF");
  EXPECT_EQ(stone.record()->rotation, 90.0f);
  EXPECT_EQ(stone.record()->originRotation, 90.0f);
  // Compares pointers: toRecord() hands out the record the entry already holds, not a copy.
  EXPECT_EQ(stone.toRecord().get(), stone.record());

  const DecorTile& tile = decor[1];
  EXPECT_FALSE(tile.record());
  EXPECT_EQ(tile.type(), "SAND_ADJ_LEFT");
  // With no record to hand out, one is made on request. The rotation given to add() comes back as
  // originRotation while rotation stays 0; the stone above carries its 90 in both.
  const auto asBuilt = tile.toRecord();
  EXPECT_EQ(asBuilt->type, "SAND_ADJ_LEFT");
  EXPECT_EQ(asBuilt->x, 10.0f);
  EXPECT_EQ(asBuilt->y, 20.0f);
  EXPECT_EQ(asBuilt->rotation, 0.0f);
  EXPECT_EQ(asBuilt->originRotation, -90.0f);
}

TEST_F(DecorTileTest, ATileHasItsEngineObjectOnlyBetweenActivationAndRelease) {
  DecorList decor;
  decor.add(F::CELL_SHADOW_LEFT_0, 310.0f, 434.0f, 270.0f);
  DecorTile& tile = decor[0];
  const size_t before = liveObjects();
  tile.getOrCreate();
  tile.getOrCreate();  // once only
  ASSERT_EQ(liveObjects(), before + 1);
  // Nothing else was created since the count was taken, so the newest root is the tile's object.
  const eng::GameObject* made = scene().roots().back();
  EXPECT_EQ(made->transform().position().x, 310.0f);
  EXPECT_EQ(made->transform().position().y, 434.0f);
  EXPECT_EQ(made->transform().localRotation(), 270.0f);
  tile.destroy();
  // The count is read after a frame has run, so it holds whether the object leaves the scene at
  // once or at the end of the frame.
  frame();
  EXPECT_EQ(liveObjects(), before);
  tile.getOrCreate();  // a chunk that comes back draws its tiles again
  EXPECT_EQ(liveObjects(), before + 1);
}

TEST_F(DecorTileTest, ARecordInDecorGetsItsObjectThroughTheRecord) {
  DecorList decor;
  decor.add(F::DECOR_STONE, 310.0f, 434.0f, 0.0f);
  DecorTile& stone = decor[0];
  stone.getOrCreate();
  ASSERT_TRUE(stone.record()->gameObj);
  EXPECT_TRUE(stone.record()->baseBehavoiur);
  stone.destroy();
  // Checked without running a frame: destroy() itself must make the record let go of its object.
  EXPECT_FALSE(stone.record()->gameObj);
}

// What makes keeping them without a record safe: the templates of every look-only tile the
// committed regions lay carry no behaviour that would want one.
TEST_F(DecorTileTest, CommittedRegionsLayOnlyTilesWhoseTemplatesJustDraw) {
  struct Build {
    const char* scene;
    int rx, ry, pattern;
  };
  std::set<std::string> kinds;
  for (const Build& b :
       {Build{"Levels_MenuScene", 3, 3, 0}, Build{"Levels_GameScene", 3, 3, 1}, Build{"Levels_GameScene", 3, 3, 14},
        Build{"GameScene", 12, 13, 0}, Build{"MenuScene", 0, 0, 0}}) {
    GameRandom rnd(5), decorRnd(6);
    auto region = RegionsLoader::build(b.scene, RegionsLoader::loadSyncObj(b.scene, b.rx, b.ry, b.pattern),
                                       RegionsLoader::loadSyncGround(b.scene, b.rx, b.ry, b.pattern), b.rx, b.ry,
                                       LvlInfo{1, 1, 5}, RegionBuildPlayer{}, rnd, &decorRnd);
    for (const auto& column : region->chunks)
      for (const Chunk& chunk : column)
        for (const DecorTile& tile : chunk.decor)
          if (!tile.record()) kinds.emplace(tile.type());
  }
  // Guards the loop below, which would pass without checking anything if the builds yielded no
  // look-only tiles.
  EXPECT_GT(kinds.size(), 20u);
  for (const std::string& kind : kinds) {
    eng::GameObject* made = F::createGameObj(kind, 0.0f, 0.0f);
    ASSERT_TRUE(made) << kind;
    EXPECT_FALSE(made->getComponentInChildren<BaseBehaviour>(true)) << kind;
  }
}

}  // namespace
