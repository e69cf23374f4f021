// The behaviours of a free build point and of a finished building: each offers its
// prompt while the player is close, checked a few times a second.
#pragma once

#include <memory>

#include "game/objects/BaseBehaviour.h"
#include "game/core/Tasks.h"
#include "game/world/Cell.h"
#include "game/world/XY.h"

class BuildingPrompt : public BaseBehaviour {
 public:
  static constexpr float interactionDist = 1.4f * static_cast<float>(Cell::POINTS_IN_CELL);

  XY xy;
  std::unique_ptr<PeriodicTask2> communicationsCheck;

  void start() override;
  void update() override;
  void onDestroy() override;

 protected:
  BuildingPrompt(int communicationId, float checkPeriod)
      : communicationId(communicationId), checkPeriod(checkPeriod) {}

 private:
  void check();

  int communicationId;
  float checkPeriod;
};

class BuildPoint : public BuildingPrompt {
 public:
  BuildPoint();
};

class BuildedBuilding : public BuildingPrompt {
 public:
  BuildedBuilding();
};
