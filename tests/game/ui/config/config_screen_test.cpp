// The configuration screen: what it shows, the level upgrades, the first-opening record,
// the orientation, the anti-air warning by edition, and closing.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/core/TimeController.h"
#include "game/player/PlayerVehicle.h"
#include "game/ui/config/config_fixture.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/icons/Icons.h"
#include "game/ui/texts/Texts.h"

namespace {

using Screen = ConfigDialogClicksListener;

// These tests open the configuration screen, press its panels or call its handlers, and compare
// the labels, the player's record, the stored flag and the recorded hook calls. The screen reads
// the player's config when it opens, so a test that checks the opening labels sets the fit first;
// an upgrade reads level and money at the click and refreshes the labels after payment. At most
// one screen exists, held in the static inastanse pointer, and closing clears it. Dialogs are
// counted after a frame, when closed ones are gone.
class ConfigScreenTest : public ConfigFixture {};

TEST_F(ConfigScreenTest, ANewPlayersScreenShowsTheCurrentFit) {
  DialogHooks::set(nullptr);  // the station prompt's own opener
  DialogHooks::get().openConfiguration();
  // The fixture's hooks go back right after the one call that needed the real opener, so the rest
  // of the test records its calls as usual.
  DialogHooks::set(&hooks);
  frame();
  Screen* screen = only<Screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Screen::inastanse, screen);
  // The station stays marked as open while the screen is up; the closing test at the end checks
  // that the mark is removed.
  EXPECT_TRUE(comms().openedNow.count(ActiveCommunications::STATION));

  const eng::GameObject& content = *screen->gameObject().findChild("panel/content");
  EXPECT_EQ(textAt(content, "Top Gun Panel/Panel 2/Text"), "Top: Gun 50");
  EXPECT_EQ(textAt(content, "Top Gun Panel/Panel 2/Text2"), "Damage: 20. Reload: 1s.\nDistance: medium");
  EXPECT_TRUE(activeAt(content, "Top Gun Panel/Panel 2/Text2"));
  EXPECT_EQ(screen->panelTop.innerPanelLayout->padding.bottom, 0.0f);
  for (const char* slot : {"Slot 1", "Slot 2"}) {
    const std::string path = std::string(slot) + " Panel/Panel 2/";
    EXPECT_EQ(textAt(content, (path + "Text").c_str()), std::string(slot) + ": Empty");
    EXPECT_FALSE(activeAt(content, (path + "Text2").c_str()));
  }
  // The bottom padding depends on the description line: 0 when it is shown, as for the top gun,
  // and 2 when it is hidden, as for an empty slot.
  EXPECT_EQ(screen->panelSlot1.innerPanelLayout->padding.bottom, 2.0f);
  EXPECT_EQ(textAt(content, "HP Panel/Text"), "Durability lvl: 1");
  // The expected value comes from the vehicle's own calculation, cut to a whole number, so the
  // label must agree with the game and not with a figure fixed here.
  EXPECT_EQ(textAt(content, "HP Panel/Text2"),
            "Max HP: " + std::to_string(static_cast<int>(PlayerVehicle::calcMaxHp(player()))));
  EXPECT_EQ(textAt(content, "Shield Panel/Text"), "Shield lvl: 1");
  EXPECT_EQ(textAt(content, "Shield Panel/Text2"),
            "Max shield: " + std::to_string(static_cast<int>(PlayerVehicle::calcMaxShield(player()))));
  EXPECT_EQ(textAt(content, "Tank Panel/Panel 2/Text"), "Tank: M-001");
  EXPECT_EQ(textAt(content, "Tank Panel/Panel 2/Text2"), "Medium. HP +0% Shield +0%\nSpeed +0%");

  // A second open call keeps the one screen.
  EXPECT_EQ(Screen::show(), screen);
  frame();
  EXPECT_EQ(open<Screen>().size(), 1u);
}

TEST_F(ConfigScreenTest, EachPanelOfTheLayoutOpensItsChooserOrUpgrade) {
  Screen* screen = openScreen();
  const eng::GameObject& content = *screen->gameObject().findChild("panel/content");
  // Goes through the button in the layout instead of calling the handler, so the link between
  // panel and handler is tested as well. The frame lets the opened dialog appear before it is
  // looked up.
  auto tapPanel = [&](const char* path) {
    content.findChild(path)->getComponent<eng::ui::Button>()->click();
    frame();
  };
  tapPanel("Top Gun Panel");
  ASSERT_NE(only<ConfigTopClicksListener>(), nullptr);
  only<ConfigTopClicksListener>()->gameObject().findChild("bg")->getComponent<eng::ui::Button>()->click();
  frame();
  EXPECT_TRUE(open<ConfigTopClicksListener>().empty());
  for (auto [path, slot] : {std::pair{"Slot 1 Panel", 1}, std::pair{"Slot 2 Panel", 2}}) {
    tapPanel(path);
    ConfigSlotsClicksListener* slots = only<ConfigSlotsClicksListener>();
    ASSERT_NE(slots, nullptr);
    // Both slot panels open the same kind of chooser; slotNum is what tells it which slot a pick
    // will fill.
    EXPECT_EQ(slots->slotNum, slot);
    slots->onBgClick();
    frame();
  }
  tapPanel("Tank Panel");
  ASSERT_NE(only<ConfigTankTypeClicksListener>(), nullptr);
  only<ConfigTankTypeClicksListener>()->onBgClick();
  frame();
  for (auto [path, title] :
       {std::pair{"HP Panel", "Durability upgrade"}, std::pair{"Shield Panel", "Shield upgrade"}}) {
    tapPanel(path);
    BuyDialogController* buy = only<BuyDialogController>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->textView->text, title);
    buy->gameObject().findChild("panel/buttons/cancel")->getComponent<eng::ui::Button>()->click();
    frame();
    EXPECT_TRUE(open<BuyDialogController>().empty());
  }
  screen->gameObject().findChild("bg")->getComponent<eng::ui::Button>()->click();
  frame();
  EXPECT_TRUE(open<Screen>().empty());
}

TEST_F(ConfigScreenTest, IdentifiersOutsideTheTablesShowAsEmpty) {
  struct Case {
    int top, slot1, slot2, tankType;
    const char *topText, *slot1Text, *slot2Text, *tankText;
  };
  // The first two rows hold identifiers with no entry, such as top weapons 9 and 0, and must not
  // break the labels. An unknown hull, 0 or 5, falls back to the first one, M-001, instead of
  // reading as empty. The last two rows hold known identifiers, with 8 and 4 directly below the
  // unknown 9 and 5.
  const Case cases[] = {
      {9, 11, -1, 0, "Top: Empty", "Slot 1: Empty", "Slot 2: Empty", "Tank: M-001"},
      {0, 1, 20, 5, "Top: Empty", "Slot 1: Empty", "Slot 2: Empty", "Tank: M-001"},
      {8, 9, 19, 4, "Top: Plasma gun", "Slot 1: Gun 20", "Slot 2: Shooting trap", "Tank: M-86"},
      {2, 12, 17, 3, "Top: Rockets R1", "Slot 1: Art. support", "Slot 2: Additional shield", "Tank: L-15-26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topText);
    player().config.topWeapon = c.top;
    player().config.slot1 = c.slot1;
    player().config.slot2 = c.slot2;
    player().config.tankType = c.tankType;
    Screen* screen = openScreen();
    const eng::GameObject& content = *screen->gameObject().findChild("panel/content");
    EXPECT_EQ(textAt(content, "Top Gun Panel/Panel 2/Text"), c.topText);
    EXPECT_EQ(textAt(content, "Slot 1 Panel/Panel 2/Text"), c.slot1Text);
    EXPECT_EQ(textAt(content, "Slot 2 Panel/Panel 2/Text"), c.slot2Text);
    EXPECT_EQ(textAt(content, "Tank Panel/Panel 2/Text"), c.tankText);
    screen->onBgClick();
    frame();
  }
}

TEST_F(ConfigScreenTest, UpgradePriceFollowsTheLevelTable) {
  // Each pair is the current level and the price of leaving it. Several pairs stand on both sides
  // of a step: level 4 costs 1 and level 5 costs 2, level 39 costs 30 and level 40 costs 50, level
  // 999 costs 1000 and level 1000 costs 10000.
  const std::pair<int, int> cases[] = {{1, 1},      {4, 1},      {5, 2},        {9, 2},       {10, 5},   {15, 10},
                                       {20, 20},    {25, 30},    {39, 30},      {40, 50},     {50, 100}, {99, 100},
                                       {100, 1000}, {999, 1000}, {1000, 10000}, {5000, 10000}};
  for (auto [lvl, price] : cases) EXPECT_EQ(Screen::upgradePrice(lvl), price) << lvl;
}

TEST_F(ConfigScreenTest, HpUpgradesForResourcesAndShieldForTechnology) {
  Screen* screen = openScreen();
  const eng::GameObject& content = *screen->gameObject().findChild("panel/content");
  // Changed after the screen has opened, so the click must read the level afresh: level 4 costs 1,
  // exactly what the player has.
  player().config.hpLvl = 4;
  player().resources = 1;
  screen->onHpClick();
  frame();
  BuyDialogController* buy = only<BuyDialogController>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->textView->text, "Durability upgrade");
  // Upgrades have no subtitle, and the dialog switches the whole object off instead of showing an
  // empty line.
  EXPECT_FALSE(buy->subTextView->gameObject().activeSelf());
  EXPECT_EQ(buy->textViewPrice->text, "Price: 1");
  buy->onBuyBtnClick();
  frame();
  EXPECT_EQ(player().resources, 0);
  EXPECT_EQ(player().config.hpLvl, 5);
  // The label on the open screen follows the purchase without being reopened.
  EXPECT_EQ(textAt(content, "HP Panel/Text"), "Durability lvl: 5");
  EXPECT_TRUE(open<BuyDialogController>().empty());

  // Level 5 costs 2: one resource is not enough, and the dialog stays.
  player().resources = 1;
  screen->onHpClick();
  frame();
  buy = only<BuyDialogController>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->buyBtnObj->color, BuyDialogController::BUY_GREY);
  buy->onBuyBtnClick();
  frame();
  EXPECT_EQ(player().resources, 1);
  EXPECT_EQ(player().config.hpLvl, 5);
  EXPECT_EQ(open<BuyDialogController>().size(), 1u);
  buy->onCancelClick();
  frame();

  player().config.shieldLvl = 9;
  player().technology = 3;
  // With no resources at all the shield can still be upgraded, which shows that only technology is
  // asked for: level 9 costs 2, leaving 1 of 3.
  player().resources = 0;
  screen->onShieldClick();
  frame();
  buy = only<BuyDialogController>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->textView->text, "Shield upgrade");
  EXPECT_EQ(buy->priceIcon->texture(), Icons::currency(Icons::Currency::TECHNOLOGY));
  EXPECT_EQ(buy->textViewPrice->text, "Price: 2");
  buy->onBuyBtnClick();
  frame();
  EXPECT_EQ(player().technology, 1);
  EXPECT_EQ(player().config.shieldLvl, 10);
  EXPECT_EQ(textAt(content, "Shield Panel/Text"), "Shield lvl: 10");
  // The buy action tests again: a price that rose meanwhile takes nothing.
  player().technology = 5;
  screen->onShieldClick();
  frame();
  // The dialog was opened at level 10, where the price of 5 could be paid. At level 20 the price
  // is 20, so the action refuses with 5 technology in hand.
  player().config.shieldLvl = 20;
  only<BuyDialogController>()->onBuyBtnClick();
  frame();
  EXPECT_EQ(player().technology, 5);
  EXPECT_EQ(player().config.shieldLvl, 20);
  // The button was active when pressed, so the action did run and its answer closes the dialog,
  // unlike the grey button above, which leaves it open.
  EXPECT_TRUE(open<BuyDialogController>().empty());
}

TEST_F(ConfigScreenTest, TurningTheDeviceSwitchesThePanelHeightNextFrame) {
  Screen* screen = openScreen();
  // Reads the height anew at each call, so the checks below see the value after the latest frame.
  auto height = [&] { return screen->mainPanelTransform->sizeDelta.y; };
  EXPECT_EQ(height(), Screen::LANDSCAPE_HEIGHT);
  eng::Screen::setSize(720, 1280);
  frame();
  EXPECT_EQ(height(), Screen::PORTRAIT_HEIGHT);
  EXPECT_TRUE(screen->heightWasAdjustedForPort);
  eng::Screen::setSize(1280, 720);
  frame();
  EXPECT_EQ(height(), Screen::LANDSCAPE_HEIGHT);

  screen->onBgClick();
  frame();
  // The second half turns the device while no screen exists: one opened in portrait must have the
  // portrait height by the end of its first frame.
  eng::Screen::setSize(720, 1280);
  EXPECT_EQ(openScreen()->mainPanelTransform->sizeDelta.y, Screen::PORTRAIT_HEIGHT);
}

TEST_F(ConfigScreenTest, TheFirstOpeningIsRecordedOnceOnTheThirdFrame) {
  eng::KeyValueStore& store = eng::KeyValueStore::global();
  // The quests have asked before: the session's cached flag must follow the opening.
  EXPECT_FALSE(Tip04::wasOpened());
  // Closed before its third frame: nothing.
  Screen* screen = Screen::show();
  // Two frames are one too few, and the frame that runs after closing must not count as the third.
  frames(2);
  screen->onBgClick();
  frame();
  EXPECT_FALSE(store.hasKey(Tip04::configOpenedPrefKey));
  EXPECT_TRUE(events().empty());

  Screen::show();
  // The count starts again with the new screen; the two frames of the closed one are not carried
  // over, so the flag is still missing here.
  frames(2);
  EXPECT_FALSE(store.hasKey(Tip04::configOpenedPrefKey));
  frame();
  EXPECT_EQ(store.getInt(Tip04::configOpenedPrefKey), 1);
  EXPECT_TRUE(Tip04::wasOpened()) << "no quest would come until the next start";
  EXPECT_EQ(events(), std::vector<std::string>{"config_first_open"});
  only<Screen>()->onBgClick();
  frame();

  Screen::show();
  // Well past the third frame, the stored flag keeps the event from being sent a second time.
  frames(5);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(ConfigScreenTest, TheAntiAirWarningShowsOnlyOutsideTheLevelsEdition) {
  struct Case {
    bool levels;
    int top, slot1, slot2;
    bool warned;
  };
  // With top weapon 4, module 9 is enough to prevent the warning, while 12, 17 and 18 are not. Top
  // weapon 1 needs no help even with both slots empty. The last row repeats the first with the
  // levels edition on, where the same fit gives no warning.
  const Case cases[] = {
      {false, 4, 12, 17, true},  {false, 4, 12, 9, false},  {false, 4, -1, 18, true},
      {false, 4, 11, 10, false}, {false, 1, -1, -1, false}, {true, 4, 12, 17, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " " << c.top << " " << c.slot1 << " " << c.slot2);
    BuildConfig::IS_LEVELS = c.levels;
    player().config.topWeapon = c.top;
    player().config.slot1 = c.slot1;
    player().config.slot2 = c.slot2;
    // Only the closing is to be counted, and it must record a single click whether or not a
    // warning follows.
    hooks.calls.clear();
    openScreen()->onBgClick();
    frame();
    EXPECT_TRUE(open<Screen>().empty());
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"click"});
    auto warnings = open<InfoDialogController2>();
    ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
    if (!c.warned) continue;
    EXPECT_EQ(warnings[0]->textView->text, "Warning: no anti-aircraft weapon selected!");
    EXPECT_TRUE(comms().openedNow.count(ActiveCommunications::NO_AIR_WEAPON));
    EXPECT_FALSE(warnings[0]->cancelBtn->gameObject().activeSelf());
    // The warning outlives the screen that raised it, so it is dismissed here; otherwise the next
    // round would count it as its own.
    warnings[0]->onBgClick();
    frame();
    EXPECT_TRUE(open<InfoDialogController2>().empty());
  }
}

TEST_F(ConfigScreenTest, ClosingReleasesTheStationAndLeavesGameTimeRunning) {
  Screen* screen = openScreen();
  frames(3);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);  // the world goes on behind the screen
  screen->onBgClick();
  // A second press in the same frame, before the closed screen is gone, must do nothing: the list
  // below holds one click, not two.
  screen->onBgClick();
  frame();
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"click"});
  EXPECT_TRUE(open<Screen>().empty());
  // The static pointer must be cleared with the screen, or a later opening would take the closed
  // one for an open one.
  EXPECT_EQ(Screen::inastanse, nullptr);
  EXPECT_FALSE(comms().openedNow.count(ActiveCommunications::STATION));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  // Nothing is left to refresh.
  Screen::notifyUpdateRequired();
}

}  // namespace
