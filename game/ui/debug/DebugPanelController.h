// The debug panel ("prefabs/Canvas Debug Panel"): flips the development switches of
// Settings, each button showing its switch's state, and hands out resources. Sits on the
// panel object under the panel's canvas; done() removes the whole canvas.
//
// Expected children: the buttons "Button Ghost", "Button God", "Button no war",
// "Button Show Fps" and "Button hide circle", with the labels "Text button ghost",
// "Text button god", "Text button no war", "Text button fps" and "Text hide circle".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Text;
}

class DebugPanelController : public eng::Component {
 public:
  static constexpr int ADD_RESOURCES = 100;
  static constexpr int ADD_TECHNOLOGY = 100;

  eng::Ref<eng::ui::Text> ghostText;
  eng::Ref<eng::ui::Text> godText;
  eng::Ref<eng::ui::Text> noWarText;
  eng::Ref<eng::ui::Text> fpsText;
  eng::Ref<eng::ui::Text> hideCircleText;

  void awake() override;

  void switchGhost();
  void switchGod();
  void switchNoWar();
  void switchFps();
  void switchHideCircle();
  void add();
  void done();

 private:
  void updateTexts();
};

// The click actions the panel's buttons name ("DebugPanelController.switchGhost", ...)
// and the invoker's "DebugPanelInvoker.openDebugPanel".
// Registers the debug panel, its button and the frame-rate label with their actions.
void registerDebugComponents();
