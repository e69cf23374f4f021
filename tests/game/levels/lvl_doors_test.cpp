// The level doors and the artifact borders: when each offers its prompt, that one object
// never withdraws another's, the entrance's label, and the borders opening with artifacts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/LvlBorders.h"
#include "game/levels/LvlDoors.h"
#include "game/levels/LvlsEntranceGuide.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "levels_fixture.h"

namespace {

using AC = ActiveCommunications;
constexpr float kCell = 62.0f;

// Adds placing a prefab, moving the player and reading bubble texts to the levels fixture. None of
// these helpers runs a frame, so a test has to step frames itself before it looks at prompts or
// labels.
class LvlDoorsTest : public LevelsFixture {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed load is
  // reported with its path and the null pointer still goes back to the caller.
  eng::GameObject* place(const char* path, float x, float y) {
    eng::GameObject* object = eng::instantiate(path, scene(), {x, y}, 0.0f);
    EXPECT_NE(object, nullptr) << path;
    return object;
  }
  void playerAt(float x, float y) {
    player().x = x;
    player().y = y;
  }
  // Gathers the texts of the bubbles found in the scene, so that one comparison checks their
  // number, order and wording. No bubbles gives an empty list.
  std::vector<std::string> bubbleTexts() {
    std::vector<std::string> texts;
    for (Bubble2* b : scene().findComponents<Bubble2>()) texts.push_back(b->text);
    return texts;
  }
};

TEST_F(LvlDoorsTest, DoorsOfferTheirPromptWithinTheirExactReach) {
  struct Case {
    const char* path;
    int kind;
    float cells;  // the player's distance, along a diagonal
    bool offered;
  };
  // The rows sit 0.05 cells either side of the reach: 1.2 cells for the entrance, 1.5 for the
  // exit.
  const std::vector<Case> cases = {
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 1.15f, true},
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 1.25f, false},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 1.45f, true},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 1.55f, false},
  };
  // One over the square root of two, which splits a distance equally between x and y. At 1.25
  // cells each axis is off by only 0.88 cells, so a check made per axis against 1.2 would still
  // offer the prompt; the refused rows show that the reach is round.
  const float diagonal = 0.70710678f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.cells));
    eng::GameObject* door = place(c.path, 620.0f, 310.0f);
    playerAt(620.0f + c.cells * kCell * diagonal, 310.0f - c.cells * kCell * diagonal);
    frames(2);
    // ASSERT, because the lines below read the offer with at(), which needs the kind to be
    // present.
    ASSERT_EQ(comms().isPossible(c.kind), c.offered);
    if (c.offered) {
      EXPECT_EQ(comms().possible.at(c.kind).x, 620.0f);
      EXPECT_EQ(comms().possible.at(c.kind).y, 310.0f);
      eng::destroy(door);
      frame();
      EXPECT_FALSE(comms().isPossible(c.kind)) << "a destroyed door takes its prompt along";
    } else {
      // Nothing was offered, but the door still has to go: the next case places its own door at
      // the same spot.
      eng::destroy(door);
      frame();
    }
  }
}

// Along an axis from a door at the origin, so the distance is the exact number of points.
TEST_F(LvlDoorsTest, DoorsOfferTheirPromptOnlyCloserThanTheirReach) {
  struct Case {
    const char* path;
    int kind;
    float points;
    bool offered;
  };
  // The middle row of each three stands exactly on the reach and is refused, so the comparison is
  // strictly "closer than". 1.2f * 62.0f is left as a product to get the float that this
  // multiplication yields, which need not equal a typed 74.4f.
  const std::vector<Case> cases = {
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 74.3f, true},
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 1.2f * 62.0f, false},
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 74.5f, false},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 92.9f, true},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 93.0f, false},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 93.1f, false},
  };
  for (const Case& c : cases) {
    // Both axes are tried, once towards negative x and once towards positive y, so a distance that
    // drops a coordinate or its sign shows up.
    for (bool alongY : {false, true}) {
      SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.points) + (alongY ? " up" : " left"));
      eng::GameObject* door = place(c.path, 0.0f, 0.0f);
      playerAt(alongY ? 0.0f : -c.points, alongY ? c.points : 0.0f);
      frames(2);
      EXPECT_EQ(comms().isPossible(c.kind), c.offered);
      eng::destroy(door);
      frame();
    }
  }
}

// One pixel per point, centred on the player at (620, 620): the entrance is in sight
// within 56 pixels of the edges, and 146 below the top so that the arrow over it still fits.
TEST_F(LvlDoorsTest, GuideArrowStandsOverTheEntranceInSightElseAtTheEdgeTowardsIt) {
  struct Case {
    float dx, dy;  // the entrance from the screen's centre, in pixels
    bool inSight;  // then the arrow points down from over it
    // Where the arrow's centre is expected, in pixels from the lower-left corner, and its turn in
    // degrees counter-clockwise: 0 points up, 90 left, -90 right and 180 down.
    float arrowX, arrowY, rotation;
  };
  struct Size {
    int w, h;
    std::vector<Case> cases;
  };
  // Rows come in pairs one pixel apart around each limit. At 1280 x 720 the entrance at dy 214 is
  // at 360 + 214 = 574, which is 720 - 146, and the arrow stands 90 higher at 664. At dy 215 the
  // arrow keeps that place, now the edge position 720 - 56, but turns to point up. Sideways the
  // limit is 640 + 584 = 1224, which is 1280 - 56.
  const std::vector<Size> sizes = {
      {1280,
       720,
       {{0, 140, true, 640, 590, 180},
        {0, 214, true, 640, 664, 180},
        {0, 215, false, 640, 664, 0},
        {0, 240, false, 640, 664, 0},
        {0, 300, false, 640, 664, 0},
        {584, 0, true, 1224, 450, 180},
        {585, 0, false, 1224, 360, -90},
        {-584, 0, true, 56, 450, 180},
        {-585, 0, false, 56, 360, 90},
        {0, -304, true, 640, 146, 180},
        {0, -305, false, 640, 56, 180}}},
      {720,
       1280,
       {{0, 494, true, 360, 1224, 180},
        {0, 495, false, 360, 1224, 0},
        {0, 560, false, 360, 1224, 0},
        {304, 0, true, 664, 730, 180},
        {305, 0, false, 664, 640, -90},
        {0, -584, true, 360, 146, 180},
        {0, -585, false, 360, 56, 180}}},
  };
  player().x = 620.0f;
  player().y = 620.0f;
  eng::GameObject* camera = scene().createObject("camera");
  camera->transform().setPosition({620.0f, 620.0f});
  auto* lens = camera->addComponent<eng::Camera>();
  for (const Size& size : sizes) {
    eng::Screen::setSize(size.w, size.h);
    // orthographicSize is half the visible height in world points, so half the pixel height gives
    // one pixel per point: 360 for a 720 pixel screen. It has to follow each change of screen
    // size.
    lens->orthographicSize = static_cast<float>(size.h) * 0.5f;
    for (const Case& c : size.cases) {
      SCOPED_TRACE(std::to_string(size.w) + " wide, at " + std::to_string(c.dx) + "," + std::to_string(c.dy));
      // The entrance exists here as a record in the region data, with no prefab placed for it.
      // Clearing the regions first drops the previous case's entrance, so the guide has a single
      // one to point at.
      auto region = std::make_shared<Region>(0, 0);
      auto entrance = ObjFactory::create(ObjFactory::LVLS_ENTRANCE, 620.0f + c.dx, 620.0f + c.dy);
      region->getChunkForLocalIndex(0, 0).objects().push_back(entrance);
      Instance::GET().gameData.regions.clear();
      Instance::GET().gameData.regions.add(region);

      eng::GameObject* canvas = scene().createObject("canvas");
      canvas->addComponent<eng::ui::Canvas>();
      eng::GameObject* guideObject = scene().createObject("guide", &canvas->transform());
      guideObject->addComponent<eng::ui::RectTransform>();
      eng::GameObject* arrow = scene().createObject("arrow", &guideObject->transform());
      arrow->addComponent<eng::ui::RectTransform>()->sizeDelta = {40.0f, 40.0f};
      arrow->addComponent<eng::ui::Image>();
      // Added last, so that the arrow child with its rect and image is already in place when the
      // guide first runs.
      guideObject->addComponent<LvlsEntranceGuide>();
      frames(2);
      ASSERT_TRUE(arrow->activeSelf());
      const eng::Vec2 at = arrow->getComponent<eng::ui::RectTransform>()->screenRect().center();
      // The 9 pixels of leeway take in the 8 pixel bob, whose phase after two frames is left open.
      // They cannot hide a wrong choice at the side limits, where the two arrow positions differ
      // by 90 pixels in height.
      EXPECT_NEAR(at.x, c.arrowX, 9.0f);
      EXPECT_NEAR(at.y, c.arrowY, 9.0f);
      // remainder brings the difference into -180 to 180, so a rotation reported as 270 matches an
      // expected -90.
      EXPECT_NEAR(std::remainder(arrow->transform().localRotation() - c.rotation, 360.0f), 0.0f, 0.5f);
      if (c.inSight) {
        // It bobs 8 px either way, one and a half times a second: back after 40 frames,
        // mirrored after 20.
        const float base = static_cast<float>(size.h) * 0.5f + c.dy + 90.0f;
        auto arrowY = [&] { return arrow->getComponent<eng::ui::RectTransform>()->screenRect().center().y; };
        const float y0 = arrowY();
        float lowest = y0, highest = y0, y20 = 0.0f;
        for (int i = 1; i <= 40; ++i) {
          frames(1, 1.0f / 60.0f);
          lowest = std::min(lowest, arrowY());
          highest = std::max(highest, arrowY());
          if (i == 20) y20 = arrowY();
        }
        // At 40 samples to a swing the phase moves 9 degrees a frame, so some sample lies within
        // 4.5 degrees of the peak and misses the full 8 pixels by about 0.03. The tolerance easily
        // covers that.
        EXPECT_NEAR(highest, base + 8.0f, 0.3f);
        EXPECT_NEAR(lowest, base - 8.0f, 0.3f);
        EXPECT_NEAR(arrowY(), y0, 0.2f);
        // Half a swing later the offset from the middle has the opposite sign: 3 above at the
        // start means 3 below at frame 20. This holds for any starting phase.
        EXPECT_NEAR(y20 - base, base - y0, 0.2f);
      }
      eng::destroy(canvas);
      frame();
    }
  }
  // The screen size is global, so the landscape size is put back for the tests that follow.
  eng::Screen::setSize(1280, 720);
}

TEST_F(LvlDoorsTest, EntranceLabelNamesTheNextLevelWhileItStands) {
  struct Case {
    int maxFinished;
    bool textsOnBuildings;
    std::vector<std::string> labels;
  };
  // The label shows the highest finished level plus one: 0 gives "Level 1" and 7 gives "Level 8".
  // With texts on buildings switched off no bubble is expected at all.
  const std::vector<Case> cases = {{0, true, {"Level 1"}}, {7, true, {"Level 8"}}, {7, false, {}}};
  for (const Case& c : cases) {
    player().maxFinishedLvl = c.maxFinished;
    Settings::textsOnBuildings = c.textsOnBuildings;
    // Far outside the 74.4 point reach, so the label has to appear without the player being near.
    playerAt(5000.0f, 5000.0f);
    eng::GameObject* entrance = place("prefabs/lvls-entrance", 0.0f, 0.0f);
    frames(120);
    EXPECT_EQ(bubbleTexts(), c.labels) << "kept, not fading";
    if (!c.labels.empty()) {
      Bubble2* bubble = scene().findComponents<Bubble2>().front();
      // The entrance stands at y 0, so the bubble's height is the label offset itself.
      EXPECT_EQ(bubble->transform().position().y, LvlsEntrance::LABEL_CELLS_UP * kCell);
      ASSERT_TRUE(bubble->textView);
      EXPECT_EQ(bubble->textView->shadowOffset, (eng::Vec2{2.0f, -2.0f})) << "the template's own shadow";
    }
    eng::destroy(entrance);
    frame();
    EXPECT_TRUE(bubbleTexts().empty()) << "the label goes with the entrance";
  }
}

TEST_F(LvlDoorsTest, BordersOpenOnceEnoughArtifactsAreHeld) {
  struct Case {
    int artifacts;
    bool firstStays;
    bool secondStays;
  };
  // The counts lie on both sides of the two thresholds: the first border opens at 3 artifacts, the
  // second at 8.
  const std::vector<Case> cases = {{2, true, true}, {3, false, true}, {7, false, true}, {8, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.artifacts);
    player().artifacts.clear();
    // Invented, distinct names: the insert must add one artifact each time, and the borders are
    // expected to go by the number held.
    for (int i = 0; i < c.artifacts; ++i) player().artifacts.insert("ART" + std::to_string(i));
    // Held through Ref because a border may destroy itself during the frames below; the Ref then
    // reads as null, where a raw pointer would dangle.
    eng::Ref<eng::GameObject> first = place("prefabs/lvl-border-01", 0.0f, 0.0f);
    eng::Ref<eng::GameObject> second = place("prefabs/lvl-border-02", 0.0f, 1000.0f);
    frames(2);
    EXPECT_EQ(first.get() != nullptr, c.firstStays);
    EXPECT_EQ(second.get() != nullptr, c.secondStays);
    if (first) eng::destroy(first.get());
    if (second) eng::destroy(second.get());
    frame();
  }
}

TEST_F(LvlDoorsTest, FirstBorderOffersItsPromptUntilTheThirdArtifact) {
  player().artifacts = {"A1", "A2"};
  eng::Ref<eng::GameObject> border = place("prefabs/lvl-border-01", 0.0f, 0.0f);
  // 2.4 cells on both axes is about 3.4 cells in a straight line, yet it counts, while 2.6 cells
  // along one axis below does not. The limit therefore applies to each axis separately.
  playerAt(2.4f * kCell, -2.4f * kCell);  // a square reach: the corner counts
  frames(4);
  ASSERT_TRUE(comms().isPossible(AC::LVL_BORDER_1));
  playerAt(2.6f * kCell, 0.0f);
  frames(4);
  EXPECT_FALSE(comms().isPossible(AC::LVL_BORDER_1));
  playerAt(0.0f, kCell);
  frames(4);
  ASSERT_TRUE(comms().isPossible(AC::LVL_BORDER_1));

  player().artifacts.insert("A3");
  frames(15);  // 0.25 s
  EXPECT_FALSE(border);
  EXPECT_FALSE(comms().isPossible(AC::LVL_BORDER_1)) << "the opened border takes its prompt along";
}

// Both borders share one prompt kind, which holds a single position, so a border may withdraw the
// offer only if that position is its own.
TEST_F(LvlDoorsTest, LeavingOneBorderKeepsTheNeighboursPrompt) {
  place("prefabs/lvl-border-02", 0.0f, 0.0f);
  place("prefabs/lvl-border-02", 4.0f * kCell, 0.0f);
  playerAt(2.0f * kCell, 0.0f);  // near both: the first to see the player keeps the prompt
  frames(4);
  ASSERT_TRUE(comms().isPossible(AC::LVL_BORDER_2));
  // Which border wins is left open: the test reads the owner from the offer and derives the other
  // from it.
  const XY owner = comms().possible.at(AC::LVL_BORDER_2);
  const XY other = XY::create(owner.x == 0.0f ? 4.0f * kCell : 0.0f, 0.0f);
  // Two cells beyond the owner on its outer side, which is six cells from the other border. The
  // other sees the player leave and must not clear the owner's offer.
  playerAt(owner.x + (owner.x == 0.0f ? -2.0f : 2.0f) * kCell, 0.0f);  // only near the owner now
  frames(4);
  ASSERT_TRUE(comms().isPossible(AC::LVL_BORDER_2));
  EXPECT_TRUE(comms().possible.at(AC::LVL_BORDER_2).isSame(&owner));
  playerAt(other.x + (other.x == 0.0f ? -2.0f : 2.0f) * kCell, 0.0f);  // only near the other
  frames(4);
  // At this point the slot may be empty or already taken over by the other border; it just may not
  // hold the owner's position any longer.
  EXPECT_FALSE(comms().isPossible(AC::LVL_BORDER_2) && comms().possible.at(AC::LVL_BORDER_2).isSame(&owner))
      << "the owner withdrew its own offer";
  frames(4);
  ASSERT_TRUE(comms().isPossible(AC::LVL_BORDER_2));
  EXPECT_TRUE(comms().possible.at(AC::LVL_BORDER_2).isSame(&other));
}

}  // namespace
