/*
 * Gives a debug panel switches for test settings and a button that adds resources and technology.
 * The switches flip static flags in Settings, which outlast the panel; after each flip updateTexts
 * rewrites the labels from the flags. Buttons reach the panel through named click actions,
 * registered at the end along with the components.
 */
#include "game/ui/debug/DebugPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ClickActions.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/ui/debug/DebugPanelInvoker.h"
#include "game/ui/debug/FpsPrinter.h"

namespace {

void none(eng::Component&, const eng::Props&) {}

// Gives nullptr both for a missing child and for a child without a Text; show then skips that
// label, so a layout may leave one out.
eng::ui::Text* findText(const eng::GameObject& root, const char* path) {
  eng::GameObject* child = root.findChild(path);
  return child ? child->getComponent<eng::ui::Text>() : nullptr;
}

void show(const eng::Ref<eng::ui::Text>& label, bool on, const char* onText, const char* offText) {
  if (eng::ui::Text* text = label.get()) text->text = on ? onText : offText;
}

template <void (DebugPanelController::*handler)()>
void addPanelAction(const char* name) {
  // The method is a template argument, so the lambda captures nothing. A button outside a
  // DebugPanelController does nothing.
  eng::ui::addClickAction(name, [](eng::GameObject& button) {
    if (auto* panel = button.getComponentInParent<DebugPanelController>()) (panel->*handler)();
  });
}

}  // namespace

void DebugPanelController::awake() {
  const eng::GameObject& root = gameObject();
  ghostText = findText(root, "Button Ghost/Text button ghost");
  godText = findText(root, "Button God/Text button god");
  noWarText = findText(root, "Button no war/Text button no war");
  fpsText = findText(root, "Button Show Fps/Text button fps");
  hideCircleText = findText(root, "Button hide circle/Text hide circle");
  // The flags may have been changed before this panel opened, so the labels start from their
  // present values.
  updateTexts();
}

void DebugPanelController::updateTexts() {
  show(ghostText, Settings::isGhost, "GHOST: ON", "GHOST: OFF");
  show(godText, Settings::isGod, "GOD: ON", "GOD: OFF");
  // The label tells the present state, not what a click will do: with noWar true it reads NO WAR.
  show(noWarText, Settings::noWar, "NO WAR", "WAR");
  show(fpsText, Settings::showFps, "FPS: ON", "FPS: OFF");
  show(hideCircleText, Settings::hideControlCircle, "HIDE CONTROL CIRCLE", "SHOW CONTROL CIRCLE");
}

void DebugPanelController::switchGhost() {
  Settings::isGhost = !Settings::isGhost;
  updateTexts();
}

void DebugPanelController::switchGod() {
  Settings::isGod = !Settings::isGod;
  updateTexts();
}

void DebugPanelController::switchNoWar() {
  Settings::noWar = !Settings::noWar;
  updateTexts();
}

void DebugPanelController::switchFps() {
  Settings::showFps = !Settings::showFps;
  updateTexts();
}

void DebugPanelController::switchHideCircle() {
  Settings::hideControlCircle = !Settings::hideControlCircle;
  updateTexts();
}

void DebugPanelController::add() {
  Player& player = Instance::GET().player;
  // Loading comes first, so that the amounts are added to the loaded record and not to one still
  // to be filled.
  player.loadIfNeeded();
  player.resources += ADD_RESOURCES;
  player.technology += ADD_TECHNOLOGY;
}

void DebugPanelController::done() {
  // The parent, when there is one, is destroyed and takes the panel with it; a panel at the root
  // destroys its own object.
  eng::Transform* parent = transform().parent();
  eng::destroy(parent ? &parent->gameObject() : &gameObject());
}

void registerDebugComponents() {
  eng::ComponentRegistry::add<FpsPrinter>("FpsPrinter", none);
  eng::ComponentRegistry::add<DebugPanelInvoker>("DebugPanelInvoker", none);
  eng::ComponentRegistry::add<DebugPanelController>("DebugPanelController", none);
  addPanelAction<&DebugPanelController::switchGhost>("DebugPanelController.switchGhost");
  addPanelAction<&DebugPanelController::switchGod>("DebugPanelController.switchGod");
  addPanelAction<&DebugPanelController::switchNoWar>("DebugPanelController.switchNoWar");
  addPanelAction<&DebugPanelController::switchFps>("DebugPanelController.switchFps");
  addPanelAction<&DebugPanelController::switchHideCircle>("DebugPanelController.switchHideCircle");
  addPanelAction<&DebugPanelController::add>("DebugPanelController.add");
  addPanelAction<&DebugPanelController::done>("DebugPanelController.done");
  // Opening is a static call, so this action ignores the button and needs no component above it.
  eng::ui::addClickAction("DebugPanelInvoker.openDebugPanel",
                          [](eng::GameObject&) { DebugPanelInvoker::openDebugPanel(); });
}
