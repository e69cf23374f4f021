/*
 * Opens a one-text message dialog and tracks it as open. showDialog() fills the fields after
 * instantiation, start() uses them, and closing leads through destruction to onDestroy(), which
 * withdraws the kind.
 */
#include "game/ui/dialogs/InfoDialogController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"

InfoDialogController* InfoDialogController::showDialog(const std::string& text, int communicationId) {
  auto* dialog = DialogLayout::open<InfoDialogController>(PREFAB);
  if (!dialog) return nullptr;
  dialog->text = text;
  dialog->communicationId = communicationId;
  return dialog;
}

void InfoDialogController::awake() { textView = DialogLayout::find<eng::ui::Text>(gameObject(), "panel/text"); }

void InfoDialogController::start() {
  // Not done in awake(), where communicationId may still be 0.
  Instance::GET().activeCommunications.openedNow.insert(communicationId);
  addedToOpened_ = true;
  if (textView) textView->text = text;
  DialogLayout::rebuild(gameObject());
}

void InfoDialogController::onOkClick() {
  // A second click while the dialog is closing plays no further sound.
  if (closing_) return;
  DialogHooks::get().clickSound();
  close();
}

void InfoDialogController::onBgClick() { onOkClick(); }

void InfoDialogController::close() {
  if (closing_) return;
  closing_ = true;
  eng::destroy(&gameObject());
}

void InfoDialogController::onDestroy() {
  // A dialog destroyed before start() added nothing, so it must not erase another dialog's entry.
  if (addedToOpened_) Instance::GET().activeCommunications.openedNow.erase(communicationId);
}
