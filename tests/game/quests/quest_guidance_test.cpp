// The arrow towards the quest: its distance factor and its fades while steering.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/System.h"
#include "engine/resources/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/quests/QuestGuidance.h"
#include "game/ui/hud/CanvasTracker.h"
#include "support/Approved.h"
#include "support/EngineFixture.h"

namespace {

constexpr float C = 62.0f;

class QuestArrow : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Instance::resetForTests();
    // Far off screen: the camera looks at the origin, the target is 20 cells away.
    Instance::GET().camEdgesTracker.setRect(-500, -300, 500, 300);
    Instance::GET().player.currentQuest = Quest{Quest::TYPE_SCOUT, 20 * C, 0};
    Instance::GET().questController.distCache = 20 * C;
    eng::GameObject* o = scene().createObject("arrow");
    o->addComponent<eng::ui::RectTransform>();
    image = o->addComponent<eng::ui::Image>();
    o->addComponent<QuestArrowController>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
  }
  float alpha() const { return image->color.a; }

  eng::ui::Image* image = nullptr;
};

}  // namespace

TEST(QuestArrowAlpha, FadesOverTheLastTwoCellsAndVanishesOnScreen) {
  const std::pair<float, float> rows[] = {{4.9f * C, 0.0f},  {5.0f * C, 0.0f}, {5.5f * C, 0.25f},
                                          {6.5f * C, 0.75f}, {7.0f * C, 1.0f}, {30.0f * C, 1.0f}};
  for (auto [dist, mult] : rows) EXPECT_NEAR(QuestArrowController::alphaMultFor(false, dist), mult, 1e-5f) << dist;
  EXPECT_EQ(QuestArrowController::alphaMultFor(true, 30.0f * C), 0.0f);
}

TEST(QuestArrowAlpha, TheSideIsThreeQuartersOfACellInCanvasUnits) {
  // 1280 pixels over 16 cells is 80 pixels a cell; at canvas scale 2 that is 40 units.
  EXPECT_FLOAT_EQ(QuestArrowController::sideFor(1280, 16, 2), 30.0f);
  EXPECT_FLOAT_EQ(QuestArrowController::sideFor(720, 9, 1), 60.0f);
  // No cells or no canvas yet: no side rather than an endless one.
  EXPECT_EQ(QuestArrowController::sideFor(1280, 0, 2), 0.0f);
  EXPECT_EQ(QuestArrowController::sideFor(1280, 16, 0), 0.0f);
}

// After the first size, a new one applies on the second check that sees it.
TEST_F(QuestArrow, ANewSideAppliesOnTheSecondCheckThatSeesIt) {
  eng::Screen::setSize(1240, 720);
  CanvasTracker::reset();
  QuestArrowController* arrow = scene().findComponents<QuestArrowController>().at(0);
  eng::ui::RectTransform* rt = arrow->gameObject().getComponent<eng::ui::RectTransform>();
  auto showCells = [](float cells) { Instance::GET().camEdgesTracker.setRect(0, 0, cells * C, 10 * C); };
  showCells(20);  // 62 pixels a cell: 46.5
  arrow->checkSize();
  EXPECT_FLOAT_EQ(rt->size().x, 46.5f) << "the first size applies at once";
  showCells(10);  // 124 pixels a cell: 93
  arrow->checkSize();
  EXPECT_FLOAT_EQ(rt->size().x, 46.5f);
  arrow->checkSize();
  EXPECT_FLOAT_EQ(rt->size().x, 93.0f);
  EXPECT_FLOAT_EQ(rt->size().y, 93.0f);
  showCells(20);
  arrow->checkSize();
  EXPECT_FLOAT_EQ(rt->size().x, 93.0f) << "waits again for every later size";
  arrow->checkSize();
  EXPECT_FLOAT_EQ(rt->size().x, 46.5f);
}

TEST_F(QuestArrow, ComesUpWhenIdleAndFadesWhileSteering) {
  frames(30);  // half a second: 0.7 x 0.5 less the frames it was on screen by default
  EXPECT_GT(alpha(), 0.25f);
  EXPECT_LT(alpha(), 0.35f);
  frames(60);
  EXPECT_NEAR(alpha(), 0.8f, 1e-4f);
  Instance::GET().player.reqForce = 1.0f;
  frames(12);  // 0.2 s at 2 per second
  EXPECT_NEAR(alpha(), 0.4f, 0.01f);
  frames(12);
  EXPECT_NEAR(alpha(), 0.0f, 0.01f);
  Instance::GET().player.reqForce = 0.0f;
  frames(60);
  EXPECT_NEAR(alpha(), 0.7f, 0.02f);
}

// 0.87 of the shorter half side from the screen's centre, turned to the target: 313.2 pixels
// on 1280 x 720 and on 720 x 1280 alike.
TEST_F(QuestArrow, StandsOnARingAroundTheCentreAndPointsAtTheTarget) {
  struct Row {
    int screenW, screenH;
    float tx, ty;
    float x, y, degrees;
    float px = 0.0f, py = 0.0f;  // the player
  };
  const Row rows[] = {{1280, 720, 20 * C, 0, 953.2f, 360.0f, 0.0f},
                      {1280, 720, 0, 20 * C, 640.0f, 673.2f, 90.0f},
                      {1280, 720, -20 * C, 0, 326.8f, 360.0f, 180.0f},
                      {1280, 720, 20 * C, -20 * C, 640.0f + 221.466f, 360.0f - 221.466f, -45.0f},
                      {720, 1280, 20 * C, 0, 673.2f, 640.0f, 0.0f},
                      {720, 1280, 0, 20 * C, 360.0f, 953.2f, 90.0f},
                      {720, 1280, 0, -20 * C, 360.0f, 326.8f, -90.0f},
                      // From the player, not the world's origin: both targets lie the other way.
                      {1280, 720, 20 * C, 0, 326.8f, 360.0f, 180.0f, 40 * C, 0},
                      {720, 1280, 0, 10 * C, 360.0f, 326.8f, -90.0f, 0, 30 * C}};
  for (const Row& r : rows) {
    eng::Screen::setSize(r.screenW, r.screenH);
    Instance::GET().player.x = r.px;
    Instance::GET().player.y = r.py;
    Instance::GET().player.currentQuest = Quest{Quest::TYPE_SCOUT, r.tx, r.ty};
    frames(1);
    const eng::Vec2 at = image->gameObject().getComponent<eng::ui::RectTransform>()->screenRect().center();
    EXPECT_NEAR(at.x, r.x, 0.05f) << r.screenW << " " << r.tx << " " << r.ty;
    EXPECT_NEAR(at.y, r.y, 0.05f) << r.screenW << " " << r.tx << " " << r.ty;
    EXPECT_NEAR(std::remainder(image->transform().localRotation() - r.degrees, 360.0f), 0.0f, 0.01f)
        << r.screenW << " " << r.tx << " " << r.ty;
  }
  // The picture points along +x: solid near the tip, open at the notch behind the middle.
  const auto& picture = image->sprite();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->getPixel32(43, 24).a, 255);
  EXPECT_EQ(picture->getPixel32(24, 24).a, 255);
  EXPECT_EQ(picture->getPixel32(8, 24).a, 0);
  EXPECT_EQ(picture->getPixel32(43, 2).a, 0);
  EXPECT_TRUE(matchesApproved(*picture, "quest-arrow"));
}

TEST_F(QuestArrow, NoQuestHidesTheArrowUntilTheNext) {
  frames(5);
  EXPECT_TRUE(image->enabled());
  Instance::GET().player.currentQuest.type = Quest::TYPE_EMPTY;
  frames(1);
  EXPECT_FALSE(image->enabled());
  Instance::GET().player.currentQuest.type = Quest::TYPE_DESTROY;
  frames(1);
  EXPECT_TRUE(image->enabled()) << "the next quest brings it back";
}

namespace {

// The pulsing marker at the target, with its four arrows on the template's places.
class QuestMarker : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Instance::resetForTests();
    lookAt(0.0f);
    marker = scene().createObject("quest-target");
    const eng::Vec2 places[] = {{-20, 0}, {20, 0}, {0, -20}, {0, 20}};
    for (int i = 0; i < 4; ++i) {
      arrows[i] = scene().createObject("arrow" + std::to_string(i + 1), &marker->transform());
      arrows[i]->transform().setLocalPosition(places[i]);
    }
    marker->addComponent<QuestTarget>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
  }
  // The visible rectangle, 1000 x 600 points, centred on (x, 0).
  static void lookAt(float x) { Instance::GET().camEdgesTracker.setRect(x - 500, -300, x + 500, 300); }
  int shown() const {
    int n = 0;
    for (const eng::GameObject* a : arrows) n += a->activeSelf() ? 1 : 0;
    return n;
  }

  eng::GameObject* marker = nullptr;
  eng::GameObject* arrows[4] = {};
};

}  // namespace

// A damaged template without all four arrows: the marker stands still.
TEST_F(QuestMarker, WithAnArrowMissingNothingMoves) {
  for (int missing = 0; missing < 4; ++missing) {
    SCOPED_TRACE(missing);
    eng::GameObject* damaged = scene().createObject("damaged quest-target");
    eng::GameObject* kept[4] = {};
    for (int i = 0; i < 4; ++i) {
      if (i == missing) continue;
      kept[i] = scene().createObject("arrow" + std::to_string(i + 1), &damaged->transform());
      kept[i]->transform().setLocalPosition({5.0f, 5.0f});
    }
    damaged->addComponent<QuestTarget>();
    frames(30);
    for (eng::GameObject* a : kept) {
      if (!a) continue;
      EXPECT_FLOAT_EQ(a->transform().localPosition().x, 5.0f);
      EXPECT_FLOAT_EQ(a->transform().localPosition().y, 5.0f);
      EXPECT_TRUE(a->activeSelf());
    }
  }
}

TEST_F(QuestMarker, ArrowsGoWhenFarFromTheScreenAndComeBackOnReturning) {
  frames(60);  // a second: fully out
  EXPECT_EQ(shown(), 4);
  EXPECT_NEAR(arrows[0]->transform().localPosition().x, -20 - 15.5f, 0.6f);
  EXPECT_NEAR(arrows[1]->transform().localPosition().x, 20 + 15.5f, 0.6f);
  EXPECT_NEAR(arrows[2]->transform().localPosition().y, -20 - 15.5f, 0.6f);
  EXPECT_NEAR(arrows[3]->transform().localPosition().y, 20 + 15.5f, 0.6f);
  EXPECT_FLOAT_EQ(arrows[0]->transform().localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(arrows[2]->transform().localPosition().x, 0.0f);

  // The screen's edge widened by 3 cells (186 points) decides; the marker is at x = 0.
  struct Case {
    float screenLeftPast;  // how far the visible rectangle's left edge is right of the marker
    int arrows;
  };
  for (const Case& c : {Case{185.0f, 4}, Case{187.0f, 0}, Case{5000.0f, 0}, Case{100.0f, 4}, Case{0.0f, 4}}) {
    SCOPED_TRACE(c.screenLeftPast);
    lookAt(c.screenLeftPast + 500.0f);
    frames(40);  // past one 0.52 s look
    EXPECT_EQ(shown(), c.arrows);
  }
}

// The arrows move a quarter cell (15.5 points) out over a second and back over the next,
// each along its own side, in step.
TEST_F(QuestMarker, ArrowsPulseAQuarterCellOutAndBack) {
  for (float out : {7.75f, 15.5f, 7.75f, 0.0f}) {
    SCOPED_TRACE(out);
    frames(30);
    EXPECT_NEAR(arrows[0]->transform().localPosition().x, -20 - out, 0.6f);
    EXPECT_NEAR(arrows[1]->transform().localPosition().x, 20 + out, 0.6f);
    EXPECT_NEAR(arrows[2]->transform().localPosition().y, -20 - out, 0.6f);
    EXPECT_NEAR(arrows[3]->transform().localPosition().y, 20 + out, 0.6f);
  }
}
