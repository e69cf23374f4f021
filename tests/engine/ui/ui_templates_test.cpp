// A dialog layout as a template: settings reach the components and the wiring works.
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/ui/ClickActions.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "ui_fixture.h"

namespace {

// The tests find objects by these names and the click handlers report them, so a rename must be
// made in both places. The order of children matters too: bg comes before panel, which puts the
// panel on top for clicks. The panel's height of 10 is replaced by fitHeight.
constexpr const char* kDialog = R"({"name": "Canvas Info", "components": [
    {"type": "Canvas", "sortOrder": 10, "referenceResolution": [400, 300], "match": 0.5}],
  "children": [
    {"name": "bg", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "00000080"},
      {"type": "Button", "onClick": "test.close"}]},
    {"name": "panel", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 10], "pivot": [0.5, 0.5]},
      {"type": "Image", "color": "333333FF"},
      {"type": "VerticalLayoutGroup", "padding": [10, 10, 10, 10], "spacing": 5, "childAlignment": "UpperCenter",
       "childControlHeight": true, "fitHeight": true}],
     "children": [
      {"name": "text", "components": [
        {"type": "RectTransform", "sizeDelta": [180, 10]},
        {"type": "Text", "text": "Hello", "fontSize": 16, "wrap": true, "alignment": "UpperLeft",
         "raycastTarget": false, "shadow": true}]},
      {"name": "ok", "components": [
        {"type": "RectTransform", "sizeDelta": [80, 30]},
        {"type": "Image"},
        {"type": "Button", "onClick": "test.ok", "pressedColor": "808080FF", "interactable": true}]}]}]})";

class UiTemplatesTest : public UiFixture {
 protected:
  // The template names its components by type strings, so the interface types are registered
  // before a test parses one.
  void SetUp() override {
    UiFixture::SetUp();
    eng::ui::registerUiComponents();
  }
};

TEST_F(UiTemplatesTest, DialogFromTemplateLaysOutAndClicks) {
  std::vector<std::string> clicks;
  // The action names must equal the onClick strings in the template. Each handler also records the
  // object it was given, which shows that the pressed button is passed as the source.
  eng::ui::addClickAction("test.close", [&](eng::GameObject& b) { clicks.push_back("close:" + b.name); });
  eng::ui::addClickAction("test.ok", [&](eng::GameObject& b) { clicks.push_back("ok:" + b.name); });
  auto t = eng::parseTemplate(kDialog, "prefabs/Canvas Info");
  // Fatal checks here and on the root, because the lines after them dereference both.
  ASSERT_TRUE(t);
  eng::GameObject* root = eng::instantiate(t, scene());
  ASSERT_TRUE(root);
  auto* canvas = root->getComponent<eng::ui::Canvas>();
  EXPECT_EQ(canvas->sortOrder, 10);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);  // 800 x 600 over 400 x 300
  auto* text = root->findChild("panel/text")->getComponent<eng::ui::Text>();
  EXPECT_TRUE(text->wrap && text->shadow);
  EXPECT_FALSE(text->raycastTarget);
  EXPECT_EQ(text->alignment, eng::TextAnchor::UpperLeft);
  auto* group = root->findChild("panel")->getComponent<eng::ui::VerticalLayoutGroup>();
  EXPECT_EQ(group->padding.top, 10);
  EXPECT_EQ(group->childAlignment, eng::TextAnchor::UpperCenter);

  group->rebuild();  // final size at once, before any frame
  auto* panel = root->findChild("panel")->getComponent<eng::ui::RectTransform>();
  // 180 is the label's width in the template; the text wraps, so its height depends on it.
  float textHeight = text->preferredSize(180).y;
  // Top padding, text, spacing, the 30 high button and bottom padding, in canvas units and so not
  // doubled by the scale.
  EXPECT_NEAR(panel->size().y, 10 + textHeight + 5 + 30 + 10, 0.01f);
  // Taps take screen pixels, hence screenRect: at scale 2 the 80 x 30 button covers 160 x 60
  // pixels.
  eng::Rect ok = root->findChild("panel/ok")->getComponent<eng::ui::RectTransform>()->screenRect();
  EXPECT_NEAR(ok.center().x, 400, 0.01f);  // centred in the panel, which is centred on screen

  tap(ok.center());
  // The panel covers x 200..600 on screen, so this point reaches only the background.
  tap({5, 5});
  // Exactly one entry per tap also proves that pressing OK does not close the dialog through the
  // background behind it.
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok:ok", "close:bg"}));
}

}  // namespace
