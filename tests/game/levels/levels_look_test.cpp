// Draws the level chooser, the exit dialog and a level's status display (beside the
// heads-up display) headless over a world background, on a landscape and a portrait screen, and checks that they fit
// and read as a game's dialogs. The frames are kept in /tmp/gt_levels_*.png for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/levels/LvlExitDialog.h"
#include "game/levels/LvlsEntranceController.h"
#include "levels_fixture.h"

namespace {

// Runs every look test on a 1280 x 720 and a 720 x 1280 screen with a headless backend. SetUp
// prepares the screen, a camera and a tank, and the test then opens its canvas. The shot helper
// lets the layout settle, renders, saves the picture and measures the boxes, while readable
// measures a label against its box. Only the start button's colour is checked in pixels; the rest
// is judged by rectangles and object state.
struct ScreenSize {
  int width;
  int height;
};

class LevelsLookTest : public LevelsFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    backend_ = eng::HeadlessBackend::create({.headless = true, .width = GetParam().width, .height = GetParam().height});
    ASSERT_TRUE(backend_);
    // Set again because the base SetUp has just made the screen 1280 x 720, which would be wrong
    // for the portrait run.
    eng::Screen::setSize(GetParam().width, GetParam().height);
    auto* camera = scene().createObject("camera")->addComponent<eng::Camera>();
    camera->orthographicSize = 300.0f;
    camera->backgroundColor = kWorld;
    eng::instantiate("prefabs/tank-01", scene(), {-60.0f, -215.0f}, 90.0f);
  }
  void TearDown() override {
    // The scene is torn down first, while the backend still exists.
    LevelsFixture::TearDown();
    backend_.reset();
  }

  // Puts the size in the file name, as in 1280x720.png, so that the two runs don't overwrite each
  // other's pictures.
  std::string suffix() const {
    return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
  }

  // Draws, keeps the frame and checks that every box named stays on the screen.
  void shot(const eng::GameObject& root, const std::string& name, std::initializer_list<const char*> boxes) {
    frames(5);
    backend_->render();
    // A fatal check in a helper ends only the helper, so the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(backend_->saveScreenshot("/tmp/gt_levels_" + name + "_" + suffix()));
    const ScreenSize screen = GetParam();
    for (const char* path : boxes) {
      const eng::GameObject* child = root.findChild(path);
      ASSERT_NE(child, nullptr) << path;
      const eng::Rect r = child->getComponent<eng::ui::RectTransform>()->screenRect();
      // Each box keeps 8 pixels from every edge: on a screen 1280 wide it must lie between 8 and
      // 1272.
      EXPECT_GE(r.x, 8.0f) << path;
      EXPECT_LE(r.xMax(), static_cast<float>(screen.width) - 8.0f) << path;
      EXPECT_GE(r.y, 8.0f) << path;
      EXPECT_LE(r.yMax(), static_cast<float>(screen.height) - 8.0f) << path;
    }
  }
  // The label's text fits its box and is big enough to read.
  static void readable(const eng::GameObject& root, const char* path) {
    const auto* text = root.findChild(path)->getComponent<eng::ui::Text>();
    const auto* rect = root.findChild(path)->getComponent<eng::ui::RectTransform>();
    const float scale = eng::ui::canvasScaleOf(root);
    // Wrapped text is measured at the width of its box and other text with 0 passed as the width.
    // The half pixel allows for rounding.
    EXPECT_LE(text->preferredSize(text->wrap ? rect->size().x : 0.0f).x, rect->size().x + 0.5f) << path;
    // The font size counts in screen pixels after the canvas scale: size 32 at a scale of 0.5 just
    // reaches 16.
    EXPECT_GE(static_cast<float>(text->fontSize) * scale, 16.0f) << path;
  }

  static constexpr eng::Color kWorld{0.35f, 0.45f, 0.3f, 1.0f};
  std::unique_ptr<eng::HeadlessBackend> backend_;
};

TEST_P(LevelsLookTest, ChooserFitsAndReads) {
  player().maxFinishedLvl = 7;
  LvlsEntranceController* chooser = LvlsEntranceController::show();
  ASSERT_NE(chooser, nullptr);
  // One step back from level 8 to 7 lights both arrows for the picture.
  chooser->onLeftClick();
  const eng::GameObject& root = chooser->gameObject();
  shot(root, "chooser", {"panel", "panel/row/left", "panel/row/right", "panel/mission"});
  readable(root, "panel/row/title");
  readable(root, "panel/bonus");
  readable(root, "panel/mission/label");
  auto image = backend_->capture();
  ASSERT_TRUE(image);
  const eng::Vec2 start = centreOf(root, "panel/mission");
  // The sample is taken 100 pixels left of the centre; it has to lie on the button's face and off
  // its label to tell the button's colour.
  const eng::Color32 green = image->getPixel32(static_cast<int>(start.x) - 100, static_cast<int>(start.y));
  EXPECT_GT(green.g, green.r + 40) << "the start button";
}

TEST_P(LevelsLookTest, ExitDialogFitsAndReads) {
  // Covers both titles at stage 2: the short one with enemies left and the two-line one offering
  // stage 3.
  for (int remains : {2, 0}) {
    player().lvlStage = 2;
    player().enemiesOnLlvRemains = remains;
    LvlExitDialog* dialog = LvlExitDialog::show();
    ASSERT_NE(dialog, nullptr);
    const eng::GameObject& root = dialog->gameObject();
    shot(root, remains ? "exit_remains" : "exit_done", {"panel", "panel/next"});
    readable(root, "panel/title");
    // Closed before the next round, or the second picture would show two dialogs.
    dialog->onBgClick();
    frame();
  }
}

TEST_P(LevelsLookTest, StatusDisplayFitsAtTheTop) {
  player().enemiesOnLlvRemains = 12;
  player().lvlStage = 3;
  player().lvl = 24;
  eng::GameObject* status = eng::instantiate("prefabs/Canvas Lvl Status", scene());
  ASSERT_NE(status, nullptr);
  eng::GameObject* hud = eng::instantiate("prefabs/Canvas HUD", scene());
  shot(*status, "status", {"bar", "bar/remains", "bar/exit"});
  // The comparison with the panel is made only when the heads-up display could be created.
  if (hud) {
    const eng::Rect info = hud->findChild("left-info")->getComponent<eng::ui::RectTransform>()->screenRect();
    const eng::Rect bar = status->findChild("bar")->getComponent<eng::ui::RectTransform>()->screenRect();
    EXPECT_GT(bar.x, info.xMax()) << "clear of the information panel";
  }
  EXPECT_EQ(status->findChild("bar/remains/count")->getComponent<eng::ui::Text>()->text, "12");
  EXPECT_EQ(status->findChild("bar/stage/value")->getComponent<eng::ui::Text>()->text, "3 / 5");
  EXPECT_EQ(status->findChild("bar/lvl/value")->getComponent<eng::ui::Text>()->text, "24");
  player().enemiesOnLlvRemains = 0;
  // Gives the done mark time to replace the number and settle before the second picture is taken.
  frames(60);
  backend_->render();
  ASSERT_TRUE(backend_->saveScreenshot("/tmp/gt_levels_status_done_" + suffix()));
  EXPECT_FALSE(status->findChild("bar/remains/count")->activeInHierarchy());
  EXPECT_TRUE(status->findChild("bar/remains/done")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelsLookTest, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the size
                           // is joined with an x.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
