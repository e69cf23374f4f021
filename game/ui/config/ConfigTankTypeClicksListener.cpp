/*
 * Selects a hull for the player, selling it first if need be. An owned type goes straight from
 * applyOrBuy to apply; another goes through the buy dialog, whose callback runs buyImpl and then
 * apply. That last step changes the fit, saves, refreshes the configuration screen and closes the
 * chooser.
 */
#include "game/ui/config/ConfigTankTypeClicksListener.h"

#include "game/core/Instance.h"
#include "game/player/PlayerTankType.h"
#include "game/ui/config/ConfigDialogClicksListener.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/icons/Icons.h"
#include "game/ui/trade/BuyDialogController.h"

ConfigTankTypeClicksListener* ConfigTankTypeClicksListener::show() {
  return DialogLayout::open<ConfigTankTypeClicksListener>(PREFAB);
}

void ConfigTankTypeClicksListener::awake() {
  bindPanels(PANELS, ConfigItems::tank);
  colourPanels();
}

bool ConfigTankTypeClicksListener::isPurchased(int id) const { return player->purchasedTanks.count(id) > 0; }

void ConfigTankTypeClicksListener::applyOrBuy(int type) {
  // Clicks on a chooser that is already closing are dropped before the sound.
  if (closing()) return;
  DialogHooks::get().clickSound();
  if (isPurchased(type)) {
    apply(type);
    return;
  }
  const PriceInfo price = PlayerTankType::getPrice(type);
  eng::Ref<ConfigTankTypeClicksListener> self(this);
  BuyDialogController2::showDialog(ConfigDialogClicksListener::getTankTypeTitle(type),
                                   ConfigDialogClicksListener::getTankTypeSubtitle(type), price.res, price.tech,
                                   [self, type] {
                                     if (auto* chooser = self.get()) chooser->buyImpl(type);
                                     return BuyDialogController::SHOULD_CLOSE;
                                   });
}

void ConfigTankTypeClicksListener::buyImpl(int type) {
  const PriceInfo price = PlayerTankType::getPrice(type);
  // Asked again at confirmation, and before either amount is taken, so a refusal leaves the record
  // untouched.
  if (!price.canBuy(*player)) return;
  player->resources -= price.res;
  player->technology -= price.tech;
  player->purchasedTanks.insert(type);
  // The save in apply stores the payment, the ownership and the selection together.
  apply(type);
}

void ConfigTankTypeClicksListener::apply(int type) {
  player->config.tankType = type;
  player->save();
  ConfigDialogClicksListener::notifyUpdateRequired();
  close();
}

// Hull types share their numbers with weapons, so the base version would look up type 1 as weapon
// 1.
std::shared_ptr<const eng::Image> ConfigTankTypeClicksListener::picture(int id) const { return Icons::hull(id); }
