/*
 * Fills two engine registries for the trade dialogs: components that can be created by name, and
 * click actions that a button can name. An action is bound to a method rather than to an object.
 * At each click the handler starts from the clicked button, looks for the component the action was
 * registered for, and calls the method on it. The function keeps no state of its own and runs no
 * dialog code.
 */
#include "game/ui/trade/TradeComponents.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ClickActions.h"
#include "game/ui/trade/BuildDialogController.h"
#include "game/ui/trade/BuyDialogController.h"
#include "game/ui/trade/MarketDialogController.h"
#include "game/ui/trade/StoreDialogController.h"

namespace {

// Setup callback for components that take nothing from their props, so whatever props are given
// are ignored.
void none(eng::Component&, const eng::Props&) {}

// A button's action on the dialog it belongs to.
template <class T, auto handler>
void addAction(const char* name) {
  // The lambda captures nothing: T and handler are template arguments, so each pair gets its own
  // function and there is no object to keep alive between clicks.
  eng::ui::addClickAction(name, [](eng::GameObject& button) {
    // The target is looked up afresh at each click, so one action serves any number of open
    // dialogs. A button with no T found does nothing.
    if (T* target = button.getComponentInParent<T>()) (target->*handler)();
  });
}

}  // namespace

void registerTradeComponents() {
  eng::ComponentRegistry::add<BuyDialogController>("BuyDialogController", none);
  eng::ComponentRegistry::add<BuyDialogController2>("BuyDialogController2", none);
  eng::ComponentRegistry::add<MarketDialogController>("MarketDialogController", none);
  eng::ComponentRegistry::add<BuildDialogController>("BuildDialogController", none);
  eng::ComponentRegistry::add<StoreDialogController>("StoreDialogController", none);
  eng::ComponentRegistry::add<StoreBtnController>("StoreBtnController", none);

  using Buy = BuyDialogController;
  // Nothing ties the string to the method pointer beside it, so renaming a method compiles even
  // when the string stays behind.
  addAction<Buy, &Buy::onBuyBtnClick>("BuyDialogController.onBuyBtnClick");
  addAction<Buy, &Buy::onCancelClick>("BuyDialogController.onCancelClick");
  addAction<Buy, &Buy::onBgClick>("BuyDialogController.onBgClick");

  using M = MarketDialogController;
  addAction<M, &M::onResToTech>("MarketDialogController.onResToTech");
  addAction<M, &M::onTechToRes>("MarketDialogController.onTechToRes");
  addAction<M, &M::onOther>("MarketDialogController.onOther");
  addAction<M, &M::onClickBg>("MarketDialogController.onClickBg");

  using B = BuildDialogController;
  addAction<B, &B::onClickLab>("BuildDialogController.onClickLab");
  addAction<B, &B::onClickWorkshop>("BuildDialogController.onClickWorkshop");
  addAction<B, &B::onClickRC>("BuildDialogController.onClickRC");
  addAction<B, &B::onClickEC>("BuildDialogController.onClickEC");
  addAction<B, &B::onClickBg>("BuildDialogController.onClickBg");

  using S = StoreDialogController;
  addAction<S, &S::onResClick>("StoreDialogController.onResClick");
  addAction<S, &S::onTechClick>("StoreDialogController.onTechClick");
  addAction<S, &S::onBgClick>("StoreDialogController.onBgClick");
  // The target here is the button's own controller type, not the store dialog.
  addAction<StoreBtnController, &StoreBtnController::onStoreBtnClick>("StoreBtnController.onStoreBtnClick");
}
