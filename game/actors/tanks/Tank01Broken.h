// Wrecks of the allied tank: the hull lies at the record's heading, the turret at a
// random angle. No weapons, no movement, no life bar.
#pragma once

#include "game/objects/BaseBehaviour.h"

class Tank01Broken : public BaseBehaviour {
 public:
  void start() override;
};

// The wreck in a puddle, turned at random too.
class Tank01Broken2 final : public Tank01Broken {
 public:
  void start() override;
};
