// The dialogs' fixture with the option store in a temporary folder, so a restart can be
// played by reading the same file again, and a click log that notes whether sounds were on.
#pragma once

#include <string>
#include <vector>

#include "game/ui/dialogs/dialogs_fixture.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickActions.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

struct AudibleClickHooks : RecordingHooks {
  // One entry per click: whether effect sounds were on when it played.
  std::vector<bool> clicks;
  void clickSound() override {
    RecordingHooks::clickSound();
    clicks.push_back(Settings::soundsEnabled);
  }
  int audible() const {
    int n = 0;
    for (bool on : clicks) n += on ? 1 : 0;
    return n;
  }
};

class MenuFixture : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    eng::KeyValueStore::resetGlobal(store_.file("prefs.sqlite"));
    DialogHooks::set(&clicks);
  }
  void TearDown() override {
    DialogsFixture::TearDown();
    Settings::reset();
    eng::KeyValueStore::resetGlobal();
  }

  // The application closes and starts again on the same store.
  void restart() {
    eng::KeyValueStore::resetGlobal(store_.file("prefs.sqlite"));
    Settings::reset();
    Settings::initIfNot();
  }

  // Runs a button's template action as a click would.
  static void click(const eng::GameObject& root, const std::string& path) {
    const eng::GameObject* button = root.findChild(path);
    ASSERT_NE(button, nullptr) << path;
    const std::string& action = button->getComponent<eng::ui::Button>()->action;
    const eng::ui::ClickAction* run = eng::ui::findClickAction(action);
    ASSERT_NE(run, nullptr) << action;
    (*run)(*const_cast<eng::GameObject*>(button));
  }

  static std::string textAt(const eng::GameObject& root, const std::string& path) {
    const eng::GameObject* child = root.findChild(path);
    EXPECT_NE(child, nullptr) << path;
    const auto* text = child ? child->getComponent<eng::ui::Text>() : nullptr;
    return text ? text->text : "";
  }

  AudibleClickHooks clicks;

 private:
  TempDir store_;
};
