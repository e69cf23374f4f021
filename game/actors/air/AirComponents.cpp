/*
 * Ties the names of the air behaviours and bosses to their classes in the component registry. A
 * single helper registers each of them with the same do-nothing property callback.
 */
#include "game/actors/air/AirComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/actors/air/Airplane01.h"
#include "game/actors/air/BirdPusher01.h"
#include "game/actors/Boss01.h"
#include "game/actors/air/Drone01.h"
#include "game/actors/air/FlyOver.h"

namespace {

// These behaviours take nothing from the properties, so a component keeps its constructed values.
void none(eng::Component&, const eng::Props&) {}

template <class T>
void add(const char* name) {
  eng::ComponentRegistry::add<T>(name, none);
}

}  // namespace

void registerAirComponents() {
  add<Boss01>("Boss01");
  add<Boss02>("Boss02");
  add<Boss03>("Boss03");
  add<Boss04>("Boss04");
  add<Drone01>("Drone01");
  add<Drone02>("Drone02");
  add<Airship01>("Airship01");
  add<Airplane01>("Airplane01");
  add<Airplane02>("Airplane02");
  add<BirdPusher01>("BirdPusher01");
  add<AirplaneAirforce>("AirplaneAirforce");
  add<Bird01>("Bird01");
}
