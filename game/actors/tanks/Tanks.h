// The tank kinds that differ from Tank05 only in their row of the kinds table.
#pragma once

#include "game/actors/tanks/Tank05.h"

// The one allied tank: its record fights for the player. Body, collider and hull
// renderer sit on the hull child "tank-t01", which the turret follows.
class Tank01 final : public Tank05 {
 public:
  Tank01() : Tank05(TankKinds::of("Tank01")) {}
};

class Tank02 final : public Tank05 {
 public:
  Tank02() : Tank05(TankKinds::of("Tank02")) {}
};

class Tank02_2 final : public Tank05 {
 public:
  Tank02_2() : Tank05(TankKinds::of("Tank02_2")) {}
};

class Tank03 final : public Tank05 {
 public:
  Tank03() : Tank05(TankKinds::of("Tank03")) {}
};

class Tank03_2 final : public Tank05 {
 public:
  Tank03_2() : Tank05(TankKinds::of("Tank03_2")) {}
};

class Tank04 final : public Tank05 {
 public:
  Tank04() : Tank05(TankKinds::of("Tank04")) {}
};

class Tank06 final : public Tank05 {
 public:
  Tank06() : Tank05(TankKinds::of("Tank06")) {}
};

class Tank07 final : public Tank05 {
 public:
  Tank07() : Tank05(TankKinds::of("Tank07")) {}
};

class Tank08 final : public Tank05 {
 public:
  Tank08() : Tank05(TankKinds::of("Tank08")) {}
};

class Tank10 final : public Tank05 {
 public:
  Tank10() : Tank05(TankKinds::of("Tank10")) {}
};

class Tank11 final : public Tank05 {
 public:
  Tank11() : Tank05(TankKinds::of("Tank11")) {}
};

class Tank12 final : public Tank05 {
 public:
  Tank12() : Tank05(TankKinds::of("Tank12")) {}
};

class Tank13 final : public Tank05 {
 public:
  Tank13() : Tank05(TankKinds::of("Tank13")) {}
};

class Tank14 final : public Tank05 {
 public:
  Tank14() : Tank05(TankKinds::of("Tank14")) {}
};

class Tank15 final : public Tank05 {
 public:
  Tank15() : Tank05(TankKinds::of("Tank15")) {}
};

class Tank16 final : public Tank05 {
 public:
  Tank16() : Tank05(TankKinds::of("Tank16")) {}
};

class Tank17 final : public Tank05 {
 public:
  Tank17() : Tank05(TankKinds::of("Tank17")) {}
};
