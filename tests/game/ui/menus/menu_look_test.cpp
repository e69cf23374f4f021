// Draws the settings, about and exit dialogs on a landscape and a portrait screen and
// checks that they fit and their buttons stand out from the panel. The frames are kept
// in /tmp/gt_menu_*.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/menus/MenuButtons.h"
#include "game/ui/menus/menu_fixture.h"

namespace {

// One screen size in pixels. It sizes the backend's picture too, so the dialogs' screen rectangles
// can be compared with it and used as pixel positions.
struct LookCase {
  int width;
  int height;
};

// One row of the look check. The panel and button are paths from the root of the opened prefab, as
// findChild takes them.
struct DialogLook {
  const char* prefab;
  const char* name;
  const char* panel;  // the box that must fit on the screen
  const char* button;
};

// The last row names the start button in the panel column, so for the title only that button's fit
// is checked, not the whole menu's.
const DialogLook kDialogs[] = {
    {SettingsClickListener::PREFAB, "settings", "panel", "panel/Button sounds"},
    {AboutClickListener::PREFAB, "about", "panel", "panel/privacy"},
    {ExitButtonListener::PREFAB, "exit", "panel", "panel/buttons/exit"},
    {"prefabs/Canvas Menu", "title", "Menu Panel/Button start", "Menu Panel/Button exit"},
};

class MenuLookTest : public MenuFixture, public ::testing::WithParamInterface<LookCase> {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    backend_ = eng::HeadlessBackend::create({.headless = true, .width = GetParam().width, .height = GetParam().height});
    ASSERT_TRUE(backend_);
    auto* camera = scene().createObject("camera")->addComponent<eng::Camera>();
    // Behind the title menu's buttons this colour is what the pixel comparison sees, so changing
    // it can change that row's result.
    camera->backgroundColor = {0.35f, 0.45f, 0.3f, 1.0f};
  }
  // The fixture goes down first, so the backend still exists while it does.
  void TearDown() override {
    MenuFixture::TearDown();
    backend_.reset();
  }

  std::unique_ptr<eng::HeadlessBackend> backend_;
};

TEST_P(MenuLookTest, DialogsFitAndTheirButtonsShow) {
  const LookCase screen = GetParam();
  for (const DialogLook& d : kDialogs) {
    SCOPED_TRACE(d.name);
    eng::GameObject* dialog = eng::instantiate(d.prefab, scene());
    ASSERT_NE(dialog, nullptr);
    frames(3);
    backend_->render();
    ASSERT_TRUE(backend_->saveScreenshot("/tmp/gt_menu_" + std::string(d.name) + "_" + std::to_string(screen.width) +
                                         "x" + std::to_string(screen.height) + ".png"));
    auto image = backend_->capture();
    ASSERT_TRUE(image);
    const eng::GameObject* panelObj = dialog->findChild(d.panel);
    const eng::GameObject* buttonObj = dialog->findChild(d.button);
    ASSERT_NE(panelObj, nullptr);
    ASSERT_NE(buttonObj, nullptr);
    const eng::Rect panel = panelObj->getComponent<eng::ui::RectTransform>()->screenRect();
    // An 8 pixel margin on each side: at 1280 x 720 the panel must lie within 8 to 1272 across and
    // 8 to 712 up and down.
    EXPECT_GE(panel.x, 8.0f);
    EXPECT_LE(panel.xMax(), static_cast<float>(screen.width) - 8.0f);
    EXPECT_GE(panel.y, 8.0f);
    EXPECT_LE(panel.yMax(), static_cast<float>(screen.height) - 8.0f);
    const eng::Rect button = buttonObj->getComponent<eng::ui::RectTransform>()->screenRect();
    EXPECT_GE(button.height, 32.0f) << "big enough for a thumb";
    // Three pixels in from the left edge at half height: inside the button, yet near its end, away
    // from a centred label.
    const eng::Color32 inside = image->getPixel32(static_cast<int>(button.x) + 3, static_cast<int>(button.center().y));
    // Left of the button: the panel, or the world behind the title menu.
    const eng::Color32 around = image->getPixel32(static_cast<int>(button.x) - 6, static_cast<int>(button.center().y));
    // The three channel differences are summed: 11 in each gives 33 and passes, 10 in each gives
    // 30 and fails.
    EXPECT_GT(std::abs(inside.r - around.r) + std::abs(inside.g - around.g) + std::abs(inside.b - around.b), 30);
    // Each dialog is destroyed and a frame run before the next opens, so two never share a
    // picture.
    eng::destroy(dialog);
    frame();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLookTest, ::testing::Values(LookCase{1280, 720}, LookCase{720, 1280}),
                         [](const auto& info) {
                           // Gives names such as 720x1280; GoogleTest accepts only letters, digits
                           // and underscores here.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
