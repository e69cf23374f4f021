// The player's tank in the menu, shown in portrait only: the hull and turret pictures of
// the current fit, the level and the numbers of artifacts and defeated bosses. Filled
// once per menu scene.
//
// Layout paths under its object: "panel" (the preview panel), "panel/bottom" and
// "panel/top" (images), "panel/text", "panel/artifacts", "panel/bosses" (texts).
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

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
  // Hull pictures for tank types 1 to 4 and turret pictures for top weapons 1 to 8,
  // as the tints of the plain picture boxes.
  std::array<eng::Color, 4> bottoms{
      {{0.42f, 0.5f, 0.36f, 1}, {0.55f, 0.5f, 0.3f, 1}, {0.35f, 0.45f, 0.6f, 1}, {0.6f, 0.35f, 0.3f, 1}}};
  std::array<eng::Color, 8> tops{{{0.7f, 0.75f, 0.7f, 1},
                                  {0.8f, 0.7f, 0.4f, 1},
                                  {0.5f, 0.7f, 0.9f, 1},
                                  {0.9f, 0.5f, 0.4f, 1},
                                  {0.6f, 0.9f, 0.5f, 1},
                                  {0.8f, 0.5f, 0.9f, 1},
                                  {0.9f, 0.9f, 0.5f, 1},
                                  {0.5f, 0.9f, 0.9f, 1}}};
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
