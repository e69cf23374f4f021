/*
 * Offers rewarded videos for resources or technology and shows a message with the outcome. Both
 * offers go through askVideo, which takes the currency as a pointer to a Player member and pays in
 * the success callback, not on the click. The callbacks hold nothing of the dialog.
 * StoreBtnController opens the store once its short countdown has run out.
 */
#include "game/ui/trade/StoreDialogController.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Instance.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

namespace {

void showMessage(const std::string& text) {
  // When the message dialog cannot be opened, the message is dropped; a reward is already saved by
  // then.
  if (auto* dialog = InfoDialogController2::showDialog(text, -1, [] {}, false, true))
    dialog->setCanvasOrder(StoreDialogController::MESSAGE_CANVAS_ORDER);
}

// The reward goes straight to the process-wide player, so a video that ends after the
// store closed still pays.
void askVideo(int Player::*currency, int amount, const std::string* success, std::string_view event) {
  // success is captured as a pointer to a static Texts member, so it stays valid however late the
  // callback runs.
  Instance::GET().monetisation.showRewardedVideo(
      [currency, amount, success] {
        Player& player = Instance::GET().player;
        // Comes before the addition, since a load after it could overwrite the reward.
        player.loadIfNeeded();
        player.*currency += amount;
        player.save();
        showMessage(*success);
      },
      [] { showMessage(Texts::storeErrorShowAds); }, {});
  // Logged when the video is asked for, so the event counts requests and not paid rewards.
  VellAnalytics::log(event);
}

}  // namespace

StoreDialogController* StoreDialogController::showDialog() {
  return DialogLayout::open<StoreDialogController>(PREFAB);
}

void StoreDialogController::awake() {
  Instance& instance = Instance::GET();
  monetisation = &instance.monetisation;
  player = &instance.player;
  communications = &instance.activeCommunications;
  VellAnalytics::log(VellAnalytics::STORE_OPENED);
  communications->openedNow.insert(ActiveCommunications::STORE);
  DialogLayout::rebuild(gameObject());
}

void StoreDialogController::onDestroy() {
  if (communications) communications->openedNow.erase(ActiveCommunications::STORE);
}

void StoreDialogController::onResClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  askVideo(&Player::resources, ADS_RES, &Texts::storeAdsResSuccess, VellAnalytics::STORE_RES);
}

void StoreDialogController::onTechClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  askVideo(&Player::technology, ADS_TECH, &Texts::storeAdsTechSuccess, VellAnalytics::STORE_TECH);
}

void StoreDialogController::onBgClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  closing_ = true;
  eng::destroy(&gameObject());
}

// Counts down to 0 or slightly below and then stops, which is when onStoreBtnClick starts to
// accept clicks.
void StoreBtnController::update() {
  // Real time: a slowed game must not keep the button deaf longer.
  if (timeToCanPressed > 0.0f) timeToCanPressed -= eng::Time::unscaledDeltaTime();
}

void StoreBtnController::onStoreBtnClick() {
  // A click does not restart the countdown, so the wait applies once per button.
  if (timeToCanPressed > 0.0f) return;
  DialogHooks::get().clickSound();
  StoreDialogController::showDialog();
}
