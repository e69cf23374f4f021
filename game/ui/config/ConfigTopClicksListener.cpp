/*
 * Fits the top weapon, selling it first if need be. An owned weapon goes from applyOrBuy to apply
 * and another one to the buy dialog; a confirmed purchase passes through buyImpl to the same
 * apply, which saves and closes.
 */
#include "game/ui/config/ConfigTopClicksListener.h"

#include "game/core/Instance.h"
#include "game/player/Price.h"
#include "game/ui/config/ConfigDialogClicksListener.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/trade/BuyDialogController.h"

namespace {

// Each id in PANELS needs a row in ConfigItems, as a null result is not checked.
const ConfigItem& itemOf(int id) { return *ConfigItems::weapon(id); }

}  // namespace

ConfigTopClicksListener* ConfigTopClicksListener::show() { return DialogLayout::open<ConfigTopClicksListener>(PREFAB); }

void ConfigTopClicksListener::awake() {
  bindPanels(PANELS, itemOf);
  colourPanels();
}

bool ConfigTopClicksListener::isPurchased(int id) const { return player->purchasedWeapon.count(id) > 0; }

void ConfigTopClicksListener::applyOrBuy(int weaponId, const std::string& buyDialogText,
                                         const std::string& buyDialogText2) {
  if (closing()) return;
  DialogHooks::get().clickSound();
  if (isPurchased(weaponId)) {
    apply(weaponId);
    return;
  }
  // The dialog may be answered after the chooser is gone; the Ref then gives null and nothing is
  // bought.
  eng::Ref<ConfigTopClicksListener> self(this);
  BuyDialogController::showDialog(buyDialogText, buyDialogText2, Price::get(weaponId), 0, [self, weaponId] {
    if (auto* chooser = self.get()) chooser->buyImpl(weaponId);
    return BuyDialogController::SHOULD_CLOSE;
  });
}

void ConfigTopClicksListener::buyImpl(int weaponId) {
  const int price = Price::get(weaponId);
  // An exact amount is enough: 50 resources against a price of 50 leave 0.
  if (player->resources < price) return;
  player->resources -= price;
  player->purchasedWeapon.insert(weaponId);
  apply(weaponId);
}

void ConfigTopClicksListener::apply(int weaponId) {
  player->config.topWeapon = weaponId;
  player->save();
  ConfigDialogClicksListener::notifyUpdateRequired();
  close();
}
