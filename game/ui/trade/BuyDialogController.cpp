/*
 * Opens the buy dialog, fills its views and runs the caller's action when the price can be paid.
 * The order matters: awake looks up the views, fill stores the caller's values, and refresh then
 * writes those values into the views. The balance is tested once to colour the button and again on
 * the click. The action does the paying, and its return value decides whether the dialog closes.
 */
#include "game/ui/trade/BuyDialogController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/icons/IconPicture.h"
#include "game/ui/texts/LocalText.h"
#include "game/ui/texts/Texts.h"

namespace {

// T is the concrete dialog class, so the caller gets back the type it opened. A null from a failed
// open passes straight through, and the action is then dropped unused.
template <class T>
T* fill(T* dialog, const std::string& text, const std::string& subText, int priceRes, int priceTech,
        BuyDialogController::OnBuyClick onBuyClick) {
  if (!dialog) return nullptr;
  dialog->textToShow = text;
  dialog->subTextToShow = subText;
  dialog->priceRes = priceRes;
  dialog->priceTech = priceTech;
  dialog->onBuyClick = std::move(onBuyClick);
  return dialog;
}

}  // namespace

BuyDialogController* BuyDialogController::showDialog(const std::string& text, int priceRes, int priceTech,
                                                     OnBuyClick onBuyClick) {
  // The empty subtitle makes refresh hide the subtitle view.
  return showDialog(text, "", priceRes, priceTech, std::move(onBuyClick));
}

BuyDialogController* BuyDialogController::showDialog(const std::string& text, const std::string& subText, int priceRes,
                                                     int priceTech, OnBuyClick onBuyClick) {
  auto* dialog =
      fill(DialogLayout::open<BuyDialogController>(PREFAB), text, subText, priceRes, priceTech, std::move(onBuyClick));
  if (dialog) dialog->refresh();
  return dialog;
}

BuyDialogController* BuyDialogController::showDialog(const std::string& text, const std::string& subText,
                                                     const std::string& buyTextOverride, int priceRes, int priceTech,
                                                     OnBuyClick onBuyClick) {
  auto* dialog =
      fill(DialogLayout::open<BuyDialogController>(PREFAB), text, subText, priceRes, priceTech, std::move(onBuyClick));
  if (!dialog) return nullptr;
  // Has to be set before refresh, which reads it for the button label.
  dialog->buyTextOverride = buyTextOverride;
  dialog->refresh();
  return dialog;
}

// PREFAB here is this class's own constant, which hides the base one. The inherited refresh still
// picks up the different price line, because priceLine is virtual.
BuyDialogController2* BuyDialogController2::showDialog(const std::string& text, const std::string& subText,
                                                       int priceRes, int priceTech, OnBuyClick onBuyClick) {
  auto* dialog =
      fill(DialogLayout::open<BuyDialogController2>(PREFAB), text, subText, priceRes, priceTech, std::move(onBuyClick));
  if (dialog) dialog->refresh();
  return dialog;
}

void BuyDialogController::awake() {
  const eng::GameObject& root = gameObject();
  textView = DialogLayout::find<eng::ui::Text>(root, "panel/title");
  subTextView = DialogLayout::find<eng::ui::Text>(root, "panel/subtitle");
  textViewPrice = DialogLayout::find<eng::ui::Text>(root, "panel/price/text");
  priceIcon = DialogLayout::find<eng::ui::RawImage>(root, "panel/price/icon");
  buyBtnObj = DialogLayout::find<eng::ui::Image>(root, "panel/buttons/buy");
  buyBtnText = DialogLayout::find<eng::ui::Text>(root, "panel/buttons/buy/label");
}

// A view that the layout lacks is skipped, and the rest is still filled.
void BuyDialogController::refresh() {
  if (auto* t = textView.get()) t->text = textToShow;
  if (auto* s = subTextView.get()) {
    s->text = subTextToShow;
    s->gameObject().setActive(!subTextToShow.empty());
  }
  // Without an override the label keeps the text it has. The test is for a set value, not for a
  // non-empty one, so an override of "" would blank the label. LocalText is stopped first so that
  // the two do not compete for the label.
  if (auto* label = buyBtnText.get(); label && buyTextOverride) {
    if (auto* local = label->gameObject().getComponent<LocalText>()) local->stopAndDisable();
    label->text = *buyTextOverride;
  }
  // Only one currency is shown, and resources win: prices 0 and 60 show 60 technology, but 30 and
  // 60 would show just 30 resources while canAfford asks for both. Callers should therefore leave
  // one price at 0.
  if (auto* icon = priceIcon.get())
    IconPicture::show(icon->gameObject(), IconPicture::named(priceRes > 0 ? "resources" : "technology"));
  if (auto* price = textViewPrice.get()) price->text = priceLine(priceRes > 0 ? priceRes : priceTech);
  // The colour is a snapshot and does not block clicks; onBuyBtnClick asks canAfford afresh.
  if (auto* buy = buyBtnObj.get()) buy->color = canAfford() ? BUY_ON : BUY_GREY;
  DialogLayout::rebuild(gameObject());
}

std::string BuyDialogController::priceLine(int price) const { return Texts::price + ": " + std::to_string(price); }

std::string BuyDialogController2::priceLine(int price) const { return Texts::commonBuy + ": " + std::to_string(price); }

// Both prices must be covered. The currency not in use has price 0, which a balance of 0 already
// meets.
bool BuyDialogController::canAfford() const {
  const Player& player = Instance::GET().player;
  return player.resources >= priceRes && player.technology >= priceTech;
}

void BuyDialogController::onBuyBtnClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  if (!canAfford()) return;
  // An answer other than SHOULD_CLOSE leaves the dialog open for another try. With an empty action
  // the click has no effect beyond its sound.
  if (onBuyClick && onBuyClick() == SHOULD_CLOSE) close();
}

void BuyDialogController::onCancelClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  close();
}

void BuyDialogController::onBgClick() { onCancelClick(); }

void BuyDialogController::close() {
  // Set before the destroy, so that further clicks on the buttons or the background do nothing.
  closing_ = true;
  eng::destroy(&gameObject());
}
