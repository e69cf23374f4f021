/*
 * Fills one panel of the configuration screen with either a fitted item or an empty place. bind()
 * must run first to look up the parts; show() and showEmpty() then skip parts that were not found.
 * Each sets everything the other changes, so they can alternate in any order.
 */
#include "game/ui/config/ConfigBtnPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/dialogs/DialogLayout.h"

void ConfigBtnPanel::bind(const eng::GameObject& contentPanelObj) {
  eng::GameObject* panel = contentPanelObj.findChild(panelName);
  panelObj = panel;
  if (!panel) return;
  image = DialogLayout::find<eng::ui::RawImage>(*panel, "RawImage");
  eng::GameObject* inner = panel->findChild("Panel 2");
  innerPanel = inner;
  if (!inner) return;
  innerPanelLayout = inner->getComponent<eng::ui::VerticalLayoutGroup>();
  text1 = DialogLayout::find<eng::ui::Text>(*inner, "Text");
  text2 = DialogLayout::find<eng::ui::Text>(*inner, "Text2");
  // Kept apart from the text component because showEmpty() hides the whole object, not just its
  // words.
  text2gameObj = inner->findChild("Text2");
}

void ConfigBtnPanel::show(const std::string& title, const std::string& desc, std::shared_ptr<const eng::Image> icon) {
  if (auto* t = text1.get()) t->text = title;
  if (auto* t = text2.get()) t->text = desc;
  if (auto* o = text2gameObj.get()) o->setActive(true);
  if (auto* i = image.get()) {
    // Removes the dark tint that showEmpty() leaves on the icon.
    i->color = eng::Color::white();
    i->setTexture(std::move(icon));
  }
  if (auto* l = innerPanelLayout.get()) {
    l->padding.bottom = 0.0f;
    l->rebuild();
  }
}

void ConfigBtnPanel::showEmpty(const std::string& title) {
  if (auto* t = text1.get()) t->text = title;
  if (auto* o = text2gameObj.get()) o->setActive(false);
  if (auto* i = image.get()) {
    i->color = ConfigItems::EMPTY_ICON;
    // Drops the previous item's picture, so only the tint is left.
    i->setTexture(std::shared_ptr<const eng::Image>());
  }
  if (auto* l = innerPanelLayout.get()) {
    l->padding.bottom = 2.0f;
    // The layout is rebuilt last, after the description is hidden and the padding changed, so it
    // accounts for both.
    l->rebuild();
  }
}
