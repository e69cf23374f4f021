// The player's tank in the menu, shown in portrait only: the hull and turret pictures of
// the current fit, the level and the numbers of artifacts and defeated bosses (each after
// its icon). Filled once per menu scene.
//
// Layout paths under its object: "panel" (the preview panel), "panel/bottom" and
// "panel/top" (images), "panel/text", "panel/artifacts", "panel/bosses" (texts).
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class MenuTankPreviewController : public eng::Component {
 public:
  eng::Ref<eng::GameObject> tankPreviewpanel;
  eng::Ref<eng::ui::Image> bottom;
  eng::Ref<eng::ui::Image> top;
  eng::Ref<eng::ui::Text> text;
  eng::Ref<eng::ui::Text> artifactsText;
  eng::Ref<eng::ui::Text> bossesText;
  // Hull pictures bottom01 ... bottom04 for tank types 1 to 4 and turret pictures
  // top01 ... top08 for top weapons 1 to 8.
  std::array<std::shared_ptr<const eng::Image>, 4> bottoms;
  std::array<std::shared_ptr<const eng::Image>, 8> tops;
  bool heightStateInited = false;
  bool lastHeightIsBigger = false;
  bool infoApplied = false;

  // The picture index for a fit: type 2..4 (else 1), weapon 2..8 (else 1), from 0.
  static int bottomIndex(int tankType);
  static int topIndex(int topWeapon);

  void awake() override;
  void update() override;

 private:
  void applyOrientation();
  void applyInfo();
};
