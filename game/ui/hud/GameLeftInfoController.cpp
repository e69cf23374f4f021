/*
 * Measures the information panel once for other code to read, and opens a progress summary on
 * request. The summary is plain text built from the player's state at the click, so it does not
 * change while the dialog is open. In a level the game is frozen first, and the dialog's destroy
 * listener resets the time.
 */
#include "game/ui/hud/GameLeftInfoController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Instance.h"
#include "game/levels/LvlStartSlowdown.h"
#include "game/player/PlayerVehicle.h"
#include "game/presentation/Sounds.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

namespace {

// Cuts the fraction off instead of rounding: 99.9 shows as 99.
std::string whole(float value) { return std::to_string(static_cast<int>(value)); }

void resetTime() { Instance::GET().timeController.reset(); }

}  // namespace

void GameLeftInfoController::update() {
  if (sizeInited) return;
  // Set before the lookup, so a panel without a rectangle is not tried again and the published
  // size stays as it was.
  sizeInited = true;
  const auto* rect = gameObject().getComponent<eng::ui::RectTransform>();
  if (!rect) return;
  // rect() already carries the transform scales; the canvas turns units into pixels.
  const eng::Rect box = rect->rect();
  const float scale = eng::ui::canvasScaleOf(gameObject());
  sizeScaled_x = box.width * scale;
  sizeScaled_y = box.height * scale;
}

std::string GameLeftInfoController::buildInfoText() {
  const Instance& inst = Instance::GET();
  const Player& p = inst.player;
  const bool inLevel = inst.gameData.isLvlsGameScene();
  std::string out = Texts::leftInfoRes + ": " + std::to_string(p.resources);
  // In a level the gain follows the total, as in "120 + 15"; the two are not added up.
  if (inLevel) out += " + " + std::to_string(p.onLvlResources);
  out += "\n" + Texts::leftInfoTech + ": " + std::to_string(p.technology);
  if (inLevel) out += " + " + std::to_string(p.onLvlTechnology);
  out += "\n\n" + Texts::buildings + ": " + std::to_string(p.buildings.getCount());
  out += "\n\n" + Texts::leftInfoTotalHp + ": " + whole(PlayerVehicle::calcMaxHp(p));
  out += "\n" + Texts::leftInfoTotalShield + ": " + whole(PlayerVehicle::calcMaxShield(p));
  out += "\n" + Texts::leftInfoTotalShieldRegen + ": " + whole(PlayerVehicle::calcShieldRegen(p));
  return out;
}

void GameLeftInfoController::openInfo() {
  ClickSound::createIfNeeded();
  const std::string text = buildInfoText();
  const bool inLevel = Instance::GET().gameData.isLvlsGameScene();
  // A level stands still while the summary is read.
  if (inLevel) LvlStartSlowdown::freezeForDialog();
  InfoDialogController2* dialog = InfoDialogController2::showDialog(
      text, ActiveCommunications::COMMON_INFO, [] {}, false, true);
  // The reset hangs on the dialog's destruction, so it runs whether OK or a background click
  // closed it. If no dialog opened, nothing would ever trigger it, so the time is reset at once.
  if (!inLevel) return;
  if (dialog)
    dialog->setDestroyListener(resetTime);
  else
    resetTime();
}

void GameLeftInfoController::reset() { sizeScaled_x = sizeScaled_y = 0.0f; }
