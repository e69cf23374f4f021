// The circling aircraft: CircleMovement round a point west of the record's origin and a
// homing rocket launcher fired from the hull. AIRPLANE_01 is an ally, AIRPLANE_02 an enemy;
// the record's alliance decides whom it attacks.
#pragma once

#include "game/actors/air/Flyer.h"
#include "game/movement/CircleMovement.h"

class Airplane01 : public Flyer {
 public:
  CircleMovement movement;

  void onBaseAttached() override;
  void start() override;

 protected:
  void move() override { movement.cycle(); }
};

class Airplane02 final : public Airplane01 {};
