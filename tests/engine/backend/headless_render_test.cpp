// Draws small scenes headless and checks what a player would see, pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/System.h"
#include "engine/platform/log_capture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using eng::Color;
using eng::Color32;
using eng::Vec2;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// In bytes this is 25.5, 51 and 76.5, and the halves round up to give the 26, 51, 77 below.
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};

constexpr Color32 kBackground32{26, 51, 77, 255};

std::string show(Color32 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

::testing::AssertionResult near(Color32 got, Color32 want, int tolerance = 8) {
  // Each channel may be off by the tolerance itself, and alpha is not compared.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << show(got) << ", expected " << show(want);
}

// Gives each test a headless backend of 320 by 240 and a camera at the origin, scaled so that one
// world unit is one pixel. Tests add shapes or UI, call shot() and look at single pixels: at()
// takes world points, while getPixel32 takes pixels counted from the lower left corner.
class HeadlessRenderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    backend_ = eng::HeadlessBackend::create({.headless = true, .width = kWidth, .height = kHeight});
    ASSERT_TRUE(backend_);
    auto* camera = scene().createObject("camera")->addComponent<eng::Camera>();
    // The size is half the view's height: 120 units up and 120 down fill the 240 rows.
    camera->orthographicSize = kHeight / 2.0f;  // one world point per pixel
    camera->backgroundColor = kBackground;
  }
  void TearDown() override {
    // The backend is released only after the base has finished its own tear-down.
    EngineFixture::TearDown();
    backend_.reset();
  }

  // Renders and keeps the frame; a copy goes to /tmp for a look.
  eng::Image shot(const std::string& name) {
    backend_->render();
    backend_->saveScreenshot("/tmp/gt_render_" + name + ".png");
    auto image = backend_->capture();
    EXPECT_TRUE(image);
    // ASSERT cannot be used in a function that returns a value, so a failed capture is recorded
    // above and the test goes on with an empty image.
    return image ? *image : eng::Image();
  }

  // The default size reaches 20 units to each side of the position, which the sample points in the
  // tests rely on.
  eng::SpriteRenderer* shape(Vec2 at, eng::SpriteShape kind, Color color, Vec2 size = {40, 40}) {
    auto* s = scene().createObject("shape")->addComponent<eng::SpriteRenderer>();
    s->transform().setPosition(at);
    s->shape = kind;
    s->size = size;
    s->setColor(color);
    return s;
  }

  // World point to pixel, with the camera at the origin.
  static Color32 at(const eng::Image& image, Vec2 world) {
    // The origin is the middle of the image and y runs up, so world (-80, 40) is pixel (80, 160).
    return image.getPixel32(static_cast<int>(world.x + kWidth / 2), static_cast<int>(world.y + kHeight / 2));
  }

  std::unique_ptr<eng::HeadlessBackend> backend_;
};

TEST_F(HeadlessRenderTest, ShapesSitWhereTheWorldPutsThem) {
  shape({-80, 40}, eng::SpriteShape::Rectangle, {1, 0, 0, 1});
  shape({0, 40}, eng::SpriteShape::Circle, {0, 0, 1, 1});
  auto* poly = shape({80, 40}, eng::SpriteShape::Polygon, {0, 1, 0, 1});
  // The points are relative to the object, so the triangle's tip is at (80, 60) in the world.
  poly->setPoints({{-20, -20}, {20, -20}, {0, 20}});
  auto* turned = shape({-80, -60}, eng::SpriteShape::Rectangle, {1, 1, 0, 1}, {60, 10});
  turned->transform().setRotation(90.0f);
  auto* line = scene().createObject("line")->addComponent<eng::LineRenderer>();
  line->setPositions({{0, -80}, {100, -80}});
  line->width = 6.0f;
  line->setColor({1, 1, 1, 1});

  eng::Image img = shot("shapes");
  EXPECT_TRUE(near(at(img, {-80, 40}), (Color32{255, 0, 0, 255})));
  EXPECT_TRUE(near(at(img, {0, 40}), (Color32{0, 0, 255, 255})));
  EXPECT_TRUE(near(at(img, {80, 35}), (Color32{0, 255, 0, 255})));
  // The circle's bounding corner stays background; the triangle's upper corners too.
  EXPECT_TRUE(near(at(img, {18, 58}), kBackground32));
  // At 17 above its centre the triangle is only 1.5 wide to each side, so 17 to the right is far
  // outside. The circle's sample lies about 25.5 from the centre, beyond its radius of 20.
  EXPECT_TRUE(near(at(img, {97, 57}), kBackground32));
  // Turned by 90 degrees the long side runs up.
  EXPECT_TRUE(near(at(img, {-80, -35}), (Color32{255, 255, 0, 255})));
  // Before turning, the bar would cover this point, as it reached from x -110 to -50. Turned, it
  // spans only x -85 to -75.
  EXPECT_TRUE(near(at(img, {-60, -60}), kBackground32));
  EXPECT_TRUE(near(at(img, {50, -80}), (Color32{255, 255, 255, 255})));
  // The line is 6 wide and covers y -83 to -77, so 10 below its middle is clear.
  EXPECT_TRUE(near(at(img, {50, -90}), kBackground32));
}

// Counts pixels inside a screen box that differ clearly from `base`.
int inked(const eng::Image& img, eng::Rect box, Color32 base) {
  // The wide tolerance of 40 leaves out faint smoothed edges, so only clear strokes count. The
  // box's far edges are not included.
  int n = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x)
      if (!near(img.getPixel32(x, y), base, 40)) ++n;
  return n;
}

eng::ui::RectTransform* element(eng::Scene& scene, const char* name, eng::GameObject* parent, Vec2 position,
                                Vec2 size) {
  auto* o = scene.createObject(name, parent ? &parent->transform() : nullptr);
  auto* rt = o->addComponent<eng::ui::RectTransform>();
  // With anchors and pivot at the lower left, position is the offset of this element's lower left
  // corner from its parent's, and sizeDelta is its plain size.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

TEST_F(HeadlessRenderTest, TextAndButtonDrawOverTheWorld) {
  // At 400 units a side it more than fills the 320 by 240 view, so any pixel that is not red comes
  // from text or UI.
  shape({0, 0}, eng::SpriteShape::Rectangle, {1, 0, 0, 1}, {400, 400});  // the whole view is red world
  auto* world = scene().createObject("label")->addComponent<eng::TextMesh>();
  world->text = "Tank";
  world->fontSize = 20;
  world->transform().setPosition({0, 90});

  auto* canvas = scene().createObject("canvas")->addComponent<eng::ui::Canvas>();
  auto* latin = element(scene(), "latin", &canvas->gameObject(), {10, 10}, {300, 30});
  auto* latinText = latin->gameObject().addComponent<eng::ui::Text>();
  latinText->text = "Hello, tanks";
  latinText->fontSize = 20;
  latinText->alignment = eng::TextAnchor::MiddleLeft;
  latinText->color = {1, 1, 1, 1};
  auto* cyrillic = element(scene(), "cyrillic", &canvas->gameObject(), {10, 45}, {300, 30});
  auto* cyrText = cyrillic->gameObject().addComponent<eng::ui::Text>();
  // The second label takes the text path through non-Latin letters, bold and a shadow.
  cyrText->text = "Привет, танки";
  cyrText->fontSize = 20;
  cyrText->bold = true;
  cyrText->alignment = eng::TextAnchor::MiddleLeft;
  cyrText->color = {1, 1, 1, 1};
  cyrText->shadow = true;
  cyrText->shadowOffset = {2, -2};

  auto* button = element(scene(), "button", &canvas->gameObject(), {200, 150}, {100, 50});
  button->gameObject().addComponent<eng::ui::Image>()->color = {0.2f, 0.8f, 0.2f, 1};
  button->gameObject().addComponent<eng::ui::Button>();
  // The parent is the button, so (0, 0) is the button's corner and the label covers its whole
  // face.
  auto* label = element(scene(), "label", &button->gameObject(), {0, 0}, {100, 50});
  label->gameObject().addComponent<eng::ui::Text>()->text = "OK";

  eng::Image img = shot("text");
  const Color32 red{255, 0, 0, 255};
  // The limits are low on purpose: how many pixels the strokes cover depends on the font.
  EXPECT_GT(inked(img, latin->screenRect(), red), 60);
  EXPECT_GT(inked(img, cyrillic->screenRect(), red), 60);
  // The box spans rows 80 to 120. The upper label ends at 75 and the button starts at 150.
  EXPECT_EQ(inked(img, {10, 80, 300, 40}, red), 0);    // nothing between the labels and the button
  // World y 90 is row 210, which falls in this box of rows 200 to 240.
  EXPECT_GT(inked(img, {120, 200, 80, 40}, red), 20);  // the world label above the centre
  // The button's face, and its label's white strokes inside it.
  EXPECT_TRUE(near(img.getPixel32(205, 155), Color32{51, 204, 51, 255}));
  EXPECT_GT(inked(img, button->screenRect(), Color32{51, 204, 51, 255}), 20);
  // Five pixels left of the button's edge at 200, the world still shows.
  EXPECT_TRUE(near(img.getPixel32(195, 175), red));
}

TEST_F(HeadlessRenderTest, TextIsRasterisedOncePerChange) {
  auto* canvas = scene().createObject("canvas")->addComponent<eng::ui::Canvas>();
  auto* text =
      element(scene(), "t", &canvas->gameObject(), {0, 0}, {200, 40})->gameObject().addComponent<eng::ui::Text>();
  text->text = "Score: 1";
  // Three frames with the same text must cost a single rasterisation.
  for (int i = 0; i < 3; ++i) backend_->render();
  EXPECT_EQ(backend_->stats().textsRasterised, 1u);
  text->color = {1, 0, 0, 0.5f};  // a tint is no new text
  backend_->render();
  EXPECT_EQ(backend_->stats().textsRasterised, 1u);
  text->text = "Score: 2";
  // The counter runs on from 1. The first render adds the new text and the second must add
  // nothing.
  backend_->render();
  backend_->render();
  EXPECT_EQ(backend_->stats().textsRasterised, 2u);
}

TEST_F(HeadlessRenderTest, ASkippedFrameDrawsNothingUntilItsScreenshot) {
  auto* canvas = scene().createObject("canvas")->addComponent<eng::ui::Canvas>();
  element(scene(), "t", &canvas->gameObject(), {0, 0}, {200, 40})->gameObject().addComponent<eng::ui::Text>()->text =
      "Score: 1";
  shape({0, 0}, eng::SpriteShape::Rectangle, {1, 0, 0, 1});
  // A wrong size is planted first, so the checks below can tell that skipDrawing puts the
  // surface's size back.
  eng::Screen::setSize(10, 10);
  for (int i = 0; i < 3; ++i) backend_->skipDrawing();
  EXPECT_EQ(backend_->stats().textsRasterised, 0u);
  EXPECT_EQ(eng::Screen::width(), kWidth);  // the game still sees the surface's size
  EXPECT_EQ(eng::Screen::height(), kHeight);

  // The screenshot draws the frame that was skipped, as it stands now.
  shape({60, 0}, eng::SpriteShape::Rectangle, {0, 0, 1, 1});
  backend_->skipDrawing();
  auto img = backend_->capture();
  ASSERT_TRUE(img);
  EXPECT_TRUE(near(at(*img, {0, 0}), Color32{255, 0, 0, 255}));
  EXPECT_TRUE(near(at(*img, {60, 0}), Color32{0, 0, 255, 255}));
  // Exactly one: the skipped frames never rasterised the text, and the capture did so once.
  EXPECT_EQ(backend_->stats().textsRasterised, 1u);
}

TEST_F(HeadlessRenderTest, TexturesGoWithTheirImages) {
  auto* s = shape({0, 0}, eng::SpriteShape::Sprite, {1, 1, 1, 1});
  // The test keeps no pointer of its own, so replacing the image below can let the first one go. A
  // copy held here would keep it alive.
  s->setImage(std::make_shared<const eng::Image>(4, 4, Color32{9, 9, 9, 255}));
  backend_->render();
  EXPECT_EQ(backend_->stats().textures, 1u);
  s->setImage(std::make_shared<const eng::Image>(4, 4, Color32{200, 9, 9, 255}));  // new pixels, new texture
  eng::Image img = shot("retextured");
  EXPECT_TRUE(near(at(img, {0, 0}), Color32{200, 9, 9, 255}));
  // One more frame follows the change before the textures are counted.
  backend_->render();
  EXPECT_EQ(backend_->stats().textures, 1u);  // the first image is gone and its texture with it
}

TEST_F(HeadlessRenderTest, RunsOfOneTextureAndRunsOfShapesAreOneCallEach) {
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  auto a = std::make_shared<const eng::Image>(4, 4, red);
  auto b = std::make_shared<const eng::Image>(4, 4, blue);
  // Sorting orders fix the draw sequence, so the expected number of calls does not hang on
  // creation order.
  auto sprite = [&](Vec2 at, const std::shared_ptr<const eng::Image>& image, int order) {
    auto* s = shape(at, eng::SpriteShape::Sprite, {1, 1, 1, 1});
    s->setImage(image);
    s->setSortingOrder(order);
    return s;
  };
  // In draw order: a a (one turned, one mirrored) | two shapes | b | a, then a run split by filtering.
  sprite({-120, 40}, a, 0);
  sprite({-60, 40}, a, 0)->transform().setRotation(30.0f);
  sprite({0, 40}, a, 0)->flipX = true;
  shape({0, 40}, eng::SpriteShape::Rectangle, {0, 1, 0, 1}, {10, 10})->setSortingOrder(1);
  shape({60, 40}, eng::SpriteShape::Circle, {0, 1, 0, 1})->setSortingOrder(1);
  // The b sprite and the next a share one spot. Drawing that a together with the earlier ones
  // would save a call but leave b on top.
  sprite({100, -40}, b, 2);
  sprite({100, -40}, a, 3);
  sprite({-100, -40}, a, 4)->smooth = false;
  eng::Image img = shot("batches");
  // The calls are the three a sprites, the two shapes, b, a again, and the a with smoothing off.
  // Turning or mirroring a sprite does not split a run, but a change of filtering does, even on
  // the same texture.
  EXPECT_EQ(backend_->stats().drawCalls, 5);
  EXPECT_TRUE(near(at(img, {-120, 40}), red));
  EXPECT_TRUE(near(at(img, {-60, 40}), red));
  EXPECT_TRUE(near(at(img, {0, 40}), Color32{0, 255, 0, 255}));  // the shape drawn over the sprite
  EXPECT_TRUE(near(at(img, {100, -40}), red));                   // a after b covers it
  EXPECT_TRUE(near(at(img, {-100, -40}), red));
}

TEST_F(HeadlessRenderTest, LayerThenOrderThenEnableOrderDecideWhatIsOnTop) {
  // Each pair overlaps at one spot; the second named should win there.
  struct Case {
    const char* lowLayer;
    int lowOrder;
    const char* highLayer;
    int highOrder;
  };
  // The first pair shows that the layer beats the order, 50 against 0. The second differs in order
  // only, and the third is a full tie that the later enabling must settle.
  const Case cases[] = {{"Objects", 50, "Effects", 0}, {"Default", 1, "Default", 2}, {"Ground", 0, "Ground", 0}};
  float x = -100;
  for (const Case& c : cases) {
    // The winner is created first, so going by creation order would give the wrong colour in the
    // tie.
    auto* high = shape({x, 0}, eng::SpriteShape::Rectangle, {0, 1, 0, 1});
    high->setSortingLayer(c.highLayer);
    high->setSortingOrder(c.highOrder);
    high->setEnabled(false);  // enabled after the low one, for the tie
    auto* low = shape({x, 0}, eng::SpriteShape::Rectangle, {1, 0, 0, 1});
    low->setSortingLayer(c.lowLayer);
    low->setSortingOrder(c.lowOrder);
    high->setEnabled(true);
    x += 100;
  }
  eng::Image img = shot("sorting");
  for (float x0 : {-100.0f, 0.0f, 100.0f}) EXPECT_TRUE(near(at(img, {x0, 0}), Color32{0, 255, 0, 255})) << x0;
}

TEST_F(HeadlessRenderTest, SpriteImagesKeepRowZeroAtTheBottomAndFlip) {
  const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  // Pixels run row by row from the bottom: red and green below, blue and white above.
  auto picture = std::make_shared<const eng::Image>(2, 2, std::vector<Color32>{red, green, blue, white});
  auto* plain = shape({-60, 0}, eng::SpriteShape::Sprite, {1, 1, 1, 1});
  plain->setImage(picture);
  // Without smoothing each of the four pixels becomes a flat 20 by 20 block, and the samples below
  // sit at the block centres.
  plain->smooth = false;
  auto* flipped = shape({60, 0}, eng::SpriteShape::Sprite, {1, 1, 1, 1});
  flipped->setImage(picture);
  flipped->smooth = false;
  flipped->flipX = true;
  auto* natural = shape({0, 80}, eng::SpriteShape::Sprite, {1, 1, 1, 1}, {0, 0});  // [0, 0]: its pixel size
  natural->setImage(picture);
  // Turned and tinted half-transparent red: white pixels blend half red over the background.
  auto* tinted = shape({0, -70}, eng::SpriteShape::Sprite, {1, 0, 0, 0.5f});
  tinted->setImage(std::make_shared<const eng::Image>(2, 2, white));
  tinted->transform().setRotation(45);

  eng::Image img = shot("sprites");
  EXPECT_TRUE(near(at(img, {-70, -10}), red));
  EXPECT_TRUE(near(at(img, {-50, -10}), green));
  EXPECT_TRUE(near(at(img, {-70, 10}), blue));
  EXPECT_TRUE(near(at(img, {-50, 10}), white));
  // Mirroring swaps left and right only, so green now comes first in the bottom row.
  EXPECT_TRUE(near(at(img, {50, -10}), green));
  EXPECT_TRUE(near(at(img, {70, -10}), red));
  // At its natural 2 by 2 size this sprite is still smoothed and its neighbours bleed in, hence
  // the tolerance of 60.
  EXPECT_TRUE(near(at(img, {-0.5f, 79.5f}), red, 60));
  // The natural sprite ends at y 81, so a point two above that is background.
  EXPECT_TRUE(near(at(img, {0, 83}), kBackground32));
  // Half red over the background gives 0.5 + 0.05 = 0.55 for red, 0.1 for green and 0.15 for blue,
  // which is about 140, 25 and 38 in bytes.
  EXPECT_TRUE(near(at(img, {0, -70}), Color32{140, 25, 38, 255}));
  // Turned by 45 degrees the corner reaches about 28.3 from the centre, so 26 straight up is
  // covered. The point 18 across and 18 up was inside the unturned square and is now outside.
  EXPECT_TRUE(near(at(img, {0, -70 + 26}), Color32{140, 25, 38, 255}));  // a corner turned up
  EXPECT_TRUE(near(at(img, {18, -52}), kBackground32));                  // and one turned away
}

TEST_F(HeadlessRenderTest, MissingSpriteDrawsAPlaceholderAndLogsOnce) {
  test::LogCapture log;
  // Starting from an empty cache keeps an earlier lookup of the same path from affecting the count
  // of log lines.
  eng::Resources::clearCache();
  auto* world = shape({-60, 0}, eng::SpriteShape::Rectangle, {1, 1, 1, 1});
  world->setSprite("sprites/no-such-sprite");
  auto* again = shape({60, 0}, eng::SpriteShape::Rectangle, {1, 1, 1, 1});
  again->setSprite("sprites/no-such-sprite");
  auto* canvas = scene().createObject("canvas")->addComponent<eng::ui::Canvas>();
  auto* icon = element(scene(), "icon", &canvas->gameObject(), {10, 10}, {30, 30});
  // The UI image shares the missing path with the two world sprites, so the single line holds
  // across both kinds of renderer.
  icon->gameObject().addComponent<eng::ui::Image>()->setSprite("sprites/no-such-sprite");
  eng::Image img = shot("missing");
  const Color32 magenta{255, 0, 255, 255};
  EXPECT_TRUE(near(at(img, {-60, 0}), magenta));
  EXPECT_TRUE(near(at(img, {60, 0}), magenta));
  // The icon covers pixels 10 to 40 each way, so this is its middle.
  EXPECT_TRUE(near(img.getPixel32(25, 25), magenta));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(HeadlessRenderTest, HigherSortOrderCanvasDrawsOnTop) {
  // The canvas that must win is created first, so the result cannot come from creation order.
  auto* front = scene().createObject("front")->addComponent<eng::ui::Canvas>();
  front->sortOrder = 3;
  auto* back = scene().createObject("back")->addComponent<eng::ui::Canvas>();
  back->sortOrder = 1;
  element(scene(), "a", &front->gameObject(), {0, 0}, {100, 100})->gameObject().addComponent<eng::ui::Image>()->color =
      {1, 0, 0, 1};
  element(scene(), "b", &back->gameObject(), {50, 50}, {100, 100})->gameObject().addComponent<eng::ui::Image>()->color =
      {0, 0, 1, 1};
  eng::Image img = shot("canvases");
  // Both squares cover (75, 75), as one runs from 0 to 100 and the other from 50 to 150. Only the
  // blue one reaches (125, 125).
  EXPECT_TRUE(near(img.getPixel32(75, 75), Color32{255, 0, 0, 255}));  // sort order 3 over 1
  EXPECT_TRUE(near(img.getPixel32(125, 125), Color32{0, 0, 255, 255}));
}

TEST(HeadlessBackendSize, OnlyFramesFromOneByOneToTheLargestSideStart) {
  // This test has no fixture and starting a backend can change the shared screen size, so the old
  // size is kept and put back at the end.
  const int screenW = eng::Screen::width(), screenH = eng::Screen::height();
  struct Case {
    int width, height;
    bool starts;
  };
  // The limits are inclusive: 1 and 16384 start, while zero, a negative side or 16385 do not,
  // whichever side it is.
  const Case cases[] = {{0, 10, false},   {10, -1, false},   {1, 1, true},
                        {16384, 2, true}, {16385, 2, false}, {2, 16385, false}};
  for (const Case& c : cases) {
    // A new capture for each case keeps the counts apart: a refused size logs one line and an
    // accepted one logs none.
    test::LogCapture log;
    auto backend = eng::HeadlessBackend::create({.headless = true, .width = c.width, .height = c.height});
    EXPECT_EQ(backend != nullptr, c.starts) << c.width << " x " << c.height;
    EXPECT_EQ(log.lines().size(), c.starts ? 0u : 1u);
    if (backend) {
      EXPECT_EQ(backend->capture()->width(), c.width);
    }
  }
  eng::Screen::setSize(screenW, screenH);
}

}  // namespace
