/*
 * Registers pushable and spinning scenery by name; the two classes with a speed field read it from
 * the template.
 */
#include "game/actors/SceneryComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/actors/DecorStone.h"
#include "game/actors/Rotator.h"

namespace {

void none(eng::Component&, const eng::Props&) {}

}  // namespace

void registerSceneryComponents() {
  eng::ComponentRegistry::add<DecorStone>("DecorStone", none);
  eng::ComponentRegistry::add<DecorWood>("DecorWood", none);
  eng::ComponentRegistry::add<Prop>("Prop", none);
  eng::ComponentRegistry::add<Ventil>("Ventil", none);
  // Without a "speed" key the class's own value stays: 50 degrees per second here, 180 for
  // Rotator.
  eng::ComponentRegistry::add<Ventil02>(
      "Ventil02", [](Ventil02& v, const eng::Props& p) { v.speed = p.getFloat("speed", v.speed); });
  eng::ComponentRegistry::add<Rotator>("Rotator",
                                       [](Rotator& r, const eng::Props& p) { r.speed = p.getFloat("speed", r.speed); });
}
