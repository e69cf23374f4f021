// A fresh game instance in a temporary data folder, a 1280 x 720 screen, the interface
// and game components, and a scene loader that records which scene was asked for.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/System.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/levels/LvlStartSlowdown.h"
#include "game/ui/texts/TextsManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class LevelsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ui::registerUiComponents();
    eng::registerRenderComponents();
    registerGameComponents();
    eng::Screen::setSize(1280, 720);
    eng::Files::setDataDir(dir.path().string());
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
    BuildConfig::reset();
    Settings::reset();
    TextsManager::reset();
    Instance::resetForTests();
    LvlStartSlowdown::disabled = false;
    eng::SceneManager::setLoader([this](eng::Scene&, const std::string& name) {
      loadedScenes.push_back(name);
      return true;
    });
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::SceneManager::setLoader({});
    BuildConfig::reset();
    Instance::resetForTests();
    eng::KeyValueStore::resetGlobal();
  }

  Player& player() { return Instance::GET().player; }
  ActiveCommunications& comms() { return Instance::GET().activeCommunications; }

  // The centre of a child's box on the screen.
  static eng::Vec2 centreOf(const eng::GameObject& root, const char* path) {
    const eng::GameObject* child = root.findChild(path);
    EXPECT_NE(child, nullptr) << path;
    return child ? child->getComponent<eng::ui::RectTransform>()->screenRect().center() : eng::Vec2{};
  }
  // A tap as the backend delivers it: down, a frame, up, a frame (the click runs then).
  void tap(eng::Vec2 at) {
    eng::Input::pointerDown(0, at);
    frame();
    eng::Input::pointerUp(0, at);
    frame();
  }

  TempDir dir;
  std::vector<std::string> loadedScenes;
};
