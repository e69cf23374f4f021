// The tank preview of the menu: the pictures and texts of the player's fit, filled once,
// and shown in portrait only.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/ui/icons/Icons.h"
#include "game/ui/menus/MenuTankPreviewController.h"
#include "game/ui/menus/menu_fixture.h"

namespace {

class MenuPreviewTest : public MenuFixture {
 protected:
  // Returns the controller of a newly made menu, or null after noting the failure. EXPECT is used
  // because ASSERT can't leave a function that returns a value, so callers must check the result.
  MenuTankPreviewController* openMenu() {
    eng::GameObject* menu = eng::instantiate("prefabs/Canvas Menu", scene());
    EXPECT_NE(menu, nullptr);
    eng::GameObject* preview = menu ? menu->findChild("Tank Preview") : nullptr;
    EXPECT_NE(preview, nullptr);
    return preview ? preview->getComponent<MenuTankPreviewController>() : nullptr;
  }
};

TEST_F(MenuPreviewTest, PictureIndexesFallBackToTheFirst) {
  // Values 1 to 4 for the bottom and 1 to 8 for the top give the value less one; others give 0. So
  // 5 is out of range for the bottom (0) but in range for the top (4).
  const struct {
    int value;
    int bottom;
    int top;
  } cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 2, 2}, {4, 3, 3}, {5, 0, 4}, {8, 0, 7}, {9, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(MenuTankPreviewController::bottomIndex(c.value), c.bottom);
    EXPECT_EQ(MenuTankPreviewController::topIndex(c.value), c.top);
  }
}

TEST_F(MenuPreviewTest, ShowsTheFitLevelArtifactsAndBosses) {
  eng::Screen::setSize(720, 1280);
  Player& player = Instance::GET().player;
  player.isLoaded = true;
  player.lvl = 7;
  player.artifacts = {"a", "b"};
  player.defeatedBosses = {"boss"};
  // The first and the last pictures of each row, and a stored fit out of range.
  const struct { int tankType, topWeapon, hull, weapon; } fits[] = {{1, 8, 1, 8}, {4, 1, 4, 1}, {3, -1, 3, 1}};
  MenuTankPreviewController* preview = nullptr;
  // Earlier menus stay in the scene, so each round reads the controller of the menu it has just
  // made. In the third, top weapon -1 falls back to index 0, which is weapon picture 1.
  for (const auto& fit : fits) {
    SCOPED_TRACE(fit.tankType);
    player.config.tankType = fit.tankType;
    player.config.topWeapon = fit.topWeapon;
    preview = openMenu();
    ASSERT_NE(preview, nullptr);
    frame();
    EXPECT_EQ(preview->text->text, "Level: 7");
    EXPECT_EQ(preview->artifactsText->text, "2");
    EXPECT_EQ(preview->bossesText->text, "1");
    // Checked first because two null sprites would compare equal and hide a missing picture.
    ASSERT_NE(preview->bottom->sprite(), nullptr);
    EXPECT_EQ(preview->bottom->sprite(), Icons::hull(fit.hull));
    ASSERT_NE(preview->top->sprite(), nullptr);
    EXPECT_EQ(preview->top->sprite(), Icons::weapon(fit.weapon));
  }

  player.lvl = 8;  // filled once per menu scene
  frame();
  EXPECT_EQ(preview->text->text, "Level: 7");
}

TEST_F(MenuPreviewTest, LandscapeHidesThePreviewNextFrame) {
  eng::Screen::setSize(720, 1280);
  Instance::GET().player.isLoaded = true;
  MenuTankPreviewController* preview = openMenu();
  ASSERT_NE(preview, nullptr);
  // No frame has run yet: in portrait the panel is on from the moment the menu is made.
  EXPECT_TRUE(preview->tankPreviewpanel->activeSelf());
  eng::Screen::setSize(1280, 720);
  frame();
  EXPECT_FALSE(preview->tankPreviewpanel->activeSelf());
  // Turning back shows that hiding the panel doesn't stop the controller from watching the screen.
  eng::Screen::setSize(720, 1280);
  frame();
  EXPECT_TRUE(preview->tankPreviewpanel->activeSelf());
}

}  // namespace
