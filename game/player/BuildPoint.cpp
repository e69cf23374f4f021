/*
 * Offers or withdraws a building prompt according to the player's distance. start fixes the
 * position and builds the periodic task, update drives that task, and the task calls check. The
 * two concrete classes differ only in prompt id and check period.
 */
#include "game/player/BuildPoint.h"

#include "engine/core/Transform.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/ui/dialogs/ActiveCommunications.h"

namespace {

constexpr int kSkippedFirstCycles = 2;

}  // namespace

BuildPoint::BuildPoint() : BuildingPrompt(ActiveCommunications::BUILD_POINT, 0.26f) {}
BuildedBuilding::BuildedBuilding() : BuildingPrompt(ActiveCommunications::BUILDED_BUILDING, 0.27f) {}

void BuildingPrompt::start() {
  const eng::Vec2 p = transform().position();
  // Read once: adding and removing the prompt both use this same position.
  xy = XY::create(p.x, p.y);
  communicationsCheck = std::make_unique<PeriodicTask2>([this] { check(); }, checkPeriod);
  communicationsCheck->skipCycles(kSkippedFirstCycles);
}

void BuildingPrompt::update() {
  if (communicationsCheck) communicationsCheck->cycle();
}

// The player and the prompts are looked up on each check, never kept.
void BuildingPrompt::check() {
  const Player& player = Instance::GET().player;
  ActiveCommunications& communications = Instance::GET().activeCommunications;
  const float d = ProjectMath::getDistance(xy.x, xy.y, player.x, player.y);
  if (d < interactionDist) {
    // Asks first, so staying in range does not add the prompt again on each check.
    if (!communications.isPossible(communicationId)) communications.addPossible(communicationId, xy);
  } else {
    communications.removePossible(communicationId, xy);
  }
}

void BuildingPrompt::onDestroy() {
  // No check runs after this, so a prompt still on offer has to be withdrawn here.
  Instance::GET().activeCommunications.removePossible(communicationId, xy);
  BaseBehaviour::onDestroy();
}
