// A fresh game instance, a 1280 x 720 screen, the interface and game components, and
// hooks that record what the dialogs reach outside their folder.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/System.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/movement/PlayerMovementUi.h"
#include "game/ui/dialogs/CentralDialogController.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/texts/TextsManager.h"
#include "support/EngineFixture.h"

struct RecordingHooks : DialogHooks {
  std::vector<std::string> calls;

  void clickSound() override { calls.push_back("click"); }
  void openConfiguration() override { calls.push_back("configuration"); }
  void openBuildDialog(float x, float y) override {
    calls.push_back("build " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
  }
  void openLvlsEntrance() override { calls.push_back("entrance"); }
  void openLvlExit() override { calls.push_back("exit"); }
  void openMarket() override { calls.push_back("market"); }
  void onCheckoutCompleted() override { calls.push_back("checkout done"); }
  void onSosCombatCompleted() override { calls.push_back("sos combat done"); }
  void onSosFixCompleted() override { calls.push_back("sos fix done"); }

  // The calls other than the click sound.
  std::vector<std::string> opened() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c != "click") out.push_back(c);
    return out;
  }
};

class DialogsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ui::registerUiComponents();
    eng::registerRenderComponents();
    registerGameComponents();
    eng::Screen::setSize(1280, 720);
    BuildConfig::reset();
    Settings::reset();
    TextsManager::reset();
    Instance::resetForTests();
    PlayerMovementUi::reset();
    CentralDialogController::reset();
    DialogHooks::set(&hooks);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    DialogHooks::set(nullptr);
    BuildConfig::reset();
    Instance::resetForTests();
  }

  ActiveCommunications& comms() { return Instance::GET().activeCommunications; }

  // The centre of a child's box on the screen.
  static eng::Vec2 centreOf(const eng::GameObject& root, const char* path) {
    const eng::GameObject* child = root.findChild(path);
    EXPECT_NE(child, nullptr) << path;
    return child ? child->getComponent<eng::ui::RectTransform>()->screenRect().center() : eng::Vec2{};
  }

  // A tap as the backend delivers it: down, a frame, up, a frame (the click runs then).
  void tap(eng::Vec2 at, int finger = 0) {
    eng::Input::pointerDown(finger, at);
    frame();
    eng::Input::pointerUp(finger, at);
    frame();
  }

  RecordingHooks hooks;
};
