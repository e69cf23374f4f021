/*
 * Checks when a building site or a finished building offers its prompt to the player. Each test
 * places components in the scene, moves the player by writing Player.x and Player.y, runs frames
 * and asks the shared ActiveCommunications whether the prompt is possible. A component checks the
 * distance only periodically, so a move shows up some frames later.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/Instance.h"
#include "game/player/BuildPoint.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "support/EngineFixture.h"

namespace {

class BuildPointTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Instance::resetForTests();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
  }
  template <class T>
  T* place(float x, float y) {
    auto* go = scene().createObject("building");
    go->transform().setPosition({x, y});
    return go->addComponent<T>();
  }
  ActiveCommunications& prompts() { return Instance::GET().activeCommunications; }
  Player& player() { return Instance::GET().player; }
};

TEST_F(BuildPointTest, OffersItsPromptCloseByAfterItsFirstCycles) {
  place<BuildPoint>(1000, 1000);
  player().x = 1000 + 80;  // 1.4 cells is 86.8 points
  player().y = 1000;
  frames(2);
  EXPECT_FALSE(prompts().isPossible(ActiveCommunications::BUILD_POINT)) << "the first two cycles are skipped";
  frames(20);
  EXPECT_TRUE(prompts().isPossible(ActiveCommunications::BUILD_POINT));
  // Just over the 86.8 points, where 80 was just inside.
  player().x = 1000 + 90;
  frames(20);
  EXPECT_FALSE(prompts().isPossible(ActiveCommunications::BUILD_POINT));
}

TEST_F(BuildPointTest, EachKindRechecksAtItsOwnPeriod) {
  struct Case {
    bool built;
    int id;
    int framesStillOffered;  // at 60 frames a second: 0.26 s is past after 16 frames, 0.27 s after 17
  };
  const Case cases[] = {{false, ActiveCommunications::BUILD_POINT, 15},
                        {true, ActiveCommunications::BUILDED_BUILDING, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BuildingPrompt* point = c.built ? static_cast<BuildingPrompt*>(place<BuildedBuilding>(1000, 1000))
                                    : static_cast<BuildingPrompt*>(place<BuildPoint>(1000, 1000));
    player().x = 1000;
    player().y = 1000;
    int waited = 0;
    // Stops in the frame that first offers the prompt, so the frames counted below start at a
    // check. The cap of 10 lets a prompt that never comes fail the assertion instead of looping
    // forever.
    while (!prompts().isPossible(c.id) && waited < 10) {
      frame();
      ++waited;
    }
    ASSERT_TRUE(prompts().isPossible(c.id));
    player().x = 2000;
    frames(c.framesStillOffered);
    EXPECT_TRUE(prompts().isPossible(c.id)) << "not checked again yet";
    frame();
    EXPECT_FALSE(prompts().isPossible(c.id));
    // Removes this case's building before the next one is placed at the same spot.
    eng::destroy(&point->gameObject());
    frames(1);
  }
}

// Both buildings use the same prompt id, so neither the far one's checks nor its destruction may
// withdraw what the near one offers.
TEST_F(BuildPointTest, AFarPointLeavesTheNearOnesPromptAlone) {
  place<BuildedBuilding>(1000, 1000);
  auto* far = place<BuildedBuilding>(3000, 1000);
  player().x = 1010;
  player().y = 1000;
  frames(30);
  ASSERT_TRUE(prompts().isPossible(ActiveCommunications::BUILDED_BUILDING));
  eng::destroy(&far->gameObject());
  frames(2);
  EXPECT_TRUE(prompts().isPossible(ActiveCommunications::BUILDED_BUILDING));
}

TEST_F(BuildPointTest, DestroyedPointWithdrawsItsPrompt) {
  auto* point = place<BuildPoint>(1000, 1000);
  player().x = 1000;
  player().y = 1000;
  frames(30);
  ASSERT_TRUE(prompts().isPossible(ActiveCommunications::BUILD_POINT));
  // The player stays within reach, so only the destruction can end the offer.
  eng::destroy(&point->gameObject());
  frames(1);
  EXPECT_FALSE(prompts().isPossible(ActiveCommunications::BUILD_POINT));
}

}  // namespace
