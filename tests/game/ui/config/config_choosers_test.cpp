// The configuration screen's choosers: owned items are fitted at once and the vehicle
// refits from the new fit; others are offered for sale, bought only when the player can
// pay; the slot rules; the hull prices; the levels texts.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/System.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/movement/PlayerMovement.h"
#include "game/objects/BaseObj.h"
#include "game/player/PlayerVehicle.h"
#include "game/ui/config/config_fixture.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/icons/Icons.h"
#include "game/weapons/WeaponId.h"
#include "game/world/ObjFactory.h"

namespace {

using Screen = ConfigDialogClicksListener;

// These tests drive the hull, top weapon and slot choosers through the open configuration screen.
// A test sets the player's money, owned sets and fit, opens a chooser, clicks a panel by its
// identifier, and reads the outcome from the player's record, the panel colours and the main
// screen's labels. An owned item that the rules allow goes straight into the config, while one not
// owned leads to a buy dialog first. Opening and closing are looked up after a frame, and a test
// that loops over cases closes its dialogs each round, because the lookups expect exactly one of a
// kind.
class ConfigChoosersTest : public ConfigFixture {
 protected:
  // A click on a chooser's panel, as its button delivers it.
  template <class Chooser>
  void clickPanel(Chooser& chooser, int id) {
    // A failed ASSERT leaves only this helper, not the calling test, so the caller runs on after a
    // missing panel is reported.
    eng::GameObject* panel = chooser.panelObj(id);
    ASSERT_NE(panel, nullptr) << id;
    panel->template getComponent<eng::ui::Button>()->click();
  }
  // Gives null and records a failure unless exactly one buy dialog is open, so tests that read it
  // check the pointer first where the dialog itself is in question.
  BuyDialogController* buyDialog() { return only<BuyDialogController>(); }
  std::string mainText(const char* path) {
    // Needs an open configuration screen, because it starts from the static inastanse pointer; the
    // path is relative to panel/content.
    return textAt(*Screen::inastanse->gameObject().findChild("panel/content"), path);
  }
};

TEST_F(ConfigChoosersTest, ANewPlayerOwnsGun50AndTheFirstHullOnly) {
  Screen* screen = openScreen();
  screen->onTowerSlotClick();
  frame();
  ConfigTopClicksListener* top = only<ConfigTopClicksListener>();
  ASSERT_NE(top, nullptr);
  // Without this check the colour comparisons below would prove nothing: if the two colours were
  // equal, owned and not owned would look alike.
  EXPECT_NE(top->commonPanelColor, ConfigItems::NOT_OWNED);
  for (const ConfigChooserPanel& p : ConfigTopClicksListener::PANELS)
    EXPECT_EQ(panelColour(*top, p.id), p.id == 1 ? top->commonPanelColor : ConfigItems::NOT_OWNED) << p.id;
  EXPECT_EQ(textAt(*top->panelObj(4), "Text"), "Gun 150");
  EXPECT_EQ(textAt(*top->panelObj(4), "Text2"), "Damage: 50. Reload: 2s.\nHigh trajectory");
  top->onBgClick();
  frame();
  EXPECT_TRUE(open<ConfigTopClicksListener>().empty());

  screen->onSlot1Click();
  frame();
  ConfigSlotsClicksListener* slots = only<ConfigSlotsClicksListener>();
  ASSERT_NE(slots, nullptr);
  // Slot modules are looked up in the same purchasedWeapon set as top weapons. A new player's set
  // holds only 1, so no slot panel may show as owned.
  for (const ConfigChooserPanel& p : ConfigSlotsClicksListener::PANELS)
    EXPECT_EQ(panelColour(*slots, p.id), ConfigItems::NOT_OWNED) << p.id;
  slots->onBgClick();
  frame();

  screen->onTankTypeClick();
  frame();
  ConfigTankTypeClicksListener* tanks = only<ConfigTankTypeClicksListener>();
  ASSERT_NE(tanks, nullptr);
  for (int type = 1; type <= 4; ++type)
    EXPECT_EQ(panelColour(*tanks, type), type == 1 ? tanks->commonPanelColor : ConfigItems::NOT_OWNED) << type;
  EXPECT_EQ(textAt(*tanks->panelObj(2), "Text"), "Tank: H-35-2");
  // Built the same way as the fixture's profile, so a match shows that opening the choosers and
  // leaving them has not touched the fit.
  PlayerVehicleConfig untouched;
  untouched.topWeapon = 1;
  EXPECT_TRUE(player().config.isSame(untouched));
}

TEST_F(ConfigChoosersTest, AnOwnedTopWeaponIsFittedAndTheVehicleRefitsWhileTheScreenIsOpen) {
  eng::registerPhysicsComponents();
  eng::GameObject* root = scene().createObject("player-vehicle");
  eng::GameObject* turret = scene().createObject("tank-player-top-40", &root->transform());
  turret->addComponent<eng::SpriteRenderer>();
  eng::GameObject* hull = scene().createObject("tank-player-01", &root->transform());
  hull->addComponent<eng::Rigidbody2D>();
  hull->addComponent<eng::BoxCollider2D>();
  hull->addComponent<eng::SpriteRenderer>();
  hull->addComponent<PlayerMovement>();
  auto* vehicle = root->addComponent<PlayerVehicle>();
  // The record and the scene object are tied together in both directions: the record gets the root
  // object and the vehicle component, then attach gives the vehicle its record. The fit is looked
  // for only after the next frame.
  std::shared_ptr<BaseObj> record = ObjFactory::create(ObjFactory::PLAYER, 0.0f, 0.0f);
  record->isPlayer = true;
  record->gameObj = root;
  record->baseBehavoiur = vehicle;
  vehicle->attach(record);
  frame();
  ASSERT_TRUE(vehicle->appliedConfig);
  // Pins the starting weapon, so that the laser found further down must come from the click and
  // not from the setup.
  EXPECT_EQ(vehicle->appliedConfig->topWeapon, 1);

  player().purchasedWeapon.insert(WeaponId::TOP_LASER);
  Screen* screen = openScreen();
  screen->onTowerSlotClick();
  frame();
  // Opening the screen and the chooser may have recorded calls of their own; from here exactly one
  // click is expected.
  hooks.calls.clear();
  clickPanel(*only<ConfigTopClicksListener>(), WeaponId::TOP_LASER);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"click"});
  EXPECT_EQ(player().config.topWeapon, WeaponId::TOP_LASER);
  // Read before another frame runs: the config and the main screen's label must have changed
  // within the click itself. The chooser's removal and the vehicle's refit are checked after the
  // frame.
  EXPECT_EQ(mainText("Top Gun Panel/Panel 2/Text"), "Top: Laser");
  frame();
  EXPECT_TRUE(open<ConfigTopClicksListener>().empty());
  EXPECT_TRUE(open<BuyDialogController>().empty());
  EXPECT_EQ(vehicle->appliedConfig->topWeapon, WeaponId::TOP_LASER);
  // The same screen is still open, so the vehicle did not have to wait for it to close before
  // refitting.
  EXPECT_EQ(only<Screen>(), screen);
}

TEST_F(ConfigChoosersTest, AWeaponNotOwnedIsOfferedAndBoughtOnlyWhenThePlayerCanPay) {
  Screen* screen = openScreen();
  screen->onTowerSlotClick();
  frame();
  ConfigTopClicksListener* top = only<ConfigTopClicksListener>();
  // One less than the price of 50, so the offer appears but its button is grey.
  player().resources = 49;
  clickPanel(*top, WeaponId::TOP_GUN_150);
  frame();
  // Clicking a weapon the player does not own only opens the offer; the fit changes after payment.
  EXPECT_EQ(player().config.topWeapon, 1);
  BuyDialogController* buy = buyDialog();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->textView->text, "Gun 150");
  EXPECT_EQ(buy->subTextView->text, "Damage: 50. Reload: 2s.\nHigh trajectory");
  EXPECT_EQ(buy->textViewPrice->text, "Price: 50");
  EXPECT_EQ(buy->priceIcon->texture(), Icons::currency(Icons::Currency::RESOURCES));
  EXPECT_EQ(buy->buyBtnObj->color, BuyDialogController::BUY_GREY);
  // The grey button still takes the press. Nothing is charged or owned, and the dialog stays open
  // for the player to cancel.
  buy->onBuyBtnClick();
  frame();
  EXPECT_EQ(player().resources, 49);
  EXPECT_FALSE(player().purchasedWeapon.count(WeaponId::TOP_GUN_150));
  ASSERT_EQ(open<BuyDialogController>().size(), 1u);
  buy->onCancelClick();
  frame();

  player().resources = 50;  // exactly the price
  // The chooser from the first attempt is used again, which works because cancelling the offer
  // closes only the buy dialog.
  clickPanel(*top, WeaponId::TOP_GUN_150);
  frame();
  buyDialog()->onBuyBtnClick();
  frame();
  EXPECT_EQ(player().resources, 0);
  EXPECT_TRUE(player().purchasedWeapon.count(WeaponId::TOP_GUN_150));
  // One purchase pays, records ownership, fits the weapon and closes both the offer and the
  // chooser.
  EXPECT_EQ(player().config.topWeapon, WeaponId::TOP_GUN_150);
  EXPECT_EQ(mainText("Top Gun Panel/Panel 2/Text"), "Top: Gun 150");
  EXPECT_TRUE(open<BuyDialogController>().empty());
  EXPECT_TRUE(open<ConfigTopClicksListener>().empty());
}

TEST_F(ConfigChoosersTest, SlotRulesKeepOneModulePerSlotAndThePlacedDronesApart) {
  struct Case {
    const char* name;
    int slotNum, slot1, slot2, pick;
    bool fitted;
  };
  // slotNum is the slot being filled, and slot1 and slot2 are the fit beforehand, with -1 for
  // empty. In the first row slot 1 holds D8, so D9 is refused for slot 2. In the fourth row D9
  // sits in slot 2 itself and D8 replaces it there, so the two never stand side by side and the
  // pick is allowed.
  const Case cases[] = {
      {"D9 beside D8", 2, WeaponId::PLACED_DRONE, -1, WeaponId::PLACED_DRONE_D, false},
      {"D8 beside D9", 1, -1, WeaponId::PLACED_DRONE_D, WeaponId::PLACED_DRONE, false},
      {"the other slot's module", 1, -1, WeaponId::GUN_20, WeaponId::GUN_20, false},
      {"D8 in place of D9", 2, -1, WeaponId::PLACED_DRONE_D, WeaponId::PLACED_DRONE, true},
      {"a different module", 2, WeaponId::GUN_20, -1, WeaponId::DRONE_FROST, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every module picked below is owned, so a refusal can come only from the slot rules and no
    // buy dialog may appear.
    player().purchasedWeapon = {1, WeaponId::GUN_20, WeaponId::PLACED_DRONE, WeaponId::PLACED_DRONE_D,
                                WeaponId::DRONE_FROST};
    player().config.slot1 = c.slot1;
    player().config.slot2 = c.slot2;
    Screen* screen = openScreen();
    c.slotNum == 1 ? screen->onSlot1Click() : screen->onSlot2Click();
    frame();
    ConfigSlotsClicksListener* slots = only<ConfigSlotsClicksListener>();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->slotNum, c.slotNum);
    // Taken before the click, because a pick that fits closes the chooser and its panels with it.
    const eng::Color nameColour = slots->panelObj(c.pick)->findChild("Text")->getComponent<eng::ui::Text>()->color;
    EXPECT_EQ(nameColour == ConfigItems::BLOCKED_TEXT, !c.fitted);
    clickPanel(*slots, c.pick);
    frame();
    // A refused pick must leave the slot's earlier content: in the first row slot 2 stays -1,
    // while in the fourth it changes from D9 to D8.
    EXPECT_EQ(c.slotNum == 1 ? player().config.slot1 : player().config.slot2,
              c.fitted ? c.pick : (c.slotNum == 1 ? c.slot1 : c.slot2));
    EXPECT_EQ(open<ConfigSlotsClicksListener>().empty(), c.fitted);
    EXPECT_TRUE(open<BuyDialogController>().empty());
    // Only a refused pick leaves a chooser here. The round must end with it and the screen closed,
    // since the next round looks for exactly one chooser.
    for (auto* s : open<ConfigSlotsClicksListener>()) s->onBgClick();
    screen->onBgClick();
    frame();
  }
}

TEST_F(ConfigChoosersTest, BuyingABlockedModuleOwnsItButLeavesTheSlotAndTheChooser) {
  player().purchasedWeapon = {1, WeaponId::PLACED_DRONE};
  player().config.slot1 = WeaponId::PLACED_DRONE;
  // Enough for D9 at 450 with 50 left over, which then pays for the Gun 20 at the end of the test.
  player().resources = 500;
  Screen* screen = openScreen();
  screen->onSlot2Click();
  frame();
  ConfigSlotsClicksListener* slots = only<ConfigSlotsClicksListener>();
  clickPanel(*slots, WeaponId::PLACED_DRONE_D);
  frame();
  BuyDialogController* buy = buyDialog();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->textView->text, "Drone D9");
  EXPECT_EQ(buy->textViewPrice->text, "Price: 450");
  buy->onBuyBtnClick();
  frame();
  EXPECT_EQ(player().resources, 50);
  EXPECT_TRUE(player().purchasedWeapon.count(WeaponId::PLACED_DRONE_D));
  // Owning the module does not lift the slot rule: D8 in slot 1 still keeps D9 out of slot 2, so
  // the slot stays empty and the chooser stays open for another choice.
  EXPECT_EQ(player().config.slot2, -1);
  EXPECT_EQ(only<ConfigSlotsClicksListener>(), slots);
  EXPECT_TRUE(open<BuyDialogController>().empty());
  // Ownership and the slot rule are shown separately. The panel now has the owned colour, while
  // the name keeps the blocked colour.
  EXPECT_EQ(panelColour(*slots, WeaponId::PLACED_DRONE_D), slots->commonPanelColor);
  EXPECT_EQ(slots->panelObj(WeaponId::PLACED_DRONE_D)->findChild("Text")->getComponent<eng::ui::Text>()->color,
            ConfigItems::BLOCKED_TEXT);

  // A module that fits is bought and fitted in one go.
  clickPanel(*slots, WeaponId::GUN_20);
  frame();
  buyDialog()->onBuyBtnClick();
  frame();
  // The Gun 20 costs 5, taken from the 50 that the D9 left.
  EXPECT_EQ(player().resources, 45);
  EXPECT_EQ(player().config.slot2, WeaponId::GUN_20);
  EXPECT_EQ(mainText("Slot 2 Panel/Panel 2/Text"), "Slot 2: Gun 20");
  EXPECT_TRUE(open<ConfigSlotsClicksListener>().empty());
}

TEST_F(ConfigChoosersTest, HullsCostTheirResourcesAndTechnology) {
  struct Case {
    int type, res, tech;
    bool bought;
    const char* priceLine;
    int resLeft, techLeft;
  };
  // Hull 2 is paid for in technology, hulls 3 and 4 in resources. The first row of each pair is
  // one short and the second has exactly the price. The other currency is neither needed nor
  // touched: hull 2 with 7 resources and 500 technology leaves 7 and 0, and 900 technology does
  // not help a player with 999 resources to hull 4.
  const Case cases[] = {
      {2, 0, 499, false, "Buy: 500", 0, 499},      {2, 7, 500, true, "Buy: 500", 7, 0},
      {3, 99, 0, false, "Buy: 100", 99, 0},        {3, 100, 3, true, "Buy: 100", 0, 3},
      {4, 999, 900, false, "Buy: 1000", 999, 900}, {4, 1000, 0, true, "Buy: 1000", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.res << " " << c.tech);
    // Ownership is reset in each round; otherwise a hull bought in an earlier round would be
    // selected at once and no offer would open.
    player().purchasedTanks = {1};
    player().config.tankType = 1;
    player().resources = c.res;
    player().technology = c.tech;
    Screen* screen = openScreen();
    screen->onTankTypeClick();
    frame();
    ConfigTankTypeClicksListener* tanks = only<ConfigTankTypeClicksListener>();
    clickPanel(*tanks, c.type);
    frame();
    // Hulls are offered in a BuyDialogController2, whose price line begins with "Buy:" where the
    // weapons' dialog says "Price:".
    auto* buy = only<BuyDialogController2>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->textView->text, Screen::getTankTypeTitle(c.type));
    EXPECT_EQ(buy->subTextView->text, Screen::getTankTypeSubtitle(c.type));
    EXPECT_EQ(buy->textViewPrice->text, c.priceLine);
    buy->onBuyBtnClick();
    frame();
    EXPECT_EQ(player().purchasedTanks.count(c.type) > 0, c.bought);
    // A refused purchase leaves the starting hull 1 selected, while a completed one selects the
    // new hull in the same step.
    EXPECT_EQ(player().config.tankType, c.bought ? c.type : 1);
    EXPECT_EQ(player().resources, c.resLeft);
    EXPECT_EQ(player().technology, c.techLeft);
    EXPECT_EQ(open<ConfigTankTypeClicksListener>().empty(), c.bought);
    if (c.bought) {
      EXPECT_EQ(mainText("Tank Panel/Panel 2/Text"), Screen::getTankTypeTitle(c.type));
    }
    for (auto* b : open<BuyDialogController>()) b->onCancelClick();
    // The hull chooser is still open after a refused purchase and has to go before the next round
    // opens its own.
    for (auto* t : open<ConfigTankTypeClicksListener>()) t->onBgClick();
    screen->onBgClick();
    frame();
  }
  // An owned hull is selected without a purchase.
  player().config.tankType = 4;
  Screen* screen = openScreen();
  screen->onTankTypeClick();
  frame();
  clickPanel(*only<ConfigTankTypeClicksListener>(), 1);
  frame();
  EXPECT_EQ(player().config.tankType, 1);
  EXPECT_TRUE(open<BuyDialogController>().empty());
}

TEST_F(ConfigChoosersTest, RegenerationReadsAsDurabilityInTheLevelsEdition) {
  for (bool levels : {true, false}) {
    SCOPED_TRACE(levels);
    // Set before the screen opens, because the screen, the chooser and the buy dialog all word
    // this module by the edition.
    BuildConfig::IS_LEVELS = levels;
    player().purchasedWeapon = {1, WeaponId::HP_REGEN};
    player().config.slot1 = WeaponId::HP_REGEN;
    Screen* screen = openScreen();
    EXPECT_EQ(mainText("Slot 1 Panel/Panel 2/Text"), levels ? "Slot 1: Durability +" : "Slot 1: Durability regen");
    EXPECT_EQ(mainText("Slot 1 Panel/Panel 2/Text2"),
              levels ? "Durability + 40\nPassive" : "5 durability per second\nPassive");
    screen->onSlot2Click();
    frame();
    ConfigSlotsClicksListener* slots = only<ConfigSlotsClicksListener>();
    EXPECT_EQ(textAt(*slots->panelObj(WeaponId::HP_REGEN), "Text"), levels ? "Durability +" : "Durability regen");
    // The module is taken out of the slot and out of the owned set once the labels have been read,
    // so the click now leads to the offer, whose subtitle is the third place to check.
    player().config.slot1 = -1;
    player().resources = 0;
    player().purchasedWeapon = {1};
    clickPanel(*slots, WeaponId::HP_REGEN);
    frame();
    EXPECT_EQ(buyDialog()->subTextView->text, levels ? "Durability + 40\nPassive" : "5 durability per second\nPassive");
    for (auto* b : open<BuyDialogController>()) b->onCancelClick();
    slots->onBgClick();
    screen->onBgClick();
    frame();
    // Removes any information dialog raised on closing, so that the second edition starts without
    // leftovers.
    for (auto* d : open<InfoDialogController2>()) d->close();
    frame();
  }
}

}  // namespace

// The hull chooser's four panels stand in two columns of two rows on a landscape screen and
// in one column of four on a portrait one, in their order, the first top left; turning the
// phone rearranges an open chooser.
TEST_F(ConfigChoosersTest, PanelsStandInColumnsForTheScreen) {
  // A panel's anchors as fractions of the list's area. The y axis points up, so the top row runs
  // from 0.5 to 1 in landscape.
  struct Cell {
    float minX, minY, maxX, maxY;
  };
  const Cell landscape[] = {{0, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 1, 1}, {0, 0, 0.5f, 0.5f}, {0.5f, 0, 1, 0.5f}};
  const Cell portrait[] = {{0, 0.75f, 1, 1}, {0, 0.5f, 1, 0.75f}, {0, 0.25f, 1, 0.5f}, {0, 0, 1, 0.25f}};
  Screen* screen = openScreen();
  screen->onTankTypeClick();
  frame();
  ConfigTankTypeClicksListener* tanks = only<ConfigTankTypeClicksListener>();
  ASSERT_NE(tanks, nullptr);
  eng::GameObject* list = tanks->gameObject().findChild("panel/list");
  ASSERT_NE(list, nullptr);
  for (bool upright : {false, true}) {
    SCOPED_TRACE(upright ? "720 x 1280" : "1280 x 720");
    if (upright) {
      // The chooser is not reopened; the one already on the screen has to take up the new
      // arrangement within the next frame.
      eng::Screen::setSize(720, 1280);
      frame();
    }
    const Cell* want = upright ? portrait : landscape;
    std::vector<eng::ui::RectTransform*> cells;
    // The cells are compared by position, so the order of the list's children matters. Children
    // without a RectTransform are not counted.
    for (eng::Transform* child : list->transform().children())
      if (auto* r = child->gameObject().getComponent<eng::ui::RectTransform>()) cells.push_back(r);
    ASSERT_EQ(cells.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(cells[i]->anchorMin.x, want[i].minX, 1e-5f);
      EXPECT_NEAR(cells[i]->anchorMin.y, want[i].minY, 1e-5f);
      EXPECT_NEAR(cells[i]->anchorMax.x, want[i].maxX, 1e-5f);
      EXPECT_NEAR(cells[i]->anchorMax.y, want[i].maxY, 1e-5f);
    }
    // Rows keep the template's height, (260 - 68) / 2 = 96, around the list's 68 of chrome.
    const eng::Vec2 panel = tanks->gameObject().findChild("panel")->getComponent<eng::ui::RectTransform>()->sizeDelta;
    // Two rows in landscape give 68 + 192 = 260 and four in portrait give 68 + 384 = 452; the
    // panel also narrows from 900 to 700.
    EXPECT_FLOAT_EQ(panel.x, upright ? 700.0f : 900.0f);
    EXPECT_FLOAT_EQ(panel.y, upright ? 68.0f + 4 * 96.0f : 68.0f + 2 * 96.0f);
  }
}
