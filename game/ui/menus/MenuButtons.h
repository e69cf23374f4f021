// The menu's buttons and small dialogs: scene changes, the about dialog
// ("prefabs/Canvas About") and the exit confirmation ("prefabs/Canvas Confirm Exit").
// Each class sits on its button or dialog; the buttons name "Class.handler" actions.
#pragma once

#include "engine/core/Component.h"
#include "game/ui/menus/SettingsListeners.h"

class OpenMainMenu : public eng::Component {
 public:
  static void MenuPressed();
  static void MenuLevelsPressed();
};

class StartGameScene : public eng::Component {
 public:
  PressDelay delay;

  void update() override { delay.tick(); }
  void PlayPressed();
};

class AboutClickListener : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas About";
  PressDelay delay;

  void update() override { delay.tick(); }
  void onAboutClicked();
};

// On the about dialog's root; keeps ABOUT among the open dialogs while it exists.
class AboutOkListener : public eng::Component {
 public:
  // The privacy-policy page, opened in the browser; a setting of the build.
  static constexpr const char* PRIVACY_POLICY_URL = "https://example.com/privacy-policy";

  void awake() override;
  void onDestroy() override;
  void onOkClick();
  void onBgClick();
  void onPrivacyClick();
  // Closes this dialog and opens the store.
  void onStoreClick();
};

class ExitButtonListener : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Confirm Exit";
  PressDelay delay;

  void update() override { delay.tick(); }
  void onExitClick();
};

// Keeps EXIT among the open dialogs while the confirmation exists.
class ConfirmExitBgListener : public eng::Component {
 public:
  void awake() override;
  void onDestroy() override;
  void onBgClick();
};

class ConfirmExitCancelListener : public eng::Component {
 public:
  static constexpr const char* DIALOG = "Canvas Confirm Exit(Clone)";
  void onCancel();
};

class ExitConfirmListener : public eng::Component {
 public:
  static void onExitClick();
};

namespace eng {
class Scene;
}
namespace eng::ui {
class Button;
class VerticalLayoutGroup;
}  // namespace eng::ui

// On the menu's button column: a top padding in portrait only, set again whenever the
// orientation changes.
class MenuPanelController : public eng::Component {
 public:
  static constexpr float PORTRAIT_TOP_PADDING = 30.0f;

  eng::ui::VerticalLayoutGroup* verticalGroup = nullptr;
  bool inited = false;
  bool lastHeightIsBigger = false;

  void awake() override;
  void update() override;
};

// Escape on a keyboard and a phone's Back: the topmost open dialog goes as its Cancel button
// would take it, or else its background; with none open, a level's leave dialog opens (by
// the level's own leave button) or, elsewhere, the exit confirmation. It sits on the
// heads-up display and on the title menu, so every scene has one.
class BackKeyListener : public eng::Component {
 public:
  static constexpr const char* LEAVE_LEVEL_ACTION = "LvlExitBtnController.onClick";
  PressDelay delay;

  void update() override;
  // The button a press of Back clicks now; nullptr when it should open the exit confirmation.
  static eng::ui::Button* target(const eng::Scene& scene);
};

void registerMenuComponents();
