/*
 * Fits a module into one of the two slots, selling it first if need be. A click goes to
 * applyOrBuy: an owned module is fitted at once, another goes through the buy dialog to buyImpl.
 * Both paths end in applyAndClose, unless the other slot rules the module out.
 */
#include "game/ui/config/ConfigSlotsClicksListener.h"

#include "game/core/Instance.h"
#include "game/player/Price.h"
#include "game/ui/config/ConfigDialogClicksListener.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/trade/BuyDialogController.h"
#include "game/weapons/WeaponId.h"

namespace {

// The result is dereferenced unchecked, so each id in PANELS needs a row in ConfigItems.
const ConfigItem& itemOf(int id) { return *ConfigItems::weapon(id); }

bool isPlacedDrone(int id) { return id == WeaponId::PLACED_DRONE || id == WeaponId::PLACED_DRONE_D; }

}  // namespace

ConfigSlotsClicksListener* ConfigSlotsClicksListener::show(int slotNum) {
  auto* chooser = DialogLayout::open<ConfigSlotsClicksListener>(PREFAB);
  if (!chooser) return nullptr;
  chooser->slotNum = slotNum;
  // Done here and not in awake as in the other choosers: blocking depends on slotNum, which is set
  // after the layout is opened.
  chooser->colourPanels();
  return chooser;
}

void ConfigSlotsClicksListener::awake() { bindPanels(PANELS, itemOf); }

bool ConfigSlotsClicksListener::isPurchased(int id) const { return player->purchasedWeapon.count(id) > 0; }

int ConfigSlotsClicksListener::otherSlot() const { return slotNum == 1 ? player->config.slot2 : player->config.slot1; }

bool ConfigSlotsClicksListener::isSimilarToOther(int weaponId) const {
  const int other = otherSlot();
  // With 17 in the other slot, 17 is refused and 9 allowed.
  return weaponId == other || (isPlacedDrone(weaponId) && isPlacedDrone(other));
}

void ConfigSlotsClicksListener::applyOrBuy(int weaponId, const std::string& buyDialogText,
                                           const std::string& buyDialogText2) {
  if (closing()) return;
  DialogHooks::get().clickSound();
  if (isPurchased(weaponId)) {
    // An owned but blocked module gives the sound and leaves the chooser open.
    if (!isSimilarToOther(weaponId)) applyAndClose(weaponId);
    return;
  }
  eng::Ref<ConfigSlotsClicksListener> self(this);
  BuyDialogController::showDialog(buyDialogText, buyDialogText2, Price::get(weaponId), 0, [self, weaponId] {
    if (auto* chooser = self.get()) chooser->buyImpl(weaponId);
    return BuyDialogController::SHOULD_CLOSE;
  });
}

void ConfigSlotsClicksListener::buyImpl(int weaponId) {
  const int price = Price::get(weaponId);
  if (player->resources < price) return;
  player->resources -= price;
  player->purchasedWeapon.insert(weaponId);
  // Saved here because the blocked branch below never reaches the save in applyAndClose; it
  // recolours the panels so that the module shows as owned.
  player->save();
  if (isSimilarToOther(weaponId))
    colourPanels();
  else
    applyAndClose(weaponId);
}

void ConfigSlotsClicksListener::applyAndClose(int weaponId) {
  (slotNum == 1 ? player->config.slot1 : player->config.slot2) = weaponId;
  player->save();
  ConfigDialogClicksListener::notifyUpdateRequired();
  close();
}
