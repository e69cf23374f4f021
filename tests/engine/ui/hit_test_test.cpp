// Which element a pointer reaches, and what a press and release do there.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/ClickActions.h"
#include "engine/ui/UiSystem.h"
#include "ui_fixture.h"

namespace {

using eng::Vec2;
using eng::ui::Graphic;

class HitTest : public UiFixture {
 protected:
  Graphic* hit(Vec2 at) { return scene().system<eng::ui::UiSystem>().raycast(at); }
  Graphic* imageOn(eng::Component& c) { return c.gameObject().getComponent<Graphic>(); }
};

TEST_F(HitTest, TopmostTargetWins) {
  int low = 0, high = 0;
  auto* back = canvas(0);
  auto* front = canvas(1);
  auto* underneath = button(*back, {100, 100}, {200, 200}, low);
  auto* onTop = button(*front, {150, 150}, {200, 200}, high);

  EXPECT_EQ(hit({200, 200}), imageOn(*onTop));       // the higher sort order
  EXPECT_EQ(hit({120, 120}), imageOn(*underneath));  // only the lower canvas is there
  EXPECT_EQ(hit({50, 50}), nullptr);
  back->sortOrder = 2;
  EXPECT_EQ(hit({200, 200}), imageOn(*underneath));
  back->sortOrder = 1;  // a tie goes to the canvas enabled later
  EXPECT_EQ(hit({200, 200}), imageOn(*onTop));

  // Within a canvas: children above parents, later siblings above earlier ones.
  int a = 0, b = 0, child = 0;
  auto* first = button(*front, {400, 100}, {100, 100}, a);
  auto* second = button(*front, {450, 100}, {100, 100}, b);
  auto* inner = button(*first, {10, 10}, {20, 20}, child);
  EXPECT_EQ(hit({470, 150}), imageOn(*second));
  EXPECT_EQ(hit({415, 115}), imageOn(*inner));
  imageOn(*inner)->raycastTarget = false;
  EXPECT_EQ(hit({415, 115}), imageOn(*first));
  second->gameObject().setActive(false);
  EXPECT_EQ(hit({470, 150}), imageOn(*first));
  front->setEnabled(false);
  EXPECT_EQ(hit({200, 200}), imageOn(*underneath));
}

TEST_F(HitTest, PointerOverUiFollowsTheHitTest) {
  auto* c = canvas();
  auto* panel = box(*c, {0, 0}, {100, 100});
  panel->gameObject().addComponent<eng::ui::Image>();
  eng::Input::pointerDown(0, {50, 50});
  eng::Input::pointerDown(1, {500, 500});
  eng::Input::setMousePosition({50, 50});
  frame();
  EXPECT_TRUE(eng::Input::isPointerOverUI(0));
  EXPECT_FALSE(eng::Input::isPointerOverUI(1));
  EXPECT_TRUE(eng::Input::isPointerOverUI());
  panel->gameObject().setActive(false);
  EXPECT_FALSE(eng::Input::isPointerOverUI(0));
}

TEST_F(HitTest, ClickIsPressAndReleaseOnTheSameButton) {
  auto* c = canvas();
  int left = 0, right = 0;
  auto* leftButton = button(*c, {0, 0}, {100, 100}, left);
  button(*c, {200, 0}, {100, 100}, right);

  tap({50, 50});
  EXPECT_EQ(left, 1);
  drag({50, 50}, {250, 50});    // released on the other button: nobody clicks
  drag({250, 50}, {600, 500});  // released on nothing
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 0);

  // Leaving and coming back still clicks; the tint shows the press only while over it.
  eng::Input::pointerDown(0, {50, 50});
  frame();
  EXPECT_TRUE(leftButton->pressed());
  EXPECT_EQ(leftButton->tint(), leftButton->pressedColor);
  eng::Input::pointerMove(0, {150, 50});
  frame();
  EXPECT_FALSE(leftButton->pressed());
  eng::Input::pointerMove(0, {60, 60});
  frame();
  eng::Input::pointerUp(0, {60, 60});
  frame();
  EXPECT_EQ(left, 2);

  // A tap inside one frame.
  eng::Input::pointerDown(0, {50, 50});
  eng::Input::pointerUp(0, {50, 50});
  frames(2);
  EXPECT_EQ(left, 3);

  // A cancelled press does nothing.
  eng::Input::pointerDown(0, {50, 50});
  frame();
  eng::Input::pointerCancel(0);
  frames(2);
  EXPECT_EQ(left, 3);

  // Not interactable: no click, and the pointer is still over the interface.
  leftButton->interactable = false;
  tap({50, 50});
  EXPECT_EQ(left, 3);
  EXPECT_EQ(leftButton->tint(), leftButton->disabledColor);
}

TEST_F(HitTest, ButtonThatGoesAwayMidPressNeverClicks) {
  auto* c = canvas();
  int clicks = 0;
  auto* b = button(*c, {0, 0}, {100, 100}, clicks);
  eng::Input::pointerDown(0, {50, 50});
  frame();
  eng::destroy(&b->gameObject());
  frame();
  button(*c, {0, 0}, {100, 100}, clicks);  // a new one in the same place
  eng::Input::pointerUp(0, {50, 50});
  frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(HitTest, BackgroundCatcherTakesClicksOutsideTheDialog) {
  // A dialog: a full-screen background that closes it, a panel that swallows clicks, an OK.
  auto* dialog = canvas(5);
  auto* background = box(*dialog, {0, 0}, {0, 0}, "bg");
  background->anchorMin = {0, 0};
  background->anchorMax = {1, 1};
  background->gameObject().addComponent<eng::ui::Image>()->color = {0, 0, 0, 0.5f};
  int bgClicks = 0, okClicks = 0;
  background->gameObject().addComponent<eng::ui::Button>()->onClick = [&] { ++bgClicks; };
  auto* panel = box(*dialog, {200, 150}, {400, 300}, "panel");
  panel->gameObject().addComponent<eng::ui::Image>();
  auto* ok = box(*panel, {150, 20}, {100, 40}, "ok");
  ok->gameObject().addComponent<eng::ui::Image>();
  auto* okButton = ok->gameObject().addComponent<eng::ui::Button>();
  okButton->onClick = [&] { ++okClicks; };
  // The label over the OK button reaches the button through its parent.
  auto* label = box(*ok, {0, 0}, {100, 40}, "label");
  label->gameObject().addComponent<eng::ui::Image>();

  tap({10, 590});
  tap({300, 300});  // on the panel: swallowed
  tap({400, 190});  // on the OK label
  EXPECT_EQ(bgClicks, 1);
  EXPECT_EQ(okClicks, 1);
  EXPECT_TRUE(eng::Input::isPointerOverUI());  // the background covers the whole screen

  // A named click action from a template, then the code handler.
  std::vector<std::string> order;
  eng::ui::addClickAction("test.ok", [&](eng::GameObject& source) { order.push_back("action:" + source.name); });
  okButton->action = "test.ok";
  okButton->onClick = [&] { order.push_back("code"); };
  tap({400, 190});
  EXPECT_EQ(order, (std::vector<std::string>{"action:ok", "code"}));
}

}  // namespace
