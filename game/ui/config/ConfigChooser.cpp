#include "game/ui/config/ConfigChooser.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"

void ConfigChooser::bindPanels(std::span<const ConfigChooserPanel> panels, const ConfigItem& (*itemOf)(int id)) {
  player = &Instance::GET().player;
  eng::GameObject* list = gameObject().findChild("panel/list");
  bool first = true;
  for (const ConfigChooserPanel& p : panels) {
    eng::GameObject* obj = list ? list->findChild(p.panelName) : nullptr;
    bound_.push_back({p.id, obj});
    if (!obj) continue;
    if (auto* bg = obj->getComponent<eng::ui::Image>(); bg && first) commonPanelColor = bg->color;
    first = false;
    const ConfigItem& item = itemOf(p.id);
    if (auto* icon = DialogLayout::find<eng::ui::RawImage>(*obj, "RawImage")) icon->color = item.icon;
    if (auto* t = DialogLayout::find<eng::ui::Text>(*obj, "Text")) t->text = *item.name;
    if (auto* t = DialogLayout::find<eng::ui::Text>(*obj, "Text2")) t->text = *item.desc;
  }
}

eng::GameObject* ConfigChooser::panelObj(int id) const {
  for (const Bound& b : bound_)
    if (b.id == id) return b.obj.get();
  return nullptr;
}

void ConfigChooser::colourPanels() {
  for (const Bound& b : bound_) {
    eng::GameObject* obj = b.obj.get();
    if (!obj) continue;
    const bool owned = isPurchased(b.id);
    if (auto* bg = obj->getComponent<eng::ui::Image>()) bg->color = owned ? commonPanelColor : ConfigItems::NOT_OWNED;
    if (!owned || !isBlocked(b.id)) continue;
    std::vector<eng::ui::Text*> texts;
    obj->getComponentsInChildren(texts);
    for (eng::ui::Text* t : texts) t->color = ConfigItems::BLOCKED_TEXT;
  }
}

void ConfigChooser::onBgClick() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  close();
}

void ConfigChooser::close() {
  closing_ = true;
  eng::destroy(&gameObject());
}
