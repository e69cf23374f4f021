// The market's, build dialog's and store's layouts on a landscape and a portrait screen:
// the panel fits the screen, every button runs a registered action and sits inside the
// panel, every keyed label knows its key and every label is large enough to read. The
// frames are kept in /tmp/gt_trade_*.png for a look.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/ui/config/config_fixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClickActions.h"
#include "game/ui/trade/BuildDialogController.h"
#include "game/ui/texts/LocalText.h"
#include "game/ui/trade/MarketDialogController.h"
#include "game/ui/trade/StoreDialogController.h"

namespace {

// Opens each dialog in a table at both screen sizes, saves a picture and then measures the live
// objects, so one set of checks serves all three. The table gives the way to open a dialog and the
// object paths of its buttons, and the loop destroys each dialog before the next is opened.
struct Layout {
  // Used in the failure trace and in the screenshot's file name.
  const char* name;
  // Returns the common component base, so that controllers of different types fit in one table.
  std::function<eng::Component*()> open;
  // Paths are looked up from the dialog's root object. The background is left out because it is
  // not held to the panel's bounds.
  std::vector<const char*> buttons;
};

class MarketLayoutsTest : public ConfigFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MarketLayoutsTest, PanelsFitAndButtonsWork) {
  const auto [width, height] = GetParam();
  // The backend is made at the tested size before the dialogs open, and it is the one that renders
  // and saves the frame.
  auto backend = eng::HeadlessBackend::create({.headless = true, .width = width, .height = height});
  ASSERT_TRUE(backend);
  scene().createObject("camera")->addComponent<eng::Camera>();
  const Layout layouts[] = {
      {"market", [] { return MarketDialogController::show(); }, {"panel/bt1", "panel/bt2", "panel/bt3"}},
      {"build", [] { return BuildDialogController::show(0.0f, 0.0f); },
       {"panel/lab", "panel/workshop", "panel/rc", "panel/ec"}},
      {"store", [] { return StoreDialogController::showDialog(); }, {"panel/res", "panel/tech"}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    eng::Component* dialog = layout.open();
    ASSERT_NE(dialog, nullptr);
    frames(2);
    backend->render();
    EXPECT_TRUE(backend->saveScreenshot("/tmp/gt_trade_" + std::string(layout.name) + "_" + std::to_string(width) +
                                        "x" + std::to_string(height) + ".png"));
    const eng::GameObject& root = dialog->gameObject();
    // Font sizes are in canvas units, so they are scaled before the comparison: a font of 20 at
    // scale 0.8 comes to 16 and just passes.
    const float scale = root.getComponent<eng::ui::Canvas>()->scaleFactor();
    std::vector<eng::ui::Text*> labels;
    root.getComponentsInChildren<eng::ui::Text>(labels, true);
    for (const eng::ui::Text* t : labels) EXPECT_GE(t->fontSize * scale, 16.0f) << t->gameObject().name;
    const eng::Rect panel = root.findChild("panel")->getComponent<eng::ui::RectTransform>()->screenRect();
    EXPECT_GE(panel.x, 0.0f);
    EXPECT_GE(panel.y, 0.0f);
    EXPECT_LE(panel.xMax(), static_cast<float>(width));
    EXPECT_LE(panel.yMax(), static_cast<float>(height));
    std::vector<const char*> withActions = layout.buttons;
    // The background must run a registered action as well, so it joins this list but not the
    // bounds check below.
    withActions.push_back("bg");
    for (const char* path : withActions) {
      SCOPED_TRACE(path);
      const eng::GameObject* button = root.findChild(path);
      ASSERT_NE(button, nullptr);
      const auto* b = button->getComponent<eng::ui::Button>();
      ASSERT_NE(b, nullptr);
      // A button holds only the name of its action, so a misspelt name shows up here as a failed
      // lookup.
      EXPECT_NE(eng::ui::findClickAction(b->action), nullptr) << b->action;
    }
    for (const char* path : layout.buttons) {
      SCOPED_TRACE(path);
      const eng::Vec2 c = centreOf(root, path);
      // The button's centre is the point tested against the panel.
      EXPECT_TRUE(panel.contains(c));
    }
    std::vector<LocalText*> keyed;
    root.getComponentsInChildren<LocalText>(keyed, true);
    for (const LocalText* local : keyed) EXPECT_FALSE(local->stopped) << local->gameObject().name;
    // The frame after this lets the destruction take effect, so the next dialog opens without this
    // one.
    eng::destroy(&dialog->gameObject());
    frame();
  }
}

// The same two sides swapped. Each size walks all three dialogs, which makes six pictures in all.
INSTANTIATE_TEST_SUITE_P(Screens, MarketLayoutsTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(720, 1280)));

}  // namespace
