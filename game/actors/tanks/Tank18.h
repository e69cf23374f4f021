// The rammer: drives into its target with a drill that hurts what it touches. From
// level 4 on its plain (not strengthened) kind has a fifth more HP.
#pragma once

#include "game/actors/tanks/Tank05.h"

class Tank18 : public Tank05 {
 public:
  static constexpr float HP_MULT_AFTER_LVL_3 = 1.2f;

  Tank18();

  // The drill, a second visible part.
  eng::ObjRef newSprite;

  void onBaseAttached() override;
  void onDeath() override;
  void onResurrect() override;

  void start() override;

 protected:
  explicit Tank18(const TankKind& kind);
};

// The rammer with a drone.
class Tank19 final : public Tank18 {
 public:
  Tank19() : Tank18(TankKinds::of("Tank19")) {}
};
