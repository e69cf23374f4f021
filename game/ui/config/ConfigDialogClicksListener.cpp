/*
 * Shows the player's current fit and lets the player change it, working on the shared Player
 * record. awake finds the widgets once and fills them through updateButtons; afterwards the
 * choosers call notifyUpdateRequired, which reaches the open screen by the static pointer, while
 * the level upgrades refresh their own texts. HP and shield purchases go through a buy dialog
 * whose callback checks the price again before spending. The update method watches the orientation
 * and, shortly after opening, records the first visit. Closing may first show a warning that
 * nothing fitted reaches flying targets.
 */
#include "game/ui/config/ConfigDialogClicksListener.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/System.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/player/PlayerVehicle.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/config/ConfigSlotsClicksListener.h"
#include "game/ui/config/ConfigTankTypeClicksListener.h"
#include "game/ui/config/ConfigTopClicksListener.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/hud/Tip04.h"
#include "game/ui/icons/Icons.h"
#include "game/ui/texts/Texts.h"
#include "game/ui/trade/BuyDialogController.h"

namespace {

struct UpgradeStep {
  int below;
  int price;
};

// Bounds are exclusive and must stay in rising order, since upgradePrice takes the first row that
// fits.
constexpr std::array<UpgradeStep, 9> kUpgradeSteps = {
    {{5, 1}, {10, 2}, {15, 5}, {20, 10}, {25, 20}, {40, 30}, {50, 50}, {100, 100}, {1000, 1000}}};
constexpr int kUpgradePriceTop = 10000;

std::string line(const std::string& text, int value) { return text + ": " + std::to_string(value); }

}  // namespace

ConfigDialogClicksListener* ConfigDialogClicksListener::show() {
  if (inastanse) return inastanse;
  return DialogLayout::open<ConfigDialogClicksListener>(PREFAB);
}

void ConfigDialogClicksListener::notifyUpdateRequired() {
  if (inastanse) inastanse->updateButtons();
}

void ConfigDialogClicksListener::awake() {
  Instance& instance = Instance::GET();
  // Must be set before updateButtons below, which reads player unchecked.
  player = &instance.player;
  communications = &instance.activeCommunications;
  communications->openedNow.insert(ActiveCommunications::STATION);

  const eng::GameObject& root = gameObject();
  mainPanelTransform = DialogLayout::find<eng::ui::RectTransform>(root, "panel");
  eng::GameObject* content = root.findChild("panel/content");
  contentPanelObj = content;
  if (content) {
    for (ConfigBtnPanel* panel : {&panelTop, &panelSlot1, &panelSlot2}) panel->bind(*content);
    hpTextObj1 = DialogLayout::find<eng::ui::Text>(*content, "HP Panel/Text");
    hpTextObj2 = DialogLayout::find<eng::ui::Text>(*content, "HP Panel/Text2");
    shieldTextObj1 = DialogLayout::find<eng::ui::Text>(*content, "Shield Panel/Text");
    shieldTextObj2 = DialogLayout::find<eng::ui::Text>(*content, "Shield Panel/Text2");
    tankIconObj = DialogLayout::find<eng::ui::RawImage>(*content, "Tank Panel/RawImage");
    tankTextObj1 = DialogLayout::find<eng::ui::Text>(*content, "Tank Panel/Panel 2/Text");
    tankTextObj2 = DialogLayout::find<eng::ui::Text>(*content, "Tank Panel/Panel 2/Text2");
  }
  updateButtons();
  inastanse = this;
  adjustHeight();
}

void ConfigDialogClicksListener::update() {
  // Starts at 3 and so runs out in the third update: 3 to 2, 2 to 1, 1 to 0. It then stays at 0,
  // so the check runs once per screen, and a screen destroyed sooner records no visit.
  if (openedSaveCheckCountDown > 0) {
    --openedSaveCheckCountDown;
    if (openedSaveCheckCountDown == 0) {
      // Through Tip04, whose cached flag the quests read in this same session.
      if (eng::KeyValueStore::global().getInt(Tip04::configOpenedPrefKey, 0) != 1) {
        Tip04::setWasOpened();
        VellAnalytics::log(VellAnalytics::CONFIG_FIRST_OPEN);
      }
    }
  }
  // Compares the live orientation with the one last applied, so the height is set again only when
  // the screen turns.
  if (isPortrait() != heightWasAdjustedForPort) adjustHeight();
}

void ConfigDialogClicksListener::onDestroy() {
  // The test keeps a screen that is not the registered one from clearing the pointer to another.
  if (inastanse == this) inastanse = nullptr;
  if (communications) communications->openedNow.erase(ActiveCommunications::STATION);
}

void ConfigDialogClicksListener::adjustHeight() {
  // The flag is stored even when the panel is missing; otherwise update could call this again in
  // every frame.
  heightWasAdjustedForPort = isPortrait();
  if (auto* rect = mainPanelTransform.get())
    rect->sizeDelta.y = heightWasAdjustedForPort ? PORTRAIT_HEIGHT : LANDSCAPE_HEIGHT;
}

// A square screen counts as landscape.
bool ConfigDialogClicksListener::isPortrait() { return eng::Screen::width() < eng::Screen::height(); }

const std::string& ConfigDialogClicksListener::getTankTypeTitle(int tankType) {
  return *ConfigItems::tank(tankType).name;
}

const std::string& ConfigDialogClicksListener::getTankTypeSubtitle(int tankType) {
  return *ConfigItems::tank(tankType).desc;
}

bool ConfigDialogClicksListener::canHitFly(int id) {
  // Any positive number not listed passes, even one with no item, so a new weapon that cannot
  // reach flying targets must be added here. For example 3 gives true, while 4 and 0 give false.
  return id > 0 && id != 4 && id != 11 && id != 12 && id != 17 && id != 18;
}

int ConfigDialogClicksListener::upgradePrice(int lvl) {
  // Level 4 costs 1, level 5 is not below 5 and costs 2, and level 15 costs 10. From level 1000 on
  // no row fits and the top price of 10000 applies.
  for (const UpgradeStep& step : kUpgradeSteps)
    if (lvl < step.below) return step.price;
  return kUpgradePriceTop;
}

std::shared_ptr<const eng::Image> ConfigDialogClicksListener::getTankTypeSprite() const {
  return Icons::hull(player->config.tankType);
}

int ConfigDialogClicksListener::getHpUpgradePrice() const { return upgradePrice(player->config.hpLvl); }
int ConfigDialogClicksListener::getShieldUpgradePrice() const { return upgradePrice(player->config.shieldLvl); }

void ConfigDialogClicksListener::updateButtons() {
  const PlayerVehicleConfig& config = player->config;
  updateWeapon(panelTop, Texts::CONFIG_TOP, config.topWeapon, true);
  updateWeapon(panelSlot1, Texts::CONFIG_SLOT_1, config.slot1, false);
  updateWeapon(panelSlot2, Texts::CONFIG_SLOT_2, config.slot2, false);
  updateLevels();
  const ConfigItem& tank = ConfigItems::tank(config.tankType);
  if (auto* icon = tankIconObj.get()) icon->setTexture(getTankTypeSprite());
  if (auto* t = tankTextObj1.get()) t->text = *tank.name;
  if (auto* t = tankTextObj2.get()) t->text = *tank.desc;
}

void ConfigDialogClicksListener::updateWeapon(ConfigBtnPanel& panel, const std::string& prefix, int id, bool top) {
  const ConfigItem* item = ConfigItems::weapon(id);
  // The number must also be of the kind the panel is for: 9 is a module, so in the top panel isTop
  // gives false against true and the panel reads as empty, as it does for a number with no item.
  if (item && ConfigItems::isTop(id) == top)
    panel.show(prefix + ": " + *item->name, *item->desc, Icons::weapon(id));
  else
    panel.showEmpty(prefix + ": " + Texts::EMPTY);
}

void ConfigDialogClicksListener::updateLevels() {
  const PlayerVehicleConfig& config = player->config;
  if (auto* t = hpTextObj1.get()) t->text = line(Texts::hpLvl, config.hpLvl);
  // The maximum is calculated from the player record, and the cast drops any fraction: 120.9 would
  // read 120.
  if (auto* t = hpTextObj2.get()) t->text = line(Texts::hpMax, static_cast<int>(PlayerVehicle::calcMaxHp(*player)));
  if (auto* t = shieldTextObj1.get()) t->text = line(Texts::shieldLvl, config.shieldLvl);
  if (auto* t = shieldTextObj2.get())
    t->text = line(Texts::shieldMax, static_cast<int>(PlayerVehicle::calcMaxShield(*player)));
}

void ConfigDialogClicksListener::onBgClick() {
  // A second click before the object is gone must not repeat the warning and the sound.
  if (closing_) return;
  warnIfNoAirWeapon();
  DialogHooks::get().clickSound();
  closing_ = true;
  eng::destroy(&gameObject());
}

void ConfigDialogClicksListener::warnIfNoAirWeapon() const {
  if (BuildConfig::IS_LEVELS) return;
  const PlayerVehicleConfig& config = player->config;
  // One capable weapon is enough: a fit of 4, 17 and 0 brings the warning, one of 4, 9 and 0 does
  // not.
  if (canHitFly(config.topWeapon) || canHitFly(config.slot1) || canHitFly(config.slot2)) return;
  InfoDialogController2::showDialog(
      Texts::noAirWeapon, ActiveCommunications::NO_AIR_WEAPON, [] {}, false, true);
}

void ConfigDialogClicksListener::onTowerSlotClick() {
  eng::Log::info("onTowerSlotClick");
  DialogHooks::get().clickSound();
  ConfigTopClicksListener::show();
}

void ConfigDialogClicksListener::onSlot1Click() {
  eng::Log::info("onSlot1Click");
  DialogHooks::get().clickSound();
  ConfigSlotsClicksListener::show(1);
}

void ConfigDialogClicksListener::onSlot2Click() {
  eng::Log::info("onSlot2Click");
  DialogHooks::get().clickSound();
  ConfigSlotsClicksListener::show(2);
}

void ConfigDialogClicksListener::onTankTypeClick() {
  DialogHooks::get().clickSound();
  ConfigTankTypeClicksListener::show();
}

void ConfigDialogClicksListener::onHpClick() {
  eng::Log::info("onHpClick");
  DialogHooks::get().clickSound();
  // The buy dialog may be answered after this screen is gone, so its callback holds a Ref and
  // skips the purchase when that gives null.
  eng::Ref<ConfigDialogClicksListener> self(this);
  BuyDialogController::showDialog(Texts::hpUpgrade, getHpUpgradePrice(), 0, [self] {
    if (auto* screen = self.get()) return screen->onHpBuyClickImlp();
    return BuyDialogController::SHOULD_CLOSE;
  });
}

void ConfigDialogClicksListener::onShieldClick() {
  eng::Log::info("onShieldClick");
  DialogHooks::get().clickSound();
  eng::Ref<ConfigDialogClicksListener> self(this);
  BuyDialogController::showDialog(Texts::shieldUpgrade, 0, getShieldUpgradePrice(), [self] {
    if (auto* screen = self.get()) return screen->onShieldBuyClickImlp();
    return BuyDialogController::SHOULD_CLOSE;
  });
}

int ConfigDialogClicksListener::onHpBuyClickImlp() {
  // The price is taken before the level rises, as it depends on it. At level 9 with 2 resources
  // the price is 2, which leaves 0 and level 10, whose next price is 5. With too little nothing
  // changes, and the dialog closes either way.
  const int price = getHpUpgradePrice();
  if (player->resources >= price) {
    player->resources -= price;
    player->config.hpLvl += 1;
    updateLevels();
  }
  return BuyDialogController::SHOULD_CLOSE;
}

int ConfigDialogClicksListener::onShieldBuyClickImlp() {
  const int price = getShieldUpgradePrice();
  if (player->technology >= price) {
    player->technology -= price;
    player->config.shieldLvl += 1;
    updateLevels();
  }
  return BuyDialogController::SHOULD_CLOSE;
}
