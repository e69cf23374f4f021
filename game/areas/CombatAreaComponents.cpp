/*
 * Ties each template type name to its component class and to a function that copies template
 * properties into the new component. The types that take nothing from the template share one empty
 * function, and only the lava pool reads a property. The names are lookup keys, so changing a
 * string here without changing the templates breaks the link.
 */
#include "game/areas/CombatAreaComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/areas/Aid.h"
#include "game/areas/DefPoint.h"
#include "game/areas/LavaPoint.h"
#include "game/areas/MapMine.h"
#include "game/areas/MapMineAirStrike.h"
#include "game/areas/MapMineGun.h"
#include "game/areas/SetMarkers.h"
#include "game/areas/SlowArea.h"
#include "game/areas/SmokeScreen.h"
#include "game/areas/TimeSlow.h"
#include "game/areas/ToxicCloud.h"

namespace {

// Fills the setup argument for types whose values all come from their class defaults.
void none(eng::Component&, const eng::Props&) {}

}  // namespace

void registerCombatAreaComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::add<MapMine>("MapMine", none);
  ComponentRegistry::add<MapMineSmoke>("MapMineSmoke", none);
  ComponentRegistry::add<MapMineGun>("MapMineGun", none);
  ComponentRegistry::add<MapMineGunPlayer>("MapMineGunPlayer", none);
  ComponentRegistry::add<MapMineRocket>("MapMineRocket", none);
  ComponentRegistry::add<MapMineAirStrike>("MapMineAirStrike", none);
  ComponentRegistry::add<Aid>("Aid", none);
  ComponentRegistry::add<TimeSlow>("TimeSlow", none);
  ComponentRegistry::add<TimeEffect>("TimeEffect", none);
  ComponentRegistry::add<SmokeScreen>("SmokeScreen", none);
  ComponentRegistry::add<SmokeScreenTemp>("SmokeScreenTemp", none);
  ComponentRegistry::add<ToxicCloud>("ToxicCloud", none);
  ComponentRegistry::add<ToxicCloudPeriodic>("ToxicCloudPeriodic", none);
  ComponentRegistry::add<ToxicScreenTemp>("ToxicScreenTemp", none);
  // The current value is the fallback, so a template without the property keeps false.
  // LavaPoint::start() picks its damage radius from this flag and does not look at it again.
  ComponentRegistry::add<LavaPoint>(
      "LavaPoint", [](LavaPoint& l, const eng::Props& p) { l.isSmall = p.getBool("isSmall", l.isSmall); });
  ComponentRegistry::add<SlowArea>("SlowArea", none);
  ComponentRegistry::add<SlowArea2>("SlowArea2", none);
  ComponentRegistry::add<DefPoint>("DefPoint", none);
  ComponentRegistry::add<DefPointEffect>("DefPointEffect", none);
  ComponentRegistry::add<ArtSetEffect>("ArtSetEffect", none);
  ComponentRegistry::add<MineSetEffect>("MineSetEffect", none);
  ComponentRegistry::add<MineSetEffect2>("MineSetEffect2", none);
}
