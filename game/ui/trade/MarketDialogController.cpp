/*
 * Exchanges the player's two currencies at fixed rates and leads on to the store. awake collects
 * the texts of both exchange buttons, and updateColors greys the ones the player cannot pay for,
 * at opening and after each exchange. An exchange tests the balance, changes both currencies, then
 * saves, and leaves the dialog open for more.
 */
#include "game/ui/trade/MarketDialogController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/trade/StoreDialogController.h"

namespace {

// A path missing from the layout gives an empty list, which colour then walks without effect.
std::vector<eng::Ref<eng::ui::Text>> textsUnder(const eng::GameObject& root, const char* path) {
  std::vector<eng::Ref<eng::ui::Text>> out;
  const eng::GameObject* button = root.findChild(path);
  if (!button) return out;
  std::vector<eng::ui::Text*> all;
  button->getComponentsInChildren<eng::ui::Text>(all, true);
  for (eng::ui::Text* t : all) out.emplace_back(t);
  return out;
}

void colour(const std::vector<eng::Ref<eng::ui::Text>>& texts, bool on) {
  for (const auto& ref : texts)
    if (auto* t = ref.get()) t->color = on ? MarketDialogController::TEXT_ON : MarketDialogController::TEXT_GREY;
}

}  // namespace

MarketDialogController* MarketDialogController::show() {
  return DialogLayout::open<MarketDialogController>(PREFAB);
}

void MarketDialogController::awake() {
  Instance& instance = Instance::GET();
  player = &instance.player;
  communications = &instance.activeCommunications;
  communications->openedNow.insert(ActiveCommunications::MARKET);
  bt1Texts = textsUnder(gameObject(), "panel/bt1");
  bt2Texts = textsUnder(gameObject(), "panel/bt2");
  updateColors();
  DialogLayout::rebuild(gameObject());
}

void MarketDialogController::onDestroy() {
  if (communications) communications->openedNow.erase(ActiveCommunications::MARKET);
}

void MarketDialogController::updateColors() {
  colour(bt1Texts, player->resources >= EXCHANGE_GIVE);
  colour(bt2Texts, player->technology >= EXCHANGE_GIVE);
}

void MarketDialogController::onResToTech() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  // Grey text does not block the click, so the balance is tested here. With 9 resources nothing
  // changes; with 25 the exchange leaves 15 and adds 4 technology.
  if (player->resources < EXCHANGE_GIVE) return;
  player->resources -= EXCHANGE_GIVE;
  player->technology += RES_TO_TECH_GET;
  player->save();
  updateColors();
}

void MarketDialogController::onTechToRes() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  if (player->technology < EXCHANGE_GIVE) return;
  player->technology -= EXCHANGE_GIVE;
  // Going back and forth loses: 10 technology becomes 17 resources, and exchanging 10 of those
  // returns only 4 technology.
  player->resources += TECH_TO_RES_GET;
  player->save();
  updateColors();
}

void MarketDialogController::onOther() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  StoreDialogController::showDialog();
  // Runs whether or not the store could be opened.
  close();
}

void MarketDialogController::onClickBg() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  close();
}

void MarketDialogController::close() {
  closing_ = true;
  eng::destroy(&gameObject());
}
