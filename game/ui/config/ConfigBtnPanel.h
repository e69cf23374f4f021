// One fit panel of the configuration screen: an icon ("RawImage"), and in "Panel 2" a
// title line ("Text") and a description line ("Text2") that hides for an empty place.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
class GameObject;
}  // namespace eng
namespace eng::ui {
class RawImage;
class Text;
class VerticalLayoutGroup;
}  // namespace eng::ui

class ConfigBtnPanel {
 public:
  explicit ConfigBtnPanel(std::string panelName) : panelName(std::move(panelName)) {}

  std::string panelName;
  eng::Ref<eng::GameObject> panelObj;
  eng::Ref<eng::ui::RawImage> image;
  eng::Ref<eng::GameObject> innerPanel;
  eng::Ref<eng::ui::VerticalLayoutGroup> innerPanelLayout;
  eng::Ref<eng::ui::Text> text1;
  eng::Ref<eng::ui::Text> text2;
  eng::Ref<eng::GameObject> text2gameObj;

  // Finds the panel's parts under the content panel.
  void bind(const eng::GameObject& contentPanelObj);
  // A fitted item: the title, the description shown, no bottom padding.
  void show(const std::string& title, const std::string& desc, std::shared_ptr<const eng::Image> icon);
  // An empty place: the title only, bottom padding 2, a dark box for the icon.
  void showEmpty(const std::string& title);
};
