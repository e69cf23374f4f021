// Boxes from anchors and pivots, canvas scaling, and what layout groups do to their children.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/TextBlock.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "ui_fixture.h"

namespace {

using eng::Rect;
using eng::Vec2;
using eng::ui::RectTransform;

// Each edge is checked on its own, so a failure shows which of the four is off. The 0.01 tolerance
// absorbs float rounding from anchor fractions and scales.
void expectRect(const Rect& got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

class LayoutTest : public UiFixture {};

// The canvas has no reference resolution, so its units are screen pixels and the parent box is 800
// x 600 with y pointing up.
TEST_F(LayoutTest, AnchorsPivotAndScale) {
  auto* c = canvas();
  auto* panel = box(*c, {0, 0}, {0, 0});
  panel->anchorMin = {0.25f, 0.5f};
  panel->anchorMax = {0.75f, 1.0f};
  // The anchors span x 200..600 and y 300..600, a 400 x 300 area. A size delta is added to that
  // span, so -20 gives 380 x 280.
  panel->sizeDelta = {-20, -20};  // 10 in from each side
  panel->pivot = {0.5f, 0.5f};
  expectRect(panel->rect(), {210, 310, 380, 280});
  EXPECT_EQ(panel->size(), (Vec2{380, 280}));

  auto* corner = box(*panel, {0, 0}, {40, 20});
  // Both anchors on the parent's upper right corner, (590, 590), make sizeDelta the plain size.
  // The pivot lands 5 in from there at (585, 585), so the box starts at (545, 565).
  corner->anchorMin = corner->anchorMax = {1, 1};
  corner->pivot = {1, 1};
  corner->anchoredPosition = {-5, -5};
  expectRect(corner->rect(), {545, 565, 40, 20});

  // Scale about the pivot, inherited by children.
  panel->transform().setLocalScale({0.5f, 0.5f});
  // The pivot is the panel's centre, (400, 450), and stays put while everything around it halves.
  // The corner's left edge was 145 right of it and is now 72.5 right, at 472.5.
  expectRect(panel->rect(), {305, 380, 190, 140});
  expectRect(corner->rect(), {472.5f, 507.5f, 20, 10});

  // Resizing keeps anchors and pivot.
  panel->transform().setLocalScale({1, 1});
  // The anchors still span 400 x 300, so the box shrinks around the same pivot point: 400 - 50 =
  // 350 and 450 - 25 = 425.
  panel->setSize({100, 50});
  expectRect(panel->rect(), {350, 425, 100, 50});

  // Placing by screen point moves the pivot there.
  corner->setScreenPosition({100, 100});
  // The corner's pivot is its upper right, so that is the point to compare with the requested
  // position.
  Rect r = corner->screenRect();
  EXPECT_NEAR(r.xMax(), 100, 0.01f);
  EXPECT_NEAR(r.yMax(), 100, 0.01f);
}

TEST_F(LayoutTest, CanvasScaleFromReferenceResolution) {
  struct Case {
    int w, h;
    Vec2 reference;
    float match;
    float scale;
  };
  // A zero reference turns scaling off. Match 0 uses the width ratio, 1600 / 800 = 2, and match 1
  // the height ratio, 600 / 600 = 1. Halfway is the geometric mean, sqrt(2 * 1), not the average
  // 1.5.
  const Case cases[] = {
      {800, 600, {0, 0}, 0.0f, 1.0f},
      {800, 600, {400, 300}, 0.0f, 2.0f},
      {1600, 600, {800, 600}, 0.0f, 2.0f},
      {1600, 600, {800, 600}, 1.0f, 1.0f},
      {1600, 600, {800, 600}, 0.5f, std::sqrt(2.0f)},
  };
  auto* c = canvas();
  for (const Case& k : cases) {
    eng::Screen::setSize(k.w, k.h);
    c->referenceResolution = k.reference;
    c->matchWidthOrHeight = k.match;
    EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-4f) << k.w << "x" << k.h << " match " << k.match;
    // The canvas size is in its own units, so multiplying by the scale must give back the screen
    // width: 800 units at scale 2 are 1600 pixels.
    EXPECT_NEAR(c->size().x * k.scale, static_cast<float>(k.w), 0.01f);
  }
  // Screen rects are canvas rects times the scale.
  eng::Screen::setSize(800, 600);
  // Match is still 0.5 from the last case, but both ratios are 2 here, so it makes no difference.
  c->referenceResolution = {400, 300};
  auto* b = box(*c, {10, 20}, {30, 40});
  expectRect(b->rect(), {10, 20, 30, 40});
  expectRect(b->screenRect(), {20, 40, 60, 80});
}

class GroupTest : public UiFixture {
 protected:
  // Moving the pivot to the upper left and the position to y 400 leaves the box where it was, x
  // 100..300 and y 100..400, and pins its top edge when the height changes.
  void SetUp() override {
    UiFixture::SetUp();
    group_ = box(*canvas(), {100, 100}, {200, 300}, "group");
    group_->pivot = {0, 1};  // grows downwards when it fits its content
    group_->anchoredPosition = {100, 400};
  }
  template <class G>
  G* make() {
    auto* g = group_->gameObject().addComponent<G>();
    // Left, right, top, bottom. The sides differ so that a mix-up shows in the expected numbers;
    // the inner area is 170 x 280.
    g->padding = {10, 20, 5, 15};
    g->spacing = 4;
    return g;
  }
  // The position given here does not matter, because the group places the child on rebuild.
  RectTransform* child(Vec2 size) { return box(*group_, {0, 0}, size, "child"); }

  RectTransform* group_ = nullptr;
};

TEST_F(GroupTest, VerticalStacksFromTheTopInsidePadding) {
  auto* g = make<eng::ui::VerticalLayoutGroup>();
  auto* a = child({50, 20});
  auto* b = child({80, 30});
  // An inactive child takes neither room nor spacing: c follows b directly, at 341 - 4 - 40 = 297.
  auto* hidden = child({10, 10});
  hidden->gameObject().setActive(false);
  auto* c = child({60, 40});
  g->rebuild();
  // Group spans x 100..300, y 100..400.
  expectRect(a->rect(), {110, 375, 50, 20});
  expectRect(b->rect(), {110, 341, 80, 30});
  expectRect(c->rect(), {110, 297, 60, 40});

  g->childAlignment = eng::TextAnchor::MiddleCenter;
  g->rebuild();
  // Content 98 high in 280 inner: 91 above; centred in 170 wide.
  expectRect(a->rect(), {170, 284, 50, 20});
  expectRect(c->rect(), {165, 206, 60, 40});

  g->childAlignment = eng::TextAnchor::UpperLeft;
  g->childForceExpandWidth = true;
  g->fitHeight = true;
  g->rebuild();
  // Padding, three heights and two gaps make 118. The top stays at 400, so the bottom rises to 282
  // and the children keep their heights on screen.
  EXPECT_NEAR(group_->size().y, 5 + 20 + 4 + 30 + 4 + 40 + 15, 0.01f);
  expectRect(group_->rect(), {100, 282, 200, 118});
  expectRect(b->rect(), {110, 341, 170, 30});
}

TEST_F(GroupTest, HorizontalFitsItsContentAndSharesSpace) {
  auto* g = make<eng::ui::HorizontalLayoutGroup>();
  auto* a = child({50, 20});
  auto* b = child({30, 40});
  g->childAlignment = eng::TextAnchor::LowerLeft;
  g->rebuild();
  // Lower alignment rests both children on the bottom padding, 100 + 15 = 115, whatever their
  // heights.
  expectRect(a->rect(), {110, 115, 50, 20});
  expectRect(b->rect(), {164, 115, 30, 40});

  g->fitWidth = g->fitHeight = true;
  g->rebuild();
  // Along the row widths and the gap add up; across it only the tallest child counts.
  EXPECT_EQ(group_->size(), (Vec2{10 + 50 + 4 + 30 + 20, 5 + 40 + 15}));
  expectRect(group_->rect(), {100, 340, 114, 60});

  // Stretched children keep the size they were given.
  g->fitWidth = g->fitHeight = false;
  // Fitting shrank the group to 114 x 60, so the extra space has to be restored before it can be
  // shared out.
  group_->setSize({200, 300});
  g->childForceExpandWidth = true;  // 170 inner, 84 used: 43 more each
  g->childForceExpandHeight = true;
  g->rebuild();
  expectRect(a->rect(), {110, 115, 93, 280});
  expectRect(b->rect(), {207, 115, 73, 280});
}

TEST_F(GroupTest, TextAndNestedGroupsGiveTheirPreferredSizes) {
  auto* g = make<eng::ui::VerticalLayoutGroup>();
  g->childControlHeight = true;
  g->fitHeight = true;
  auto* label = child({150, 10});
  auto* text = label->gameObject().addComponent<eng::ui::Text>();
  text->text = "Line one\nLine two";
  text->fontSize = 20;
  // The row starts empty in size and gets it from its own group, 40 + 10 + 60 wide and 35 high.
  // One rebuild of the outer group has to settle both levels.
  auto* row = child({0, 0});
  auto* inner = row->gameObject().addComponent<eng::ui::HorizontalLayoutGroup>();
  inner->spacing = 10;
  inner->fitWidth = inner->fitHeight = true;
  box(*row, {0, 0}, {40, 25});
  box(*row, {0, 0}, {60, 35});
  g->rebuild();
  // Measured rather than written as a number, so the test does not depend on the font's metrics.
  float textHeight = eng::measureText(text->text, 20, false, 0).y;
  EXPECT_NEAR(label->size().y, textHeight, 0.01f);
  EXPECT_EQ(row->size(), (Vec2{110, 35}));
  EXPECT_NEAR(group_->size().y, 5 + textHeight + 4 + 35 + 15, 0.01f);
  // The row's children sit inside the row, where the outer group put it.
  Rect r = row->rect();
  EXPECT_NEAR(r.yMax(), 400 - 5 - textHeight - 4, 0.01f);
  expectRect(row->gameObject().transform().child(1)->gameObject().getComponent<RectTransform>()->rect(),
             {r.x + 50, r.y, 60, 35});
  // Wrapping text takes its box's width and grows in height.
  text->wrap = true;
  text->text = "a few words that cannot fit on one line of this label";
  g->rebuild();
  // Only the height is controlled, so the width stays 150 and decides where lines break. More than
  // 40 high means more than two lines at size 20.
  EXPECT_EQ(label->size().x, 150);
  EXPECT_GT(label->size().y, 2 * 20);
}

TEST_F(GroupTest, GroupsAreRebuiltEveryFrameBeforeClicks) {
  auto* g = make<eng::ui::VerticalLayoutGroup>();
  int clicks = 0;
  // Before layout the button covers y 100..140, where the tap below would miss it. With no rebuild
  // call here, the click counts only if the frame lays out the group first.
  button(*group_, {0, 0}, {100, 40}, clicks);
  (void)g;
  tap({150, 370});  // where the group puts the button: x 110..210, y 355..395
  EXPECT_EQ(clicks, 1);
}

}  // namespace
