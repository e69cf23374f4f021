/*
 * Finds the images, texts and pictures once in awake, then fills them from the player's stored
 * fit, level and counts in the first update. Each update also compares the screen's sides and
 * shows or hides the panel when the shape has changed, so turning the device takes effect on the
 * next frame.
 */
#include "game/ui/menus/MenuTankPreviewController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/icons/Icons.h"
#include "game/ui/texts/Texts.h"

// Types count from 1 and the array from 0, so type 3 gives index 2. Anything outside 2 to 4, such
// as 0 or 9, gives 0, which keeps the index inside bottoms.
int MenuTankPreviewController::bottomIndex(int tankType) { return tankType >= 2 && tankType <= 4 ? tankType - 1 : 0; }

// Weapon 8 gives 7, the last of the eight pictures; 9 falls back to 0.
int MenuTankPreviewController::topIndex(int topWeapon) { return topWeapon >= 2 && topWeapon <= 8 ? topWeapon - 1 : 0; }

void MenuTankPreviewController::awake() {
  for (size_t i = 0; i < bottoms.size(); ++i) bottoms[i] = Icons::hull(static_cast<int>(i) + 1);
  for (size_t i = 0; i < tops.size(); ++i) tops[i] = Icons::weapon(static_cast<int>(i) + 1);
  const eng::GameObject& root = gameObject();
  tankPreviewpanel = root.findChild("panel");
  bottom = DialogLayout::find<eng::ui::Image>(root, "panel/bottom");
  top = DialogLayout::find<eng::ui::Image>(root, "panel/top");
  text = DialogLayout::find<eng::ui::Text>(root, "panel/text");
  artifactsText = DialogLayout::find<eng::ui::Text>(root, "panel/artifacts");
  bossesText = DialogLayout::find<eng::ui::Text>(root, "panel/bosses");
  applyOrientation();
}

// The record and the texts are read in the first frame: by then the scene's start has
// chosen the language and run the open world's checks on the stored record.
void MenuTankPreviewController::update() {
  applyOrientation();
  if (!infoApplied) applyInfo();
}

void MenuTankPreviewController::applyOrientation() {
  const bool portrait = eng::Screen::width() < eng::Screen::height();
  // The flag lets the first call through even in landscape, which equals the default false;
  // without it the panel would keep its template state.
  if (heightStateInited && portrait == lastHeightIsBigger) return;
  heightStateInited = true;
  lastHeightIsBigger = portrait;
  if (eng::GameObject* panel = tankPreviewpanel.get()) panel->setActive(portrait);
}

void MenuTankPreviewController::applyInfo() {
  infoApplied = true;
  Player& player = Instance::GET().player;
  // The record has to be loaded before any of its fields is read below.
  player.loadIfNeeded();
  if (auto* t = text.get()) t->text = Texts::level + ": " + std::to_string(player.lvl);
  if (auto* t = artifactsText.get()) t->text = std::to_string(player.artifacts.size());
  if (auto* t = bossesText.get()) t->text = std::to_string(player.defeatedBosses.size());
  if (auto* image = bottom.get()) image->setSprite(bottoms[bottomIndex(player.config.tankType)]);
  if (auto* image = top.get()) image->setSprite(tops[topIndex(player.config.topWeapon)]);
}
