// What the three choosers of the configuration screen share: panels found by name under
// "panel/list" (each an Image and Button with "RawImage", "Text" and "Text2"), dark panels
// for what the player does not own, and closing by the background ("bg"). The panels stand
// in two columns on a landscape screen and in one on a portrait one, where a line of
// description has the whole width.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng
class Player;
struct ConfigItem;

// One panel of a chooser: the item, the panel's name and the click action that picks it.
struct ConfigChooserPanel {
  int id;
  const char* panelName;
  const char* handler;
};

class ConfigChooser : public eng::Component {
 public:
  Player* player = nullptr;
  eng::Color commonPanelColor = eng::Color::white();

  void onBgClick();
  void update() override;
  // The panel's object; nullptr when the layout lacks it.
  eng::GameObject* panelObj(int id) const;

 protected:
  // Finds the panels, fills their texts and icons, and keeps the first one's colour.
  void bindPanels(std::span<const ConfigChooserPanel> panels, const ConfigItem& (*itemOf)(int id));
  // Owned panels get commonPanelColor, the others the dark colour; blocked panels (owned,
  // but not for this place) get grey texts.
  void colourPanels();
  virtual bool isPurchased(int id) const = 0;
  virtual bool isBlocked(int) const { return false; }
  // The icon of the panel for `id`: weapons and modules by their number.
  virtual std::shared_ptr<const eng::Image> picture(int id) const;
  void close();
  bool closing() const { return closing_; }
  // Puts the panels in columns for the screen's orientation.
  void arrange();

 private:
  struct Bound {
    int id;
    eng::Ref<eng::GameObject> obj;
  };
  std::vector<Bound> bound_;
  bool closing_ = false;
  bool arranged_ = false;
  bool arrangedForPortrait_ = false;
  float rowHeight_ = 0.0f;
};
