// The dialogs fixture with a data folder and a key-value store of its own, a new
// player's profile, and ways to reach the configuration screen's dialogs.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/dialogs/dialogs_fixture.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/trade/BuyDialogController.h"
#include "game/ui/config/ConfigDialogClicksListener.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/config/ConfigSlotsClicksListener.h"
#include "game/ui/config/ConfigTankTypeClicksListener.h"
#include "game/ui/config/ConfigTopClicksListener.h"
#include "game/ui/hud/Tip04.h"
#include "support/TempDir.h"

// Gives a test its own data folder and preferences, puts the shared player record back to a new
// player's state, and offers short ways to open dialogs and read their widgets. SetUp runs the
// base first and then redirects storage; TearDown undoes this and restores the 1280 x 720 screen,
// since these settings are global and would reach the next test.
class ConfigFixture : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    eng::Files::setDataDir(dir.path().string());
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
    // Tip04 keeps its answer in memory, so a flag read from an earlier test's store would
    // otherwise be believed here.
    Tip04::resetCache();
    // What a new player's record holds.
    Player& p = player();
    p.config = PlayerVehicleConfig{};
    p.config.topWeapon = 1;
    p.purchasedWeapon = {1};
    p.purchasedTanks = {1};
  }
  void TearDown() override {
    DialogsFixture::TearDown();
    Tip04::resetCache();
    eng::KeyValueStore::resetGlobal();
    // The directory member outlives TearDown, so the store and the data folder are turned away
    // from it before it is destroyed.
    eng::Files::setDataDir("");
    eng::Screen::setSize(1280, 720);
  }

  static Player& player() { return Instance::GET().player; }

  ConfigDialogClicksListener* openScreen() {
    ConfigDialogClicksListener* screen = ConfigDialogClicksListener::show();
    EXPECT_NE(screen, nullptr);
    frame();
    return screen;
  }

  template <class T>
  std::vector<T*> open() {
    return scene().findComponents<T>();
  }
  template <class T>
  T* only() {
    // None or several both count as a failure and give null, so callers assert the pointer before
    // using it.
    std::vector<T*> all = open<T>();
    EXPECT_EQ(all.size(), 1u);
    return all.size() == 1 ? all[0] : nullptr;
  }

  static std::string textAt(const eng::GameObject& root, const char* path) {
    const eng::GameObject* o = root.findChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<eng::ui::Text>()->text : std::string();
  }
  static bool activeAt(const eng::GameObject& root, const char* path) {
    // A path that leads nowhere reads as inactive and reports nothing, unlike textAt.
    const eng::GameObject* o = root.findChild(path);
    return o && o->activeInHierarchy();
  }
  static eng::Color panelColour(const ConfigChooser& chooser, int id) {
    const eng::GameObject* o = chooser.panelObj(id);
    EXPECT_NE(o, nullptr) << id;
    return o ? o->getComponent<eng::ui::Image>()->color : eng::Color{};
  }

  std::vector<std::string> events() {
    std::vector<std::string> out;
    // A log not yet written reads as no events; otherwise each line is one JSON object and its
    // name is kept, in file order.
    std::istringstream in(eng::Files::readFile(dir.file("analytics.jsonl")).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["name"]);
    return out;
  }

  TempDir dir;
};
