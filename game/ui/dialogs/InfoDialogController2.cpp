/*
 * Runs a message dialog built from a prefab and turns clicks on it into the caller's actions.
 * showDialog opens it, stores the options and returns it for chained setters; the setters work on
 * the parts that awake looks up and skip those not found. start enters the communication id among
 * the open ones and onDestroy takes it out again. The click handlers share takeClick, and they end
 * the dialog through close, which marks it as closing before asking the engine to destroy it.
 */
#include "game/ui/dialogs/InfoDialogController2.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/texts/LocalText.h"

// Needs awake to have run before open returns: the cancel button and the text view are found
// there, and while they are empty, hiding the button and writing the text are skipped without
// notice. The id has to be stored before start, which reads it.
InfoDialogController2* InfoDialogController2::showDialog(const std::string& text, int communicationId,
                                                         OkListener okListener, bool cancelBtnEnabled,
                                                         bool canCloseByBgClick) {
  auto* dialog = DialogLayout::open<InfoDialogController2>(PREFAB);
  if (!dialog) return nullptr;
  dialog->okListener = std::move(okListener);
  dialog->communicationId = communicationId;
  dialog->canCloseByBgClick = canCloseByBgClick;
  if (dialog->cancelBtn && !cancelBtnEnabled) dialog->cancelBtn->gameObject().setActive(false);
  dialog->setText(text);
  return dialog;
}

void InfoDialogController2::awake() {
  const eng::GameObject& root = gameObject();
  canvas = root.getComponent<eng::ui::Canvas>();
  verticalLayout = DialogLayout::find<eng::ui::VerticalLayoutGroup>(root, "panel");
  bgPanel = DialogLayout::find<eng::ui::Image>(root, "panel");
  textView = DialogLayout::find<eng::ui::Text>(root, "panel/text");
  okText = DialogLayout::find<eng::ui::Text>(root, "panel/buttons/ok/label");
  cancelText = DialogLayout::find<eng::ui::Text>(root, "panel/buttons/cancel/label");
  cancelBtn = DialogLayout::find<eng::ui::Button>(root, "panel/buttons/cancel");
}

void InfoDialogController2::start() {
  if (communicationId > 0) {
    Instance::GET().activeCommunications.openedNow.insert(communicationId);
    // Remembered so that onDestroy removes an id only if this dialog entered it; communicationId
    // must stay the same in between.
    addedToOpened_ = true;
  }
}

void InfoDialogController2::update() {
  if (updateListener) updateListener();
}

void InfoDialogController2::onDestroy() {
  if (addedToOpened_) Instance::GET().activeCommunications.openedNow.erase(communicationId);
  if (destroyListener) destroyListener();
}

InfoDialogController2* InfoDialogController2::transparent() {
  if (textView) textView->shadow = true;
  if (bgPanel) bgPanel->setEnabled(false);
  return this;
}

// OK then only runs okListener, and the dialog stays until something calls close.
InfoDialogController2* InfoDialogController2::dontCloseOnOk() {
  closeByOkCLick = false;
  return this;
}

InfoDialogController2* InfoDialogController2::setCancelListener(CancelListener listener) {
  cancelListener = std::move(listener);
  return this;
}

InfoDialogController2* InfoDialogController2::setDestroyListener(CancelListener listener) {
  destroyListener = std::move(listener);
  return this;
}

InfoDialogController2* InfoDialogController2::setOkText(const std::string& text) {
  setLabel(okText, text);
  return this;
}

InfoDialogController2* InfoDialogController2::setCancelText(const std::string& text) {
  setLabel(cancelText, text);
  return this;
}

InfoDialogController2* InfoDialogController2::setCanvasOrder(int num) {
  if (canvas) canvas->sortOrder = num;
  return this;
}

InfoDialogController2* InfoDialogController2::setUpdateListener(UpdateListener listener) {
  updateListener = std::move(listener);
  return this;
}

void InfoDialogController2::setText(const std::string& text) {
  if (textView) textView->text = text;
  rebuildLayout();
}

void InfoDialogController2::close() {
  if (closing_) return;
  closing_ = true;
  eng::destroy(&gameObject());
}

// Stores the frame only when it accepts a click: in frame 50 the first call stores 50 and returns
// true, a second call finds 50 and returns false, and frame 51 accepts again.
bool InfoDialogController2::takeClick() {
  if (closing_ || clickFrame_ == eng::Time::frameCount()) return false;
  clickFrame_ = eng::Time::frameCount();
  return true;
}

void InfoDialogController2::onOkClick() {
  if (!takeClick()) return;
  DialogHooks::get().clickSound();
  // The listener runs before the dialog closes and may call close itself, because a second close
  // does nothing. The dialog must still exist when it returns, since closeByOkCLick is read next.
  if (okListener) okListener();
  if (closeByOkCLick) close();
}

void InfoDialogController2::onCancelClick() {
  if (!takeClick()) return;
  DialogHooks::get().clickSound();
  if (cancelListener)
    cancelListener();
  else
    close();
}

void InfoDialogController2::onBgClick() {
  // The permission is tested first, so a background click that may not close the dialog does not
  // use up the frame's click.
  if (!canCloseByBgClick || !takeClick()) return;
  DialogHooks::get().clickSound();
  close();
}

// The label's own translation would overwrite the caller's text when it starts.
void InfoDialogController2::setLabel(const eng::Ref<eng::ui::Text>& label, const std::string& text) {
  if (!label) return;
  if (auto* local = label->gameObject().getComponent<LocalText>()) local->stopAndDisable();
  label->text = text;
}

void InfoDialogController2::rebuildLayout() {
  if (verticalLayout) verticalLayout->rebuild();
}
