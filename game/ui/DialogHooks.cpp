/*
 * Sends the screens' requests to one current DialogHooks object, so the dialogs behind them can be
 * swapped. The default object opens the configuration, level entrance and level exit dialogs; its
 * other hooks do nothing.
 */
#include "game/ui/DialogHooks.h"

#include "game/levels/LvlExitDialog.h"
#include "game/levels/LvlsEntranceController.h"
#include "game/presentation/Sounds.h"
#include "game/ui/ConfigDialogClicksListener.h"

namespace {

DialogHooks defaultHooks;
DialogHooks* current = &defaultHooks;

}  // namespace

void DialogHooks::clickSound() { ClickSound::createIfNeeded(); }
void DialogHooks::openConfiguration() { ConfigDialogClicksListener::show(); }
void DialogHooks::openBuildDialog(float, float) {}
void DialogHooks::openLvlsEntrance() { LvlsEntranceController::show(); }
void DialogHooks::openLvlExit() { LvlExitDialog::show(); }
void DialogHooks::openMarket() {}
void DialogHooks::onCheckoutCompleted() {}
void DialogHooks::onSosCombatCompleted() {}
void DialogHooks::onSosFixCompleted() {}

DialogHooks& DialogHooks::get() { return *current; }

// Null restores the default. Ownership stays with the caller, so the object must live until it is
// replaced here.
void DialogHooks::set(DialogHooks* hooks) { current = hooks != nullptr ? hooks : &defaultHooks; }
