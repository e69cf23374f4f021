// A fresh game instance on a 1280 x 720 screen with the interface and game components,
// a key-value store and data folder in a temporary folder, and helpers to reach the
// heads-up display and the message dialogs it opens.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/System.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/movement/PlayerMovementUi.h"
#include "game/ui/hud/CanvasTracker.h"
#include "game/ui/dialogs/CentralDialogController.h"
#include "game/ui/hud/GameLeftInfoController.h"
#include "game/ui/hud/HudComponents.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/TextsManager.h"
#include "game/ui/hud/Tip04.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class HudFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ui::registerUiComponents();
    eng::registerRenderComponents();
    eng::registerAudioComponents();
    registerGameComponents();
    eng::Screen::setSize(1280, 720);
    eng::Files::setDataDir(dir.path().string());
    eng::KeyValueStore::resetGlobal(storePath());
    BuildConfig::reset();
    Settings::reset();
    TextsManager::reset();
    Instance::resetForTests();
    PlayerMovementUi::reset();
    installHudScreenAreas();
    CentralDialogController::reset();
    GameLeftInfoController::reset();
    CanvasTracker::reset();
    Tip04::resetCache();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
    PlayerMovementUi::reset();
    GameLeftInfoController::reset();
    CanvasTracker::reset();
    Tip04::resetCache();
    Settings::reset();
    eng::KeyValueStore::resetGlobal();
    eng::Files::setDataDir("");
    eng::Screen::setSize(1280, 720);
  }

  std::string storePath() const { return dir.file("prefs.sqlite"); }
  // The process ends and starts again: unsaved values are gone, saved ones read back.
  void restart() {
    eng::SceneManager::unloadActive();
    eng::KeyValueStore::resetGlobal(storePath());
    Tip04::resetCache();
    Instance::resetForTests();
    eng::SceneManager::loadEmpty("test");
  }

  Player& player() { return Instance::GET().player; }

  eng::GameObject& hud() {
    eng::GameObject* root = eng::instantiate("prefabs/Canvas HUD", scene());
    EXPECT_NE(root, nullptr);
    return *root;
  }
  static std::string label(const eng::GameObject& root, const char* path) {
    const eng::GameObject* child = root.findChild(path);
    EXPECT_NE(child, nullptr) << path;
    return child ? child->getComponent<eng::ui::Text>()->text : std::string();
  }

  std::vector<InfoDialogController2*> dialogs() { return scene().findComponents<InfoDialogController2>(); }
  // The one open dialog's text; "" when none or more than one is open.
  std::string dialogText() {
    auto open = dialogs();
    return open.size() == 1 && open[0]->textView ? open[0]->textView->text : std::string();
  }

  TempDir dir;
};
