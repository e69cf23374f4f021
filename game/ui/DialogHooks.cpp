#include "game/ui/DialogHooks.h"

namespace {

DialogHooks defaultHooks;
DialogHooks* current = &defaultHooks;

}  // namespace

void DialogHooks::clickSound() {}
void DialogHooks::openConfiguration() {}
void DialogHooks::openBuildDialog(float, float) {}
void DialogHooks::openLvlsEntrance() {}
void DialogHooks::openLvlExit() {}
void DialogHooks::openMarket() {}
void DialogHooks::onCheckoutCompleted() {}
void DialogHooks::onSosCombatCompleted() {}
void DialogHooks::onSosFixCompleted() {}

DialogHooks& DialogHooks::get() { return *current; }

void DialogHooks::set(DialogHooks* hooks) { current = hooks != nullptr ? hooks : &defaultHooks; }
