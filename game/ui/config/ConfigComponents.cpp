/*
 * Connects the configuration screen's layouts to code by name: component types go into the
 * registry, and each button action is stored as a small function. At a click that function climbs
 * from the button to the dialog above it and calls the dialog's method, so nothing here holds a
 * pointer to an open screen. The panel actions of the choosers are generated from their PANELS
 * tables, so a new row there brings its own action.
 */
#include "game/ui/config/ConfigComponents.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ClickActions.h"
#include "game/ui/config/ConfigDialogClicksListener.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/config/ConfigSlotsClicksListener.h"
#include "game/ui/config/ConfigTankTypeClicksListener.h"
#include "game/ui/config/ConfigTopClicksListener.h"

namespace {

void none(eng::Component&, const eng::Props&) {}

// A button's action on the dialog it belongs to.
template <class T, auto handler>
void addAction(const char* name) {
  // The handler is a template argument, so the lambda captures nothing. A button with no T above
  // it does nothing when clicked.
  eng::ui::addClickAction(name, [](eng::GameObject& button) {
    if (T* target = button.getComponentInParent<T>()) (target->*handler)();
  });
}

// Each panel of a weapon chooser fits or offers its weapon with the weapon's texts.
template <class Chooser>
void addWeaponPanels() {
  for (const ConfigChooserPanel& p : Chooser::PANELS) {
    const int id = p.id;
    // The number is captured by value and the texts are looked up at the click; a number with no
    // item is ignored.
    eng::ui::addClickAction(p.handler, [id](eng::GameObject& button) {
      Chooser* chooser = button.getComponentInParent<Chooser>();
      const ConfigItem* item = ConfigItems::weapon(id);
      if (chooser && item) chooser->applyOrBuy(id, *item->name, *item->desc);
    });
  }
}

}  // namespace

void registerConfigComponents() {
  eng::ComponentRegistry::add<ConfigDialogClicksListener>("ConfigDialogClicksListener", none);
  eng::ComponentRegistry::add<ConfigTopClicksListener>("ConfigTopClicksListener", none);
  eng::ComponentRegistry::add<ConfigSlotsClicksListener>("ConfigSlotsClicksListener", none);
  eng::ComponentRegistry::add<ConfigTankTypeClicksListener>("ConfigTankTypeClicksListener", none);

  using Main = ConfigDialogClicksListener;
  addAction<Main, &Main::onBgClick>("ConfigDialogClicksListener.onBgClick");
  addAction<Main, &Main::onTowerSlotClick>("ConfigDialogClicksListener.onTowerSlotClick");
  addAction<Main, &Main::onSlot1Click>("ConfigDialogClicksListener.onSlot1Click");
  addAction<Main, &Main::onSlot2Click>("ConfigDialogClicksListener.onSlot2Click");
  addAction<Main, &Main::onHpClick>("ConfigDialogClicksListener.onHpClick");
  addAction<Main, &Main::onShieldClick>("ConfigDialogClicksListener.onShieldClick");
  addAction<Main, &Main::onTankTypeClick>("ConfigDialogClicksListener.onTankTypeClick");

  // One action serves the three choosers, as the search by base class finds whichever of them
  // holds the button. ConfigChooser has a pure virtual method, so it is not registered as a
  // component itself.
  addAction<ConfigChooser, &ConfigChooser::onBgClick>("ConfigChooser.onBgClick");
  addAction<ConfigTopClicksListener, &ConfigTopClicksListener::stubClick>("ConfigTopClicksListener.stubClick");
  addWeaponPanels<ConfigTopClicksListener>();
  addWeaponPanels<ConfigSlotsClicksListener>();
  // Hulls have their own loop because this applyOrBuy takes the type alone and finds the texts
  // itself.
  for (const ConfigChooserPanel& p : ConfigTankTypeClicksListener::PANELS) {
    const int type = p.id;
    eng::ui::addClickAction(p.handler, [type](eng::GameObject& button) {
      if (auto* chooser = button.getComponentInParent<ConfigTankTypeClicksListener>()) chooser->applyOrBuy(type);
    });
  }
}
