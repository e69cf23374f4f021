/*
 * Leads the player out of a destroyed vehicle, either back to the levels menu or, after a rewarded
 * video, back into the level. create builds a shared updater and opens the dialog, whose listeners
 * hold the updater and drive it: one call per frame for the countdown, one for each button.
 * canShowAds is decided once at opening and sets both the labels and what OK means. completed
 * stops the countdown as soon as a way out has been chosen.
 */
#include "game/ui/hud/PlayerDestroyedDialogUpdater.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/areas/DefPoint.h"
#include "game/core/Instance.h"
#include "game/levels/LvlsGamePlayerResp.h"
#include "game/objects/BaseObj.h"
#include "game/player/PlayerVehicle.h"
#include "game/services/MonetisationController.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

namespace {

constexpr float kLabelMargin = 40.0f;
constexpr float kScreenMargin = 16.0f;

eng::ui::RectTransform* rectOf(const eng::GameObject* object) {
  return object ? object->getComponent<eng::ui::RectTransform>() : nullptr;
}

// The message dialog's buttons suit short labels and the repair offer's is long: each
// button grows to its label, and the panel widens when the row no longer fits in it, but
// never past the screen; there the buttons share the row and their labels take two lines.
void fitButtonsToLabels(InfoDialogController2& shown) {
  const eng::GameObject& root = shown.gameObject();
  eng::GameObject* row = root.findChild("panel/buttons");
  eng::ui::RectTransform* rowRect = rectOf(row);
  eng::ui::RectTransform* panelRect = rectOf(root.findChild("panel"));
  auto* group = row ? row->getComponent<eng::ui::HorizontalLayoutGroup>() : nullptr;
  auto* canvas = root.getComponent<eng::ui::Canvas>();
  if (!rowRect || !panelRect || !group || !canvas) return;
  struct Shown {
    eng::ui::Text* label;
    eng::ui::RectTransform* button;
  };
  std::vector<Shown> buttons;
  float needed = 0.0f;
  for (const eng::Ref<eng::ui::Text>& label : {shown.okText, shown.cancelText}) {
    eng::ui::Text* text = label.get();
    eng::Transform* button = text ? text->transform().parent() : nullptr;
    eng::ui::RectTransform* rect = button ? rectOf(&button->gameObject()) : nullptr;
    // The cancel button is switched off when no repair is offered; it must not take up space in
    // the row.
    if (!rect || !button->gameObject().activeSelf()) continue;
    rect->sizeDelta.x = std::max(rect->sizeDelta.x, text->preferredSize(0.0f).x + kLabelMargin);
    needed += rect->sizeDelta.x;
    buttons.push_back({text, rect});
  }
  if (buttons.empty()) return;
  const float gaps = group->spacing * static_cast<float>(buttons.size() - 1);
  needed += gaps;
  // What the panel has beyond the row stays constant, because both grow by the same amount at the
  // end.
  const float chrome = panelRect->sizeDelta.x - rowRect->sizeDelta.x;
  const float widest = canvas->size().x - 2.0f * kScreenMargin - chrome;
  if (needed > widest) {
    // Example: a canvas 720 wide with 40 of chrome leaves 720 - 32 - 40 = 648 for the row; two
    // buttons with a spacing of 8 get (648 - 8) / 2 = 320 each.
    const float each = (widest - gaps) / static_cast<float>(buttons.size());
    for (const Shown& b : buttons) {
      b.button->sizeDelta.x = each;
      b.label->wrap = true;
    }
    needed = widest;
  }
  const float extra = needed - rowRect->sizeDelta.x;
  // The row only ever grows; labels that already fit leave the dialog as it was.
  if (extra <= 0.0f) return;
  rowRect->sizeDelta.x += extra;
  panelRect->sizeDelta.x += extra;
}

}  // namespace

std::shared_ptr<PlayerDestroyedDialogUpdater> PlayerDestroyedDialogUpdater::create(OnResp onResp) {
  auto updater = std::make_shared<PlayerDestroyedDialogUpdater>(Key{}, std::move(onResp));
  // Opening is kept out of the constructor because shared_from_this works only once a shared_ptr
  // owns the object.
  updater->open();
  return updater;
}

void PlayerDestroyedDialogUpdater::installOpener() {
  // The returned pointer can be dropped, as the dialog's listeners keep the updater alive.
  LvlsGamePlayerResp::destroyedDialogOpener() = [](OnResp onResp) { create(std::move(onResp)); };
}

PlayerDestroyedDialogUpdater::PlayerDestroyedDialogUpdater(Key, OnResp onResp)
    : player(Instance::GET().player), monetisationController(Instance::GET().monetisation), onResp(std::move(onResp)) {}

void PlayerDestroyedDialogUpdater::open() {
  // A repair needs a ready video, a vehicle to revive and no earlier revival in this level.
  canShowAds =
      monetisationController.isReadyForRewardedVideo() && PlayerVehicle::lastInstance.get() && player.respOnLvlCnt == 0;
  std::shared_ptr<PlayerDestroyedDialogUpdater> self = shared_from_this();
  InfoDialogController2* shown = InfoDialogController2::showDialog(
      Texts::returnToBaseIn + std::to_string(static_cast<int>(LIFETIME_MAX)), ActiveCommunications::COMMON_INFO,
      [self] { self->onOkClick(); }, canShowAds, false);
  if (!shown) {
    eng::Log::error("The vehicle-destroyed dialog did not open; returning to the base");
    returnToBase();
    return;
  }
  shown->setCancelListener([self] { self->onCancelClick(); })->setUpdateListener([self] { self->update(); });
  dialog = shown;
  refreshTexts();
  // Must come after refreshTexts, since the button widths are measured from the final labels.
  fitButtonsToLabels(*shown);
}

void PlayerDestroyedDialogUpdater::update() {
  if (completed) return;
  lifeTime += eng::Time::deltaTime();
  refreshTexts();
  // The extra second lets the 0 stay on screen before the return.
  if (lifeTime >= LIFETIME_MAX + 1.0f && !adsClicked) {
    completed = true;
    returnToBase();
  }
}

void PlayerDestroyedDialogUpdater::refreshTexts() {
  InfoDialogController2* shown = dialog.get();
  if (!shown) return;
  // Starts one above the limit and is cut to whole seconds: at 0.5 s 10.5 is clamped to 10, at 1.5
  // s 9.5 shows as 9, at 10.2 s 0.8 shows as 0.
  const float remains = std::clamp(LIFETIME_MAX - lifeTime + 1.0f, 0.0f, LIFETIME_MAX);
  shown->setText(Texts::returnToBaseIn + std::to_string(static_cast<int>(remains)));
  if (canShowAds) {
    shown->setOkText(Texts::repairAds)->setCancelText(Texts::returnToBase);
  } else {
    shown->setOkText(Texts::returnToBase);
  }
}

void PlayerDestroyedDialogUpdater::onOkClick() {
  // Set before anything else, so the countdown cannot also send the player back while the video is
  // pending.
  completed = true;
  if (!canShowAds) {
    returnToBase();
    return;
  }
  adsClicked = true;
  // The video callbacks need their own hold on the updater, because the dialog's listeners go away
  // with the dialog.
  std::shared_ptr<PlayerDestroyedDialogUpdater> self = shared_from_this();
  // The dialog closes now; a video that never comes or does not end must still lead out.
  monetisationController.showRewardedVideo([self] { self->revive(); }, [self] { self->returnToBase(); },
                                           [self] { self->returnToBase(); });
}

void PlayerDestroyedDialogUpdater::onCancelClick() {
  // With a cancel listener set the dialog does not close itself, so this flag keeps its per-frame
  // update from counting on.
  completed = true;
  returnToBase();
}

void PlayerDestroyedDialogUpdater::revive() {
  PlayerVehicle* vehicle = PlayerVehicle::lastInstance.get();
  if (!vehicle || !vehicle->baseObj) return;
  BaseObj& record = *vehicle->baseObj;
  record.isDeath = false;
  record.hp = record.hpMax;
  record.shield = record.shieldMax;
  vehicle->cacheHpAndShield();
  Bubble2::create(player.x, player.y, eng::Color::white(), Texts::lastChance, 1.0f);
  DefPointEffect::createOrUpdate(vehicle->baseObj, 2.5f);
  // Uses up the level's one repair: open offers it only while this count is 0, so the next death
  // shows just the return.
  player.respOnLvlCnt++;
  // Runs last, when the record is already alive and refilled.
  if (onResp) onResp();
}

void PlayerDestroyedDialogUpdater::returnToBase() { Instance::GET().scenes.loadLevelsMenu(); }
