/*
 * Lets the player step through level numbers and start one. lvlNum is the single source for the
 * display: each arrow click changes it and calls refresh(), which rewrites the texts and arrow
 * colours. Starting copies it into the player before the scene loads, and closing_ shuts out
 * further clicks once the chooser is going away.
 */
#include "game/levels/LvlsEntranceController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/levels/LvlsEntranceGuide.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/texts/Texts.h"
#include "game/world/RegionsLoader.h"

namespace {

// A bonus of zero or less reads "0", without a plus sign.
std::string bonusValue(int bonus) { return bonus > 0 ? "+ " + std::to_string(bonus) : "0"; }

}  // namespace

LvlsEntranceController* LvlsEntranceController::show() {
  auto* chooser = DialogLayout::open<LvlsEntranceController>(PREFAB);
  if (chooser) chooser->refresh();
  return chooser;
}

void LvlsEntranceController::awake() {
  const eng::GameObject& root = gameObject();
  title = DialogLayout::find<eng::ui::Text>(root, "panel/row/title");
  bonus = DialogLayout::find<eng::ui::Text>(root, "panel/bonus");
  leftArrow = DialogLayout::find<eng::ui::Graphic>(root, "panel/row/left/glyph");
  rightArrow = DialogLayout::find<eng::ui::Graphic>(root, "panel/row/right/glyph");
  // Opens on the first unfinished level: with 3 finished it offers 4, and with none finished it
  // offers 1.
  lvlNum = Instance::GET().player.maxFinishedLvl + 1;
}

void LvlsEntranceController::start() {
  Instance::GET().activeCommunications.openedNow.insert(ActiveCommunications::LVLS_ENTRANCE);
  // Remembers that the id was inserted, so onDestroy() does not erase it for a chooser destroyed
  // before start() ran.
  addedToOpened_ = true;
  refresh();
  DialogLayout::rebuild(gameObject());
}

void LvlsEntranceController::onDestroy() {
  if (addedToOpened_) Instance::GET().activeCommunications.openedNow.erase(ActiveCommunications::LVLS_ENTRANCE);
}

int LvlsEntranceController::maxChoosable() const { return Instance::GET().player.maxFinishedLvl + 1; }

void LvlsEntranceController::refresh() {
  if (auto* t = title.get()) t->text = Texts::level + " " + std::to_string(lvlNum);
  if (auto* b = bonus.get())
    b->text = Texts::resBonus + bonusValue(Player::calcResBonus(lvlNum)) + "\n" + Texts::techBonus +
              bonusValue(Player::calcTechBonus(lvlNum));
  // Colour only: a dimmed arrow still receives clicks, and the limits are applied in the click
  // handlers.
  if (auto* l = leftArrow.get()) l->color = lvlNum > 1 ? ARROW_ON : ARROW_OFF;
  if (auto* r = rightArrow.get()) r->color = lvlNum < maxChoosable() ? ARROW_ON : ARROW_OFF;
}

void LvlsEntranceController::onLeftClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  lvlNum = std::max(lvlNum - 1, 1);
  refresh();
}

void LvlsEntranceController::onRightClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  lvlNum += 1;
  // Only a full release caps the number; other builds can step past maxChoosable() while the arrow
  // stays dimmed.
  if (BuildConfig::IS_FULL_RELEASE) lvlNum = std::min(lvlNum, maxChoosable());
  refresh();
}

void LvlsEntranceController::onMissionClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  Player& p = Instance::GET().player;
  // The level's parameters are set before the load is requested, so the new scene finds them in
  // place.
  p.requestedLvl = lvlNum;
  p.lvlStage = 1;
  // Levels cycle through the ground combinations: with 4 of them, level 4 gets index 3 and level 5
  // gets 0 again. The modulo needs a non-empty list.
  p.lvlGroundCombination = (lvlNum - 1) % static_cast<int>(RegionsLoader::lvlGroundCombinations().size());
  LvlsEntranceGuide::markStarted();
  Instance::GET().scenes.loadLevelsGame();
  close();
}

void LvlsEntranceController::onBgClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  close();
}

void LvlsEntranceController::close() {
  // Set before the destroy request, so a click that still reaches this object does nothing.
  closing_ = true;
  eng::destroy(&gameObject());
}
