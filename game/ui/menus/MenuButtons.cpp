/*
 * Connects menu and dialog buttons to their code. registerMenuComponents() files the handlers as
 * click actions under "Class.method" names. Handlers that open a dialog go through openDialog(),
 * which respects the press delay; closing ones destroy the dialog from its root. The about and
 * exit dialogs enter themselves in the shared openedNow set while they live, and BackKeyListener
 * reads that set before it offers to quit. It turns the back key into a click on a real button, so
 * key and pointer take the same path.
 */
#include "game/ui/menus/MenuButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/System.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClickActions.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/menus/MenuTankPreviewController.h"
#include "game/ui/trade/StoreDialogController.h"

namespace {

// Stands in for the settings reader of components that take nothing from their template.
void none(eng::Component&, const eng::Props&) {}

// The handler is a template argument, so the lambda captures nothing and the listener is looked up
// at the click. If no T is found, the click does nothing.
template <class T, void (T::*handler)()>
void addAction(const char* name) {
  eng::ui::addClickAction(name, [](eng::GameObject& button) {
    if (T* listener = button.getComponentInParent<T>()) (listener->*handler)();
  });
}

// A static handler needs no listener among the button's parents.
void addStaticAction(const char* name, void (*handler)()) {
  eng::ui::addClickAction(name, [handler](eng::GameObject&) { handler(); });
}

eng::GameObject* rootOf(const eng::Component& part) {
  // Climbs until a transform has no parent, so closing from a nested button removes the whole
  // dialog.
  eng::GameObject* root = &part.gameObject();
  while (eng::Transform* parent = root->transform().parent()) root = &parent->gameObject();
  return root;
}

// The opening buttons' common path: log, click, create; the copy or nullptr.
eng::GameObject* openDialog(const PressDelay& delay, const char* handler, const char* prefab) {
  // Checked first, so a press that comes too soon makes no sound, log entry or second dialog.
  if (!delay.canPress()) return nullptr;
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return nullptr;
  eng::Log::info(std::string(handler) + ": " + prefab);
  DialogHooks::get().clickSound();
  return eng::instantiate(prefab, *scene);
}

void closeWithClick(const eng::Component& part) {
  DialogHooks::get().clickSound();
  eng::destroy(rootOf(part));
}

// The log entry and the click sound come even when no object has that name; only the removal
// depends on finding one.
void closeByName(const char* handler, const char* name) {
  eng::GameObject* dialog = eng::findObject(name);
  eng::Log::info(std::string(handler) + ": " + (dialog ? dialog->name : std::string("none")));
  DialogHooks::get().clickSound();
  if (dialog) eng::destroy(dialog);
}

ActiveCommunications& communications() { return Instance::GET().activeCommunications; }

}  // namespace

void OpenMainMenu::MenuPressed() {
  DialogHooks::get().clickSound();
  Instance::GET().scenes.loadMenu();
}

void OpenMainMenu::MenuLevelsPressed() {
  DialogHooks::get().clickSound();
  Instance::GET().scenes.loadLevelsMenu();
}

void StartGameScene::PlayPressed() {
  if (!delay.canPress()) return;
  DialogHooks::get().clickSound();
  Instance::GET().scenes.loadGame();
}

void AboutClickListener::onAboutClicked() {
  if (eng::GameObject* dialog = openDialog(delay, "onAboutClicked", PREFAB)) DialogLayout::rebuild(*dialog);
}

// Tied to the object's lifetime instead of the buttons, so the mark is cleared whichever handler
// destroys the dialog.
void AboutOkListener::awake() { communications().openedNow.insert(ActiveCommunications::ABOUT); }
void AboutOkListener::onDestroy() { communications().openedNow.erase(ActiveCommunications::ABOUT); }
void AboutOkListener::onOkClick() { closeWithClick(*this); }
void AboutOkListener::onBgClick() { closeWithClick(*this); }

void AboutOkListener::onPrivacyClick() {
  DialogHooks::get().clickSound();
  if (!eng::System::openUrl(PRIVACY_POLICY_URL)) eng::Log::warning("onPrivacyClick: the browser did not open");
}

void AboutOkListener::onStoreClick() {
  // This already plays the click, so the handler adds no sound of its own.
  closeWithClick(*this);
  StoreDialogController::showDialog();
}

void ExitButtonListener::onExitClick() { openDialog(delay, "onExitClick", PREFAB); }

void ConfirmExitBgListener::awake() { communications().openedNow.insert(ActiveCommunications::EXIT); }
void ConfirmExitBgListener::onDestroy() { communications().openedNow.erase(ActiveCommunications::EXIT); }
void ConfirmExitBgListener::onBgClick() { eng::destroy(rootOf(*this)); }

void ConfirmExitCancelListener::onCancel() { closeByName("onCancel", DIALOG); }

void ExitConfirmListener::onExitClick() { eng::System::requestQuit(); }

// Finds the button the back key stands for. A dialog is recognised as an active root with a Canvas
// and an active "bg" child that has a Button. The highest sortOrder wins, and a tie goes to the
// higher enableSerial: with orders 10 and 10 and serials 4 and 7, the second is chosen.
eng::ui::Button* BackKeyListener::target(const eng::Scene& scene) {
  const eng::ui::Canvas* top = nullptr;
  for (eng::GameObject* root : scene.roots()) {
    const auto* canvas = root->getComponent<eng::ui::Canvas>();
    const eng::GameObject* bg = root->findChild("bg");
    if (!canvas || !root->activeInHierarchy() || !bg || !bg->activeInHierarchy() ||
        !bg->getComponent<eng::ui::Button>())
      continue;
    if (!top || canvas->sortOrder > top->sortOrder ||
        (canvas->sortOrder == top->sortOrder && canvas->enableSerial() > top->enableSerial()))
      top = canvas;
  }
  if (top) {
    const eng::GameObject& dialog = top->gameObject();
    // Cancel buttons come before the background, so a dialog that has a usable one is left through
    // its cancel handler.
    for (const char* path : {"panel/buttons/cancel", "panel/cancel", "bg"}) {
      const eng::GameObject* o = dialog.findChild(path);
      auto* button = o && o->activeInHierarchy() ? o->getComponent<eng::ui::Button>() : nullptr;
      if (button && button->interactable) return button;
    }
    // Stops here so that the key does not reach the leave-level button while a dialog is on top.
    return nullptr;
  }
  for (eng::ui::Button* button : scene.findComponents<eng::ui::Button>())
    if (button->action == LEAVE_LEVEL_ACTION && button->gameObject().activeInHierarchy()) return button;
  return nullptr;
}

void BackKeyListener::update() {
  // Runs before the early returns, so the delay advances on frames without a key press too.
  delay.tick();
  if (!eng::Input::getKeyDown(eng::Key::Escape) && !eng::Input::getKeyDown(eng::Key::Back)) return;
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return;
  if (eng::ui::Button* button = target(*scene)) {
    button->click();
    return;
  }
  // Nothing open: the exit confirmation, unless a dialog without a way back is up.
  if (Instance::GET().activeCommunications.openedNow.empty())
    openDialog(delay, "onBackKey", ExitButtonListener::PREFAB);
}

void MenuPanelController::awake() {
  verticalGroup = gameObject().getComponent<eng::ui::VerticalLayoutGroup>();
  // Sets the padding right away instead of waiting for the first frame's update.
  update();
}

void MenuPanelController::update() {
  const bool portrait = eng::Screen::width() < eng::Screen::height();
  // inited forces the first pass, whatever lastHeightIsBigger starts as; after that, work is done
  // only when the orientation flips. A square screen counts as landscape.
  if (inited && portrait == lastHeightIsBigger) return;
  inited = true;
  lastHeightIsBigger = portrait;
  if (verticalGroup) verticalGroup->padding.top = portrait ? PORTRAIT_TOP_PADDING : 0.0f;
}

// Layouts refer to components and actions by these strings, so renaming a class here means keeping
// its string or changing the layouts as well.
void registerMenuComponents() {
  eng::ComponentRegistry::add<MenuPanelController>("MenuPanelController", none);
  eng::ComponentRegistry::add<BackKeyListener>("BackKeyListener", none);
  eng::ComponentRegistry::add<MenuTankPreviewController>("MenuTankPreviewController", none);
  eng::ComponentRegistry::add<OpenMainMenu>("OpenMainMenu", none);
  addStaticAction("OpenMainMenu.MenuPressed", &OpenMainMenu::MenuPressed);
  addStaticAction("OpenMainMenu.MenuLevelsPressed", &OpenMainMenu::MenuLevelsPressed);
  eng::ComponentRegistry::add<StartGameScene>("StartGameScene", none);
  addAction<StartGameScene, &StartGameScene::PlayPressed>("StartGameScene.PlayPressed");
  eng::ComponentRegistry::add<AboutClickListener>("AboutClickListener", none);
  addAction<AboutClickListener, &AboutClickListener::onAboutClicked>("AboutClickListener.onAboutClicked");
  eng::ComponentRegistry::add<AboutOkListener>("AboutOkListener", none);
  addAction<AboutOkListener, &AboutOkListener::onOkClick>("AboutOkListener.onOkClick");
  addAction<AboutOkListener, &AboutOkListener::onBgClick>("AboutOkListener.onBgClick");
  addAction<AboutOkListener, &AboutOkListener::onPrivacyClick>("AboutOkListener.onPrivacyClick");
  addAction<AboutOkListener, &AboutOkListener::onStoreClick>("AboutOkListener.onStoreClick");
  eng::ComponentRegistry::add<ExitButtonListener>("ExitButtonListener", none);
  addAction<ExitButtonListener, &ExitButtonListener::onExitClick>("ExitButtonListener.onExitClick");
  eng::ComponentRegistry::add<ConfirmExitBgListener>("ConfirmExitBgListener", none);
  addAction<ConfirmExitBgListener, &ConfirmExitBgListener::onBgClick>("ConfirmExitBgListener.onBgClick");
  eng::ComponentRegistry::add<ConfirmExitCancelListener>("ConfirmExitCancelListener", none);
  addAction<ConfirmExitCancelListener, &ConfirmExitCancelListener::onCancel>("ConfirmExitCancelListener.onCancel");
  eng::ComponentRegistry::add<ExitConfirmListener>("ExitConfirmListener", none);
  addStaticAction("ExitConfirmListener.onExitClick", &ExitConfirmListener::onExitClick);
}
