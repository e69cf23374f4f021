/*
 * Makes the dialog classes known by name, so that templates can create them and buttons can call
 * them. Dialog actions find their target from the clicked button at click time, whereas the
 * central prompt's action is a static call. Registration has to come before the layouts that use
 * these names are instantiated.
 */
#include "game/ui/dialogs/DialogComponents.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ClickActions.h"
#include "game/ui/dialogs/Bubble.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/dialogs/CentralDialogClickListener.h"
#include "game/ui/dialogs/CentralDialogController.h"
#include "game/ui/dialogs/DamagedFilesDialog.h"
#include "game/ui/dialogs/InfoDialogController.h"
#include "game/ui/dialogs/InfoDialogController2.h"

namespace {

// Ignores the template's properties: these components look up their parts in awake() and take
// their content from code.
void none(eng::Component&, const eng::Props&) {}

// A button's action on the dialog it belongs to.
template <class Dialog, void (Dialog::*handler)()>
void addDialogAction(const char* name) {
  // The handler is a template parameter rather than a capture, so each pairing of dialog and
  // method gets its own stateless lambda.
  eng::ui::addClickAction(name, [](eng::GameObject& button) {
    // Searching upward from the button picks the copy of the dialog it belongs to, even when
    // several are open; without such a parent the click does nothing.
    if (Dialog* dialog = button.getComponentInParent<Dialog>()) (dialog->*handler)();
  });
}

}  // namespace

void registerDialogComponents() {
  installDamagedFilesDialog();
  eng::ComponentRegistry::add<InfoDialogController>("InfoDialogController", none);
  eng::ComponentRegistry::add<InfoDialogController2>("InfoDialogController2", none);
  eng::ComponentRegistry::add<CentralDialogController>("CentralDialogController", none);
  eng::ComponentRegistry::add<Bubble>("Bubble", none);
  eng::ComponentRegistry::add<Bubble2>("Bubble2", none);
  addDialogAction<InfoDialogController, &InfoDialogController::onOkClick>("InfoDialogController.onOkClick");
  addDialogAction<InfoDialogController, &InfoDialogController::onBgClick>("InfoDialogController.onBgClick");
  addDialogAction<InfoDialogController2, &InfoDialogController2::onOkClick>("InfoDialogController2.onOkClick");
  addDialogAction<InfoDialogController2, &InfoDialogController2::onCancelClick>("InfoDialogController2.onCancelClick");
  addDialogAction<InfoDialogController2, &InfoDialogController2::onBgClick>("InfoDialogController2.onBgClick");
  eng::ui::addClickAction("CentralDialogClickListener.onCentralDialogClicked",
                          [](eng::GameObject&) { CentralDialogClickListener::onCentralDialogClicked(); });
}
