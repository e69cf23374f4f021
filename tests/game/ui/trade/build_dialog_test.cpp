// Building at a build point: the price in technology by what the player owns, the price
// paid once, the building recorded and swapped in for the build point in the world, and
// the milestone events at 1, 2, 3 and 5 buildings.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/config/config_fixture.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/core/ProjectUtils.h"
#include "game/player/PlayerBuildings.h"
#include "game/ui/trade/BuildDialogController.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

namespace {

constexpr float kCell = static_cast<float>(Cell::POINTS_IN_CELL);
// Not zero, so the region's offset takes part in every position: cell 28 becomes global cell 3 *
// 50 + 28 = 178.
constexpr int kRegion = 3;

class BuildDialogTest : public ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    eng::registerPhysicsComponents();
    auto region = std::make_shared<Region>(kRegion, kRegion);
    // Objects get their visible game object only in an active chunk, which the build test checks
    // on the new building.
    for (auto& row : region->chunks)
      for (Chunk& chunk : row) chunk.isActive = true;
    // Positions are resolved to chunks through gameData, so the region has to be there before a
    // build point is created.
    Instance::GET().gameData.regions.add(region);
  }

  // A build point on the grid point of cell (cx, cy) of the test region.
  static XY buildPoint(int cx, int cy) {
    const float x = kRegion * Region::POINTS_IN_REGION + cx * kCell;
    const float y = kRegion * Region::POINTS_IN_REGION + cy * kCell;
    // updateBaseChunk() files the point under the chunk of its position, where at() looks for it.
    ObjFactory::create(ObjFactory::BUILD_POINT, x, y)->updateBaseChunk();
    return XY::create(x, y);
  }
  // Returns null both when no chunk covers the position and when the chunk holds nothing of that
  // type there. A test that expects null should first see the point found.
  static std::shared_ptr<BaseObj> at(std::string_view type, const XY& xy) {
    const Chunk* chunk = Instance::GET().gameData.getChunkForPosition(xy.x, xy.y);
    return chunk ? ProjectUtils::findTypeInPositionInChunk(*chunk, type, xy.x, xy.y) : nullptr;
  }

  BuildDialogController* openAt(const XY& xy) {
    BuildDialogController* dialog = BuildDialogController::show(xy.x, xy.y);
    // A fatal assertion cannot be used in a function that returns a value, so a null dialog is
    // reported here and still handed to the caller.
    EXPECT_NE(dialog, nullptr);
    frame();
    return dialog;
  }
  // Opens the build dialog at a new build point and buys the building there.
  void build(int cx, int cy, void (BuildDialogController::*click)()) {
    BuildDialogController* dialog = openAt(buildPoint(cx, cy));
    (dialog->*click)();
    // The buy dialog is looked up after a frame has passed since the click that opens it.
    frame();
    BuyDialogController* buy = only<BuyDialogController>();
    // A failure here leaves only this helper; the calling test goes on and its totals then fail as
    // well.
    ASSERT_NE(buy, nullptr);
    buy->onBuyBtnClick();
    frame();
  }
  // Adds records to the player's list without creating objects in the world. The second number
  // grows with the list, so starting from an empty one the records get 20, 21, 22 and so on and do
  // not share a place.
  static void own(const char* type, int n) {
    std::vector<PlayerBuilding> list = player().buildings.get();
    for (int i = 0; i < n; ++i) list.emplace_back(20, 20 + static_cast<int>(list.size()), 1, 1, type);
    player().buildings.set(list);
  }
};

TEST_F(BuildDialogTest, PricesGrowWithTheBuildingsOfTheType) {
  struct Case {
    const char* type;
    int owned, price;
  };
  // Types 1 and 4 cost the same with 2 or 3 owned, while type 2 costs 140 with 3 owned where type
  // 1 costs 200, so the price depends on the type as well as the count.
  const Case cases[] = {
      {PlayerBuilding::PLAYER_BUILDING_1, 0, 20},  {PlayerBuilding::PLAYER_BUILDING_1, 1, 60},
      {PlayerBuilding::PLAYER_BUILDING_1, 2, 100}, {PlayerBuilding::PLAYER_BUILDING_1, 3, 200},
      {PlayerBuilding::PLAYER_BUILDING_1, 4, 260}, {PlayerBuilding::PLAYER_BUILDING_2, 3, 140},
      {PlayerBuilding::PLAYER_BUILDING_3, 4, 180}, {PlayerBuilding::PLAYER_BUILDING_4, 3, 200},
      {PlayerBuilding::PLAYER_BUILDING_4, 2, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.owned);
    // own() appends, so the records of the previous case have to go first.
    player().buildings.set({});
    own(c.type, c.owned);
    // Buildings of another type do not count.
    own(c.type == std::string(PlayerBuilding::PLAYER_BUILDING_2) ? PlayerBuilding::PLAYER_BUILDING_1
                                                                 : PlayerBuilding::PLAYER_BUILDING_2,
        2);
    EXPECT_EQ(BuildDialogController::getPrice(player().buildings, c.type), c.price);
  }
}

TEST_F(BuildDialogTest, EachButtonOffersItsBuildingWithTheBuildLabel) {
  struct Case {
    void (BuildDialogController::*click)();
    const char* title;
    const char* subTitle;
  };
  const Case cases[] = {
      {&BuildDialogController::onClickLab, "Laboratory", "Shield regen +1 / sec."},
      {&BuildDialogController::onClickWorkshop, "Workshop", "Additional HP: +3"},
      {&BuildDialogController::onClickRC, "Research center", "Additional shield: +3"},
      {&BuildDialogController::onClickEC, "Engineering center", "Damage: +3%"},
  };
  BuildDialogController* dialog = openAt(buildPoint(10, 10));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(comms().openedNow.count(ActiveCommunications::BUILD_POINT));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    (dialog->*c.click)();
    frame();
    BuyDialogController* buy = only<BuyDialogController>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->textToShow, c.title);
    EXPECT_EQ(buy->subTextToShow, c.subTitle);
    EXPECT_EQ(buy->buyBtnText->text, "Build");
    EXPECT_EQ(buy->priceRes, 0);
    // Nothing is bought in this test, so each type stays at its price for none owned.
    EXPECT_EQ(buy->priceTech, 20);
    // Cancelling leaves the build dialog open for the next button and removes this buy dialog, so
    // the next pass finds its own.
    buy->onCancelClick();
    frame();
  }
}

TEST_F(BuildDialogTest, BuildingPaysRecordsAndSwapsTheBuildPoint) {
  player().technology = 20;  // exactly the price
  const XY xy = buildPoint(28, 12);
  // Makes the later null result mean that the point was removed, not that it was never found.
  ASSERT_NE(at(ObjFactory::BUILD_POINT, xy), nullptr);
  BuildDialogController* dialog = openAt(xy);
  dialog->onClickWorkshop();
  frame();
  only<BuyDialogController>()->onBuyBtnClick();
  frame();

  EXPECT_EQ(player().technology, 0);
  ASSERT_EQ(player().buildings.getCount(), 1);
  const PlayerBuilding& b = player().buildings.get()[0];
  EXPECT_EQ(b.type, PlayerBuilding::PLAYER_BUILDING_2);
  // The region offset is added on both axes: 150 + 28 = 178 and 150 + 12 = 162.
  EXPECT_EQ(b.calcCellGlobalXY(), XYInt2(kRegion * 50 + 28, kRegion * 50 + 12));
  EXPECT_EQ(player().buildings.getHpCount(), 1);
  EXPECT_EQ(at(ObjFactory::BUILD_POINT, xy), nullptr);
  auto building = at(PlayerBuilding::PLAYER_BUILDING_2, xy);
  ASSERT_NE(building, nullptr);
  EXPECT_NE(building->gameObj.get(), nullptr) << "the chunk is active, so the building shows";
  EXPECT_TRUE(open<BuildDialogController>().empty());
  EXPECT_TRUE(open<BuyDialogController>().empty());
  EXPECT_FALSE(comms().openedNow.count(ActiveCommunications::BUILD_POINT));
  EXPECT_EQ(events(), std::vector<std::string>{"building_1"});
}

TEST_F(BuildDialogTest, ShortTechnologyAtBuyTimeClosesAndChangesNothing) {
  player().technology = 20;
  const XY xy = buildPoint(5, 5);
  BuildDialogController* dialog = openAt(xy);
  dialog->onClickLab();
  frame();
  BuyDialogController* buy = only<BuyDialogController>();
  ASSERT_NE(buy, nullptr);
  // The money drops after the buy dialog opened with enough, so only a check made at the moment of
  // buying can refuse.
  player().technology = 19;
  // Called directly to see the result. A successful purchase returns SHOULD_CLOSE too, so the
  // checks below are what show that nothing was bought.
  EXPECT_EQ(buy->onBuyClick(), BuyDialogController::SHOULD_CLOSE);
  EXPECT_EQ(player().technology, 19);
  EXPECT_EQ(player().buildings.getCount(), 0);
  EXPECT_NE(at(ObjFactory::BUILD_POINT, xy), nullptr);
  EXPECT_EQ(open<BuildDialogController>().size(), 1u);
}

TEST_F(BuildDialogTest, ASpotThatHoldsABuildingIsNotPaidTwice) {
  player().technology = 100;
  const XY xy = buildPoint(7, 7);
  BuildDialogController* dialog = openAt(xy);
  EXPECT_EQ(dialog->onBuyClickImpl(PlayerBuilding::PLAYER_BUILDING_3, 20), BuyDialogController::SHOULD_CLOSE);
  frame();
  dialog = openAt(xy);
  // With 80 left the second price of 60 is affordable, so only the building already on the spot
  // can stop the purchase; paying again would leave 20.
  EXPECT_EQ(dialog->onBuyClickImpl(PlayerBuilding::PLAYER_BUILDING_3, 60), BuyDialogController::SHOULD_CLOSE);
  EXPECT_EQ(player().technology, 80);
  EXPECT_EQ(player().buildings.getCount(), 1);
}

TEST_F(BuildDialogTest, MilestoneEventsGoOutAtOneTwoThreeAndFiveBuildings) {
  player().technology = 10000;
  // The cells are 2, 5, 8, 11, 14 and 17 in one row, a separate spot for each purchase, since an
  // occupied one would not be paid for.
  for (int i = 0; i < 6; ++i) build(2 + 3 * i, 20, &BuildDialogController::onClickEC);
  EXPECT_EQ(player().buildings.getDamageCount(), 6);
  // Each price follows from the number owned before that purchase, 0 to 5, for a sum of 960. The
  // fourth and sixth buildings are paid for but send no event.
  EXPECT_EQ(player().technology, 10000 - (20 + 60 + 100 + 200 + 260 + 320));
  EXPECT_EQ(events(), (std::vector<std::string>{"building_1", "building_2", "building_3", "building_5"}));
}

TEST_F(BuildDialogTest, TheDefaultHookOpensItForThePoint) {
  // A separate plain DialogHooks is used, so opening the dialog leaves no entry in the fixture's
  // hooks, whose list ends up with only the click from closing.
  DialogHooks defaults;
  defaults.openBuildDialog(100.0f, 200.0f);
  BuildDialogController* dialog = only<BuildDialogController>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->xy.x, 100.0f);
  EXPECT_EQ(dialog->xy.y, 200.0f);
  dialog->onClickBg();
  frame();
  EXPECT_TRUE(open<BuildDialogController>().empty());
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"click"});
}

}  // namespace
