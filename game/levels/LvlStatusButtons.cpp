/*
 * Formats player state into message texts and opens them from button clicks. Inside a level the
 * clicks go through showFrozen(), which stops time first and ties the time reset to the dialog's
 * destruction; the tank level button skips the freeze outside a level.
 */
#include "game/levels/LvlStatusButtons.h"

#include <charconv>
#include <cmath>

#include "game/core/Instance.h"
#include "game/levels/LvlStartSlowdown.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

namespace {

// Shortest form: 3, 4.5.
std::string number(float value) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the pointer range; a failed
  // conversion falls back to std::to_string.
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

// Takes a multiplier, not a fraction: 1.25 gives 25%. Rounding keeps a product that lands just
// under a whole number from losing a percent.
std::string percent(float mult) { return std::to_string(static_cast<int>(std::lround((mult - 1.0f) * 100.0f))) + "%"; }

void resetTime() { Instance::GET().timeController.reset(); }

// Opens the dialog frozen; the time controller is reset however it closes, and at once
// when it cannot open.
InfoDialogController2* showFrozen(const std::string& text, int communicationId, InfoDialogController2::OkListener ok,
                                  bool cancelBtnEnabled) {
  LvlStartSlowdown::freezeForDialog();
  InfoDialogController2* dialog =
      InfoDialogController2::showDialog(text, communicationId, std::move(ok), cancelBtnEnabled, true);
  // Without a dialog no destroy listener would ever fire, so time has to be released here or the
  // level would stay stopped.
  if (!dialog) {
    resetTime();
    return nullptr;
  }
  return dialog->setDestroyListener(resetTime);
}

}  // namespace

std::string RemainsController::text(const Player& p) {
  std::string s = Texts::level + ": " + std::to_string(p.requestedLvl) + "\n" + Texts::stage + ": " +
                  std::to_string(p.lvlStage) + " / " + std::to_string(p.lvlStageMax) + "\n";
  // Zero or fewer enemies replaces the count with the done text.
  if (p.enemiesOnLlvRemains <= 0) return s + Texts::commonDone;
  return s + Texts::lvlExitRemains + ": " + std::to_string(p.enemiesOnLlvRemains);
}

void RemainsController::onClick() {
  DialogHooks::get().clickSound();
  showFrozen(
      text(Instance::GET().player), ActiveCommunications::LVL_REMAINS, [] {}, false);
}

std::string LvlBtnController::text(const Player& p) {
  std::string s = Texts::tankLevel + ": " + std::to_string(p.lvl);
  // At the top level there is no next threshold, so the experience line gives way to the
  // maximum-level text.
  if (p.lvl < Player::LVL_MAX)
    s += "\n" + Texts::experience + ": " + number(p.exp) + " / " + number(Player::calcExpForNextLvl(p.lvl));
  else
    s += "\n" + Texts::maxLvl;
  return s + "\n\n" + Texts::damageBonus + ": +" + percent(p.getDamageLvlMult()) + "\n" + Texts::damageBonusTotal +
         ": +" + percent(p.getDamageTotalMult());
}

void LvlBtnController::onLvlBtnClick() {
  DialogHooks::get().clickSound();
  Instance& instance = Instance::GET();
  // The text is built once, from the state at the click; it does not follow later changes.
  const std::string message = text(instance.player);
  if (instance.gameData.isLvlsGameScene())
    showFrozen(
        message, ActiveCommunications::COMMON_INFO, [] {}, false);
  else
    InfoDialogController2::showDialog(
        message, ActiveCommunications::COMMON_INFO, [] {}, false, true);
}

void LvlExitBtnController::onClick() {
  DialogHooks::get().clickSound();
  // showFrozen() returns null when the dialog cannot open, after resetting time itself, so only
  // the button captions depend on the result. The scene changes only through the OK listener.
  if (auto* dialog = showFrozen(
          Texts::exitReturnToBase, ActiveCommunications::LVL_EXIT_BTN_DIALOG,
          [] { Instance::GET().scenes.loadLevelsMenu(); }, true))
    dialog->setOkText(Texts::returnToBase)->setCancelText(Texts::continueStr);
}
