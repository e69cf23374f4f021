/*
 * Connects two sources of bad news to one dialog. The notifier shows the message, while the scene
 * listener turns a failed load into a damage report. Install it before scenes load, since failures
 * before that don't reach the listener.
 */
#include "game/ui/dialogs/DamagedFilesDialog.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/core/DamagedContent.h"
#include "game/core/ScenesTracker.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

void installDamagedFilesDialog() {
  DamagedContent::setNotifier([] {
    InfoDialogController2::showDialog(
        Texts::damagedFiles, ActiveCommunications::COMMON_INFO, [] {}, false, true);
  });
  eng::SceneManager::setLoadFailedListener([](const std::string& name) {
    // A name the game does not ship (a development run's --scene) is no damage.
    static constexpr const char* kShipped[] = {ScenesTracker::MENU, ScenesTracker::GAME, ScenesTracker::MAP,
                                               ScenesTracker::LEVELS_MENU, ScenesTracker::LEVELS_GAME};
    // The searched value is a std::string, so names are compared by their characters, not by
    // pointer.
    if (std::find(std::begin(kShipped), std::end(kShipped), name) == std::end(kShipped)) return;
    DamagedContent::report("scene \"" + name + "\" not built", {"scenes/" + name + ".json"});
  });
}
