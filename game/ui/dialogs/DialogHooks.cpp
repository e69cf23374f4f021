/*
 * Routes the dialogs' outside calls through one replaceable object. Each default method forwards
 * to the screen, sound or quest controller concerned, and callers reach the current object through
 * get().
 */
#include "game/ui/dialogs/DialogHooks.h"

#include "game/core/Instance.h"
#include "game/levels/LvlExitDialog.h"
#include "game/levels/LvlsEntranceController.h"
#include "game/presentation/Sounds.h"
#include "game/ui/trade/BuildDialogController.h"
#include "game/ui/config/ConfigDialogClicksListener.h"
#include "game/ui/trade/MarketDialogController.h"

namespace {

DialogHooks defaultHooks;
// Starts at the default and is never set to null, so get() can dereference it without a check.
DialogHooks* current = &defaultHooks;

}  // namespace

void DialogHooks::clickSound() { ClickSound::createIfNeeded(); }
void DialogHooks::openConfiguration() { ConfigDialogClicksListener::show(); }
void DialogHooks::openBuildDialog(float x, float y) { BuildDialogController::show(x, y); }
void DialogHooks::openLvlsEntrance() { LvlsEntranceController::show(); }
void DialogHooks::openLvlExit() { LvlExitDialog::show(); }
void DialogHooks::openMarket() { MarketDialogController::show(); }
void DialogHooks::onCheckoutCompleted() { Instance::GET().questController.onCheckoutCompleted(); }
void DialogHooks::onSosCombatCompleted() { Instance::GET().questController.onSosCombatCompleted(); }
void DialogHooks::onSosFixCompleted() { Instance::GET().questController.onSosFixCompleted(); }

DialogHooks& DialogHooks::get() { return *current; }

// Only the pointer is kept: the caller owns the hooks and must put the default back before
// destroying them.
void DialogHooks::set(DialogHooks* hooks) { current = hooks != nullptr ? hooks : &defaultHooks; }
