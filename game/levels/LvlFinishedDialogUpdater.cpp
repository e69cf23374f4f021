/*
 * Counts a reward up inside an open dialog. show() copies the level and gains into a shared
 * updater, opens the dialog with the text at time zero, then lets the dialog's update listener own
 * the updater and advance it until filled.
 */
#include "game/levels/LvlFinishedDialogUpdater.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

LvlFinishedDialogUpdater::LvlFinishedDialogUpdater(int lvl, int resources, int technology)
    : lvl(lvl), resources(resources), technology(technology), fillTime(calcFillTime(resources, technology)) {}

float LvlFinishedDialogUpdater::calcFillTime(int resources, int technology) {
  // The larger gain decides: 9 and 9 take 1.1 s, 12 and 5 take 1.5 s, 15 and 0 take 2 s.
  if (resources < 10 && technology < 10) return FILL_TIME_TINY;
  if (resources <= 14 && technology <= 14) return FILL_TIME_SMALL;
  return FILL_TIME;
}

std::string LvlFinishedDialogUpdater::text() const {
  const float fraction = std::clamp(elapsed / fillTime, 0.0f, 1.0f);
  // The cast drops fractions: gains of 12 and 5 halfway through show 6 and 2.
  const int r = static_cast<int>(static_cast<float>(resources) * fraction);
  const int t = static_cast<int>(static_cast<float>(technology) * fraction);
  return Texts::level + " " + std::to_string(lvl) + " " + Texts::finished + "!\n\n" + Texts::resources + ": + " +
         std::to_string(r) + "\n" + Texts::technologies + ": + " + std::to_string(t);
}

InfoDialogController2* LvlFinishedDialogUpdater::show() {
  const Player& p = Instance::GET().player;
  auto updater = std::make_shared<LvlFinishedDialogUpdater>(p.requestedLvl, p.onLvlResources, p.onLvlTechnology);
  InfoDialogController2* dialog = InfoDialogController2::showDialog(
      updater->text(), ActiveCommunications::LVL_FINISHED, [] {}, false, true);
  if (!dialog) return nullptr;
  eng::Ref<InfoDialogController2> ref = dialog;
  return dialog->setUpdateListener([updater, ref] {
    // Tested before time is added, so the frame that crosses fillTime still writes the full gains.
    if (updater->filled()) return;
    updater->elapsed += eng::Time::unscaledDeltaTime();
    if (auto* d = ref.get()) d->setText(updater->text());
  });
}
