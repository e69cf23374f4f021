// The tower kinds: each is Tower150 with its own weapon (and, for the station towers,
// its own starting turret angle in the levels hub).
#pragma once

#include "game/actors/Tower150.h"

class Tower2 : public Tower150 {
 public:
  void setupWeapon() override;
};

class Tower50 : public Tower150 {
 public:
  void setupWeapon() override;
};

class Tower50_2 : public Tower150 {
 public:
  void setupWeapon() override;
};

// The same gun as Tower50; the kinds differ only in their catalogue numbers.
class Tower50_3 : public Tower150 {
 public:
  void setupWeapon() override;
};

class TowerRocket : public Tower150 {
 public:
  void setupWeapon() override;
};

// No turret: its gun fires from the bunker's centre without turning anything.
class TowerBunker1 : public Tower150 {
 public:
  void setupWeapon() override;
};

// Defends the player's station. In the levels hub its turret starts looking away from
// the hub start point, give or take 20 degrees, so the entrance looks guarded.
class TowerStation : public Tower150 {
 public:
  void setupWeapon() override;

 protected:
  float startTopAngle() const override;
};

class TowerStation2 : public TowerStation {
 public:
  void setupWeapon() override;
};
