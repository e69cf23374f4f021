// The buy confirmation ("prefabs/Canvas Buy"): a title, an optional subtitle, the price
// in one currency and a Buy button that runs the buy action when the player can pay.
// The dialog never takes the price itself; the action does, and its answer says whether
// the dialog closes. BuyDialogController2 ("prefabs/Canvas Buy 2") is the hull variant,
// whose price line reads "Buy: 500".
//
// Layout paths: "bg" (closes), "panel/title", "panel/subtitle", "panel/price/icon",
// "panel/price/text", "panel/buttons/buy" with its "label", "panel/buttons/cancel".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng::ui {
class Image;
class RawImage;
class Text;
}  // namespace eng::ui

class BuyDialogController : public eng::Component {
 public:
  static constexpr int NOTHING_NEEDED = 0;
  static constexpr int SHOULD_CLOSE = 1;
  using OnBuyClick = std::function<int()>;

  static constexpr const char* PREFAB = "prefabs/Canvas Buy";
  static constexpr eng::Color BUY_ON{0.24f, 0.62f, 0.3f, 1.0f};
  static constexpr eng::Color BUY_GREY{0.4f, 0.4f, 0.4f, 1.0f};

  eng::Ref<eng::ui::Text> textView;
  eng::Ref<eng::ui::Text> subTextView;
  eng::Ref<eng::ui::Text> textViewPrice;
  eng::Ref<eng::ui::RawImage> priceIcon;
  eng::Ref<eng::ui::Image> buyBtnObj;
  eng::Ref<eng::ui::Text> buyBtnText;
  OnBuyClick onBuyClick;
  std::string textToShow;
  std::string subTextToShow;
  std::optional<std::string> buyTextOverride;
  int priceRes = 0;
  int priceTech = 0;

  // Each opens the dialog in the active scene, laid out at once; nullptr when there is
  // no scene or the layout does not load.
  static BuyDialogController* showDialog(const std::string& text, int priceRes, int priceTech, OnBuyClick onBuyClick);
  static BuyDialogController* showDialog(const std::string& text, const std::string& subText, int priceRes,
                                         int priceTech, OnBuyClick onBuyClick);
  static BuyDialogController* showDialog(const std::string& text, const std::string& subText,
                                         const std::string& buyTextOverride, int priceRes, int priceTech,
                                         OnBuyClick onBuyClick);

  bool canAfford() const;
  void onBuyBtnClick();
  void onCancelClick();
  void onBgClick();

  void awake() override;

 protected:
  // Fills the views from the fields and lays the panel out.
  void refresh();
  virtual std::string priceLine(int price) const;
  void close();

  bool closing_ = false;
};

class BuyDialogController2 : public BuyDialogController {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Buy 2";

  static BuyDialogController2* showDialog(const std::string& text, const std::string& subText, int priceRes,
                                          int priceTech, OnBuyClick onBuyClick);

 protected:
  std::string priceLine(int price) const override;
};
