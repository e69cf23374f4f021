/*
 * Shows how a level stands and moves the player on from it. awake finds the texts, start fills
 * them from the shared player and marks the exit's communication as open, and onDestroy takes that
 * mark away. A click on next changes the player's progress before asking for a scene, so the next
 * scene starts from the new values.
 */
#include "game/levels/LvlExitDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/texts/Texts.h"

LvlExitDialog* LvlExitDialog::show() { return DialogLayout::open<LvlExitDialog>(PREFAB); }

std::string LvlExitDialog::titleFor(const Player& p) {
  // Remaining enemies come first, even on the last stage. With none left, stage 2 of 5 asks about
  // stage 3, and stage 5 of 5 gives the final text.
  if (p.enemiesOnLlvRemains > 0) return Texts::lvlExitRemains + ": " + std::to_string(p.enemiesOnLlvRemains);
  if (p.lvlStage >= p.lvlStageMax) return Texts::lvlExitDoneFull;
  return Texts::lvlExitDone + " " + std::to_string(p.lvlStage + 1) + "?";
}

void LvlExitDialog::awake() {
  title = DialogLayout::find<eng::ui::Text>(gameObject(), "panel/title");
  nextText = DialogLayout::find<eng::ui::Text>(gameObject(), "panel/next/label");
}

void LvlExitDialog::start() {
  Instance::GET().activeCommunications.openedNow.insert(ActiveCommunications::LVL_EXIT);
  // Lets onDestroy erase the mark only if start ran and set it.
  addedToOpened_ = true;
  const Player& p = Instance::GET().player;
  if (auto* t = title.get()) t->text = titleFor(p);
  // Only the colour changes; the button still takes clicks, and onNextClick decides whether they
  // count.
  if (auto* n = nextText.get(); n && p.enemiesOnLlvRemains > 0) n->color = NEXT_OFF;
  // The texts may have changed size, so the layout is worked out again after they are set.
  DialogLayout::rebuild(gameObject());
}

void LvlExitDialog::onDestroy() {
  if (addedToOpened_) Instance::GET().activeCommunications.openedNow.erase(ActiveCommunications::LVL_EXIT);
}

void LvlExitDialog::onNextClick(int) {
  // The object can still receive clicks after close asks for its destruction; without this check a
  // double click could advance two stages.
  if (closing_) return;
  DialogHooks::get().clickSound();
  Instance& instance = Instance::GET();
  Player& p = instance.player;
  // The dialog stays open here; builds that are not a full release go on despite remaining
  // enemies.
  if (p.enemiesOnLlvRemains > 0 && BuildConfig::IS_FULL_RELEASE) return;
  if (p.lvlStage < p.lvlStageMax) {
    p.lvlStage += 1;
    instance.scenes.loadLevelsGame();
  } else {
    p.lvlSuccessFinished = true;
    instance.scenes.loadLevelsMenu();
  }
  close();
}

void LvlExitDialog::onBgClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  close();
}

void LvlExitDialog::close() {
  closing_ = true;
  eng::destroy(&gameObject());
}
