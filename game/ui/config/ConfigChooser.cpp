/*
 * Drives a pop-up list of items to choose from: it fills the panels, lays them out for the
 * screen's orientation, colours them by ownership and closes on a background tap. bindPanels()
 * comes first, since it records the panels and the normal background colour that colourPanels()
 * uses later. update() then watches the orientation and calls arrange() again when it changes.
 */
#include "game/ui/config/ConfigChooser.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/ui/config/ConfigDialogClicksListener.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/icons/Icons.h"

// Appends to bound_ without clearing it, so it is meant to run once per chooser. A panel missing
// from the layout is still recorded, with a null object, and the later methods pass over it.
void ConfigChooser::bindPanels(std::span<const ConfigChooserPanel> panels, const ConfigItem& (*itemOf)(int id)) {
  player = &Instance::GET().player;
  eng::GameObject* list = gameObject().findChild("panel/list");
  bool first = true;
  for (const ConfigChooserPanel& p : panels) {
    eng::GameObject* obj = list ? list->findChild(p.panelName) : nullptr;
    bound_.push_back({p.id, obj});
    if (!obj) continue;
    // Sampled from the first panel found, before colourPanels() can repaint it.
    if (auto* bg = obj->getComponent<eng::ui::Image>(); bg && first) commonPanelColor = bg->color;
    first = false;
    const ConfigItem& item = itemOf(p.id);
    if (auto* icon = DialogLayout::find<eng::ui::RawImage>(*obj, "RawImage")) {
      icon->color = eng::Color::white();
      icon->setTexture(picture(p.id));
    }
    if (auto* t = DialogLayout::find<eng::ui::Text>(*obj, "Text")) t->text = *item.name;
    if (auto* t = DialogLayout::find<eng::ui::Text>(*obj, "Text2")) t->text = *item.desc;
  }
  arrange();
}

namespace {

constexpr float kLandscapeWidth = 900.0f;
constexpr float kPortraitWidth = 700.0f;

}  // namespace

std::shared_ptr<const eng::Image> ConfigChooser::picture(int id) const { return Icons::weapon(id); }

void ConfigChooser::update() {
  // arranged_ stays false until a layout has succeeded, so a chooser without its list or cells is
  // not retried every frame.
  if (arranged_ && arrangedForPortrait_ != ConfigDialogClicksListener::isPortrait()) arrange();
}

void ConfigChooser::arrange() {
  eng::GameObject* panel = gameObject().findChild("panel");
  eng::GameObject* list = panel ? panel->findChild("list") : nullptr;
  auto* panelRect = panel ? panel->getComponent<eng::ui::RectTransform>() : nullptr;
  auto* listRect = list ? list->getComponent<eng::ui::RectTransform>() : nullptr;
  if (!panelRect || !listRect) return;
  std::vector<eng::ui::RectTransform*> cells;
  for (eng::Transform* child : list->transform().children())
    if (auto* r = child->gameObject().getComponent<eng::ui::RectTransform>()) cells.push_back(r);
  if (cells.empty()) return;
  const int count = static_cast<int>(cells.size());
  // The list's negative size delta is the height the panel keeps around it. With a delta of -60, a
  // panel 460 high and 5 cells, the rows share 400 over 3 rows, about 133 each. This is measured
  // only on the first pass, because the end of this method overwrites the panel's height; in one
  // column the same cells then need 60 + 5 * 133.3, about 727.
  const float chrome = -listRect->sizeDelta.y;
  // The layout's own height sets the row height, for two columns.
  if (!arranged_) rowHeight_ = (panelRect->sizeDelta.y - chrome) / static_cast<float>((count + 1) / 2);
  arranged_ = true;
  arrangedForPortrait_ = ConfigDialogClicksListener::isPortrait();
  const int columns = arrangedForPortrait_ ? 1 : 2;
  // Rounds up, so an odd last cell gets its own row: 5 cells in 2 columns take 3 rows.
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    const auto col = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
    const auto cols = static_cast<float>(columns), all = static_cast<float>(rows);
    // Anchors count from the bottom, so the row is subtracted from 1 to put the first row on top.
    // Of 5 cells in 2 columns, cell 3 is column 1, row 1 and spans x 0.5 to 1 and y 1/3 to 2/3.
    cells[i]->anchorMin = {col / cols, 1.0f - (row + 1.0f) / all};
    cells[i]->anchorMax = {(col + 1.0f) / cols, 1.0f - row / all};
  }
  panelRect->sizeDelta = {arrangedForPortrait_ ? kPortraitWidth : kLandscapeWidth,
                          chrome + rowHeight_ * static_cast<float>(rows)};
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
    // The blocked colour is for owned items alone; an item not owned shows only its background
    // colour.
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
  // Set before the destroy call, so a further background tap neither clicks nor closes again.
  closing_ = true;
  eng::destroy(&gameObject());
}
