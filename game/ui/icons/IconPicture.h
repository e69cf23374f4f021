// Puts one of the game's icons on the picture of its object (an Image or a RawImage) when
// it wakes, so a layout names its icon: "resources", "technology", "artifacts", "bosses",
// "hp" or "shield". The picture turns white, so the icon keeps its own colours.
//
// Template settings: "icon".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class Image;
}

class IconPicture : public eng::Component {
 public:
  std::string icon;

  void awake() override;
  // The named icon; nullptr for another name.
  static std::shared_ptr<const eng::Image> named(std::string_view name);
  // Shows `picture` on the object's Image or RawImage in white.
  static void show(eng::GameObject& object, std::shared_ptr<const eng::Image> picture);
};

void registerIconComponents();
