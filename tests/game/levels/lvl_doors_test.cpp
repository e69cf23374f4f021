// The level doors and the artifact borders: when each offers its prompt, that one object
// never withdraws another's, the entrance's label, and the borders opening with artifacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "game/levels/LvlBorders.h"
#include "game/levels/LvlDoors.h"
#include "game/ui/dialogs/Bubble2.h"
#include "levels_fixture.h"

namespace {

using AC = ActiveCommunications;
constexpr float kCell = 62.0f;

class LvlDoorsTest : public LevelsFixture {
 protected:
  eng::GameObject* place(const char* path, float x, float y) {
    eng::GameObject* object = eng::instantiate(path, scene(), {x, y}, 0.0f);
    EXPECT_NE(object, nullptr) << path;
    return object;
  }
  void playerAt(float x, float y) {
    player().x = x;
    player().y = y;
  }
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
  const std::vector<Case> cases = {
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 1.15f, true},
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 1.25f, false},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 1.45f, true},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 1.55f, false},
  };
  const float diagonal = 0.70710678f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.cells));
    eng::GameObject* door = place(c.path, 620.0f, 310.0f);
    playerAt(620.0f + c.cells * kCell * diagonal, 310.0f - c.cells * kCell * diagonal);
    frames(2);
    ASSERT_EQ(comms().isPossible(c.kind), c.offered);
    if (c.offered) {
      EXPECT_EQ(comms().possible.at(c.kind).x, 620.0f);
      EXPECT_EQ(comms().possible.at(c.kind).y, 310.0f);
      eng::destroy(door);
      frame();
      EXPECT_FALSE(comms().isPossible(c.kind)) << "a destroyed door takes its prompt along";
    } else {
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
  const std::vector<Case> cases = {
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 74.3f, true},
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 1.2f * 62.0f, false},
      {"prefabs/lvls-entrance", AC::LVLS_ENTRANCE, 74.5f, false},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 92.9f, true},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 93.0f, false},
      {"prefabs/lvl-exit", AC::LVL_EXIT, 93.1f, false},
  };
  for (const Case& c : cases) {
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

TEST_F(LvlDoorsTest, EntranceLabelNamesTheNextLevelWhileItStands) {
  struct Case {
    int maxFinished;
    bool textsOnBuildings;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {{0, true, {"Level 1"}}, {7, true, {"Level 8"}}, {7, false, {}}};
  for (const Case& c : cases) {
    player().maxFinishedLvl = c.maxFinished;
    Settings::textsOnBuildings = c.textsOnBuildings;
    playerAt(5000.0f, 5000.0f);
    eng::GameObject* entrance = place("prefabs/lvls-entrance", 0.0f, 0.0f);
    frames(120);
    EXPECT_EQ(bubbleTexts(), c.labels) << "kept, not fading";
    if (!c.labels.empty()) {
      const eng::Vec2 at = scene().findComponents<Bubble2>().front()->transform().position();
      EXPECT_EQ(at.y, LvlsEntrance::LABEL_CELLS_UP * kCell);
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
  const std::vector<Case> cases = {{2, true, true}, {3, false, true}, {7, false, true}, {8, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.artifacts);
    player().artifacts.clear();
    for (int i = 0; i < c.artifacts; ++i) player().artifacts.insert("ART" + std::to_string(i));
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

TEST_F(LvlDoorsTest, LeavingOneBorderKeepsTheNeighboursPrompt) {
  place("prefabs/lvl-border-02", 0.0f, 0.0f);
  place("prefabs/lvl-border-02", 4.0f * kCell, 0.0f);
  playerAt(2.0f * kCell, 0.0f);  // near both: the first to see the player keeps the prompt
  frames(4);
  ASSERT_TRUE(comms().isPossible(AC::LVL_BORDER_2));
  const XY owner = comms().possible.at(AC::LVL_BORDER_2);
  const XY other = XY::create(owner.x == 0.0f ? 4.0f * kCell : 0.0f, 0.0f);
  playerAt(owner.x + (owner.x == 0.0f ? -2.0f : 2.0f) * kCell, 0.0f);  // only near the owner now
  frames(4);
  ASSERT_TRUE(comms().isPossible(AC::LVL_BORDER_2));
  EXPECT_TRUE(comms().possible.at(AC::LVL_BORDER_2).isSame(&owner));
  playerAt(other.x + (other.x == 0.0f ? -2.0f : 2.0f) * kCell, 0.0f);  // only near the other
  frames(4);
  EXPECT_FALSE(comms().isPossible(AC::LVL_BORDER_2) && comms().possible.at(AC::LVL_BORDER_2).isSame(&owner))
      << "the owner withdrew its own offer";
  frames(4);
  ASSERT_TRUE(comms().isPossible(AC::LVL_BORDER_2));
  EXPECT_TRUE(comms().possible.at(AC::LVL_BORDER_2).isSame(&other));
}

}  // namespace
