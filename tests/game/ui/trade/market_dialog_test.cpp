// The market's exchange: 10 resources for 4 technology, 10 technology for 17 resources,
// greyed and deaf when short, the prompt kept open while it shows, and the way to the store.
#include <gtest/gtest.h>

#include "game/ui/config/config_fixture.h"
#include "game/ui/trade/MarketDialogController.h"
#include "game/ui/trade/StoreDialogController.h"

namespace {

// Drives the market dialog through its own handlers and checks the player's balances, the recorded
// hook calls, the label colours and the record of open windows. Balances and colours are read
// straight after the handler, while a frame runs before the tests ask which dialogs are still
// open.
class MarketDialogTest : public ConfigFixture {
 protected:
  // The null check is an EXPECT because ASSERT cannot be used in a function that returns a value;
  // tests that must stop on null assert again themselves.
  MarketDialogController* openMarket() {
    MarketDialogController* market = MarketDialogController::show();
    EXPECT_NE(market, nullptr);
    frame();
    return market;
  }
  // An empty list gives false, so a button with no labels at all cannot pass a colour check.
  static bool allColoured(const std::vector<eng::Ref<eng::ui::Text>>& texts, eng::Color c) {
    for (const auto& t : texts)
      if (t->color != c) return false;
    return !texts.empty();
  }
};

TEST_F(MarketDialogTest, TheDefaultHookOpensItAndItCountsAsOpen) {
  // A default-built DialogHooks takes the place of the fixture's recording one, so the call really
  // opens a dialog.
  DialogHooks defaults;
  defaults.openMarket();
  frame();
  MarketDialogController* market = only<MarketDialogController>();
  ASSERT_NE(market, nullptr);
  EXPECT_TRUE(comms().openedNow.count(ActiveCommunications::MARKET));
  market->onClickBg();
  frame();
  EXPECT_TRUE(open<MarketDialogController>().empty());
  EXPECT_FALSE(comms().openedNow.count(ActiveCommunications::MARKET));
}

TEST_F(MarketDialogTest, ExchangesAndRefusesWhenShort) {
  struct Case {
    int res, tech;
    bool resToTech;
    int resAfter, techAfter;
  };
  // For example 25 and 3 become 25 - 10 = 15 and 3 + 4 = 7. The rows with 9 are one short and must
  // leave both balances alone.
  const Case cases[] = {
      {9, 0, true, 9, 0},    {10, 0, true, 0, 4},    {25, 3, true, 15, 7},
      {0, 9, false, 0, 9},   {0, 10, false, 17, 0},  {5, 12, false, 22, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.res << " " << c.tech << " " << c.resToTech);
    player().resources = c.res;
    player().technology = c.tech;
    MarketDialogController* market = openMarket();
    // Drops what was recorded before the trade, such as the last row's closing, so that only the
    // trade's own calls are compared.
    hooks.calls.clear();
    if (c.resToTech)
      market->onResToTech();
    else
      market->onTechToRes();
    EXPECT_EQ(player().resources, c.resAfter);
    EXPECT_EQ(player().technology, c.techAfter);
    // A refused trade clicks once too, just like a paid one.
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"click"});
    frame();
    EXPECT_EQ(open<MarketDialogController>().size(), 1u) << "an exchange leaves the market open";
    market->onClickBg();
    frame();
  }
}

TEST_F(MarketDialogTest, TheButtonsGreyWhatCannotBePaidAndRecolourAfterATrade) {
  // Exactly the price of one trade and one short of the other. The first trade leaves 0 and 13,
  // which swaps the colours, and the second leaves 17 and 3, which swaps them back.
  player().resources = 10;
  player().technology = 9;
  MarketDialogController* market = openMarket();
  ASSERT_NE(market, nullptr);
  EXPECT_TRUE(allColoured(market->bt1Texts, MarketDialogController::TEXT_ON));
  EXPECT_TRUE(allColoured(market->bt2Texts, MarketDialogController::TEXT_GREY));
  market->onResToTech();
  EXPECT_TRUE(allColoured(market->bt1Texts, MarketDialogController::TEXT_GREY));
  EXPECT_TRUE(allColoured(market->bt2Texts, MarketDialogController::TEXT_ON));
  market->onTechToRes();
  EXPECT_EQ(player().resources, 17);
  EXPECT_EQ(player().technology, 3);
  EXPECT_TRUE(allColoured(market->bt1Texts, MarketDialogController::TEXT_ON));
  EXPECT_TRUE(allColoured(market->bt2Texts, MarketDialogController::TEXT_GREY));
}

TEST_F(MarketDialogTest, TappingTheFirstButtonTrades) {
  player().resources = 20;
  MarketDialogController* market = openMarket();
  ASSERT_NE(market, nullptr);
  // Goes through the button itself instead of calling the handler. Had one tap traded twice, the
  // balances would be 0 and 8.
  tap(centreOf(market->gameObject(), "panel/bt1"));
  EXPECT_EQ(player().resources, 10);
  EXPECT_EQ(player().technology, 4);
}

TEST_F(MarketDialogTest, TheThirdButtonSwapsTheMarketForTheStore) {
  MarketDialogController* market = openMarket();
  ASSERT_NE(market, nullptr);
  market->onOther();
  frame();
  EXPECT_TRUE(open<MarketDialogController>().empty());
  EXPECT_EQ(open<StoreDialogController>().size(), 1u);
  EXPECT_FALSE(comms().openedNow.count(ActiveCommunications::MARKET));
  EXPECT_TRUE(comms().openedNow.count(ActiveCommunications::STORE));
}

}  // namespace
