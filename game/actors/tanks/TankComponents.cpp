/*
 * Ties tank and wreck names to their classes in the component registry, through one helper with a
 * do-nothing property callback. The names of the fighting tanks are also the keys of the TankKinds
 * table, while the two wrecks have no row there.
 */
#include "game/actors/tanks/TankComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/actors/tanks/Tank01Broken.h"
#include "game/actors/tanks/Tank05.h"
#include "game/actors/tanks/Tank09.h"
#include "game/actors/tanks/Tank18.h"
#include "game/actors/tanks/Tanks.h"

namespace {

// Speed, weapons and part names come from the TankKind row, so the properties are ignored.
void none(eng::Component&, const eng::Props&) {}

template <class T>
void add(const char* name) {
  eng::ComponentRegistry::add<T>(name, none);
}

}  // namespace

void registerTankComponents() {
  add<Tank01>("Tank01");
  add<Tank02>("Tank02");
  add<Tank02_2>("Tank02_2");
  add<Tank03>("Tank03");
  add<Tank03_2>("Tank03_2");
  add<Tank04>("Tank04");
  add<Tank05>("Tank05");
  add<Tank06>("Tank06");
  add<Tank07>("Tank07");
  add<Tank08>("Tank08");
  add<Tank09>("Tank09");
  add<Tank10>("Tank10");
  add<Tank11>("Tank11");
  add<Tank12>("Tank12");
  add<Tank13>("Tank13");
  add<Tank14>("Tank14");
  add<Tank15>("Tank15");
  add<Tank16>("Tank16");
  add<Tank17>("Tank17");
  add<Tank18>("Tank18");
  add<Tank19>("Tank19");
  add<Tank01Broken>("Tank01Broken");
  add<Tank01Broken2>("Tank01Broken2");
}
