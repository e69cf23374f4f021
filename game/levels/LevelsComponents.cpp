/*
 * Makes the levels mode's components and button actions available by name. Components go into the
 * engine's registry under their class names, and click actions go under names of the form class,
 * dot, method. When a button is clicked, its action looks for the owning component from the button
 * upwards and calls the method on it. The names are plain strings, so renaming a class or method
 * does not update them, and layouts using a name must be changed along with it.
 */
#include "game/levels/LevelsComponents.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ClickActions.h"
#include "game/levels/LvlBorders.h"
#include "game/levels/LvlDoors.h"
#include "game/levels/LvlExitDialog.h"
#include "game/levels/LvlStartSlowdown.h"
#include "game/levels/LvlStatusButtons.h"
#include "game/levels/LvlStatusPrinters.h"
#include "game/levels/LvlsEntranceController.h"
#include "game/levels/LvlsEntranceGuide.h"
#include "game/levels/LvlsGamePlayerResp.h"

namespace {

// These components read no properties from a template; what they need is taken from their own
// constants and at run time.
void none(eng::Component&, const eng::Props&) {}

template <class T>
void add(const char* name) {
  eng::ComponentRegistry::add<T>(name, none);
}

// A button's action on the component it belongs to (on the button or above it).
template <class T, void (T::*handler)()>
void addAction(const char* name) {
  // The method is a template argument, so the lambda captures nothing and the compiler makes a
  // separate one for each method.
  eng::ui::addClickAction(name, [](eng::GameObject& button) {
    // The search happens at click time, so one registered action serves any number of instances;
    // without a matching component the click does nothing.
    if (T* target = button.getComponentInParent<T>()) (target->*handler)();
  });
}

}  // namespace

void registerLevelsComponents() {
  // The concrete classes are registered, not their shared bases, since the borders' constructors
  // supply the prompt and artifact count.
  add<LvlsEntrance>("LvlsEntrance");
  add<LvlExit>("LvlExit");
  add<LvlBorder01>("LvlBorder01");
  add<LvlBorder02>("LvlBorder02");
  add<LvlsEntranceController>("LvlsEntranceController");
  add<LvlsEntranceGuide>("LvlsEntranceGuide");
  add<LvlExitDialog>("LvlExitDialog");
  add<LvlStartSlowdown>("LvlStartSlowdown");
  add<LvlsGamePlayerResp>("LvlsGamePlayerResp");
  add<LvlRemainsPrinter>("LvlRemainsPrinter");
  add<LvlStagePrinter>("LvlStagePrinter");
  add<LvlPrinter>("LvlPrinter");
  add<RemainsController>("RemainsController");
  add<LvlBtnController>("LvlBtnController");
  add<LvlExitBtnController>("LvlExitBtnController");
  // addAction accepts only methods that return void and take no arguments.
  addAction<LvlsEntranceController, &LvlsEntranceController::onLeftClick>("LvlsEntranceController.onLeftClick");
  addAction<LvlsEntranceController, &LvlsEntranceController::onRightClick>("LvlsEntranceController.onRightClick");
  addAction<LvlsEntranceController, &LvlsEntranceController::onMissionClick>("LvlsEntranceController.onMissionClick");
  addAction<LvlsEntranceController, &LvlsEntranceController::onBgClick>("LvlsEntranceController.onBgClick");
  // onNextClick takes a button number and so does not fit addAction; this lambda passes 0, which
  // the method ignores.
  eng::ui::addClickAction("LvlExitDialog.onNextClick", [](eng::GameObject& button) {
    if (auto* dialog = button.getComponentInParent<LvlExitDialog>()) dialog->onNextClick(0);
  });
  addAction<LvlExitDialog, &LvlExitDialog::onBgClick>("LvlExitDialog.onBgClick");
  addAction<RemainsController, &RemainsController::onClick>("RemainsController.onClick");
  addAction<LvlBtnController, &LvlBtnController::onLvlBtnClick>("LvlBtnController.onLvlBtnClick");
  addAction<LvlExitBtnController, &LvlExitBtnController::onClick>("LvlExitBtnController.onClick");
}
