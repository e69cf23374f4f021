// The buy confirmation the configuration screen uses: one currency on the price line,
// the buy action only when the player can pay, its answer deciding whether the dialog
// closes, and a label override that the label's own translation does not undo.
#include <gtest/gtest.h>

#include "game/ui/icons/Icons.h"

#include "game/ui/config/config_fixture.h"

namespace {

// These tests open a buy dialog through BuyDialogController::showDialog, with prices and a
// callback, then press its handlers directly. A press reaches the callback only when the player
// has enough of both currencies, and the callback's return value decides whether the dialog stays.
// The tests run a frame after a press, before looking for dialogs that should be gone.
class ConfigBuyDialogTest : public ConfigFixture {};

TEST_F(ConfigBuyDialogTest, AFreeItemShowsTechnologyAndBuysAtOnce) {
  int runs = 0;
  BuyDialogController* buy = BuyDialogController::showDialog("Free", 0, 0, [&] {
    ++runs;
    // The first press is answered with NOTHING_NEEDED, so the same dialog must survive and take a
    // second press, which closes it.
    return runs == 1 ? BuyDialogController::NOTHING_NEEDED : BuyDialogController::SHOULD_CLOSE;
  });
  ASSERT_NE(buy, nullptr);
  frame();
  EXPECT_EQ(buy->priceIcon->texture(), Icons::currency(Icons::Currency::TECHNOLOGY));
  EXPECT_EQ(buy->textViewPrice->text, "Price: 0");
  EXPECT_EQ(buy->buyBtnObj->color, BuyDialogController::BUY_ON);
  buy->onBuyBtnClick();
  frame();
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(open<BuyDialogController>().size(), 1u);
  buy->onBuyBtnClick();
  frame();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(open<BuyDialogController>().empty());
}

TEST_F(ConfigBuyDialogTest, EitherCurrencyShortLeavesTheActionUnrun) {
  struct Case {
    int res, tech, priceRes, priceTech;
    bool runs;
  };
  // The price is 20 resources and 5 technology: 19 is one resource short, 4 is one technology
  // short, and exactly 20 and 5 is enough.
  const Case cases[] = {{19, 50, 20, 5, false}, {20, 4, 20, 5, false}, {20, 5, 20, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.res << " " << c.tech);
    player().resources = c.res;
    player().technology = c.tech;
    bool ran = false;
    BuyDialogController* buy = BuyDialogController::showDialog("T", "S", c.priceRes, c.priceTech, [&] {
      ran = true;
      return BuyDialogController::SHOULD_CLOSE;
    });
    frame();
    // With both prices set the line names resources alone, though the 5 technology still counts at
    // the press.
    EXPECT_EQ(buy->textViewPrice->text, "Price: 20");
    buy->onBuyBtnClick();
    frame();
    EXPECT_EQ(ran, c.runs);
    EXPECT_EQ(open<BuyDialogController>().empty(), c.runs);
    hooks.calls.clear();
    for (auto* b : open<BuyDialogController>()) b->onBgClick();
    frame();
    // A completed purchase has already closed its dialog, so the loop above pressed nothing.
    EXPECT_EQ(hooks.calls.size(), c.runs ? 0u : 1u);
    EXPECT_TRUE(open<BuyDialogController>().empty());
  }
}

TEST_F(ConfigBuyDialogTest, ALabelOverrideOutlivesTheLabelsTranslation) {
  BuyDialogController* buy = BuyDialogController::showDialog("T", "S", "Build", 0, 20, [] { return 1; });
  ASSERT_NE(buy, nullptr);
  frames(2);
  EXPECT_EQ(buy->buyBtnText->text, "Build");
  EXPECT_TRUE(buy->subTextView->gameObject().activeSelf());
  buy->onCancelClick();
  // No label is passed here, so the button keeps its default text.
  BuyDialogController* plain = BuyDialogController::showDialog("T", 0, 20, [] { return 1; });
  frames(2);
  EXPECT_EQ(plain->buyBtnText->text, "Buy");
}

}  // namespace
