/*
 * Holds two replaceable callbacks that steering consults, with a fallback for each while it is
 * empty.
 */
#include "game/movement/PlayerMovementUi.h"

#include <utility>

#include "game/core/Instance.h"

namespace {

struct Queries {
  PlayerMovementUi::DialogOpenQuery dialogOpen;
  PlayerMovementUi::ScreenAreasQuery screenAreas;
};

// Built on first use, so a query can be installed during static initialisation.
Queries& queries() {
  static Queries q;
  return q;
}

}  // namespace

bool PlayerMovementUi::isDialogOpen() {
  // Calling an empty std::function throws, hence the test; the fallback asks activeCommunications.
  return queries().dialogOpen ? queries().dialogOpen() : Instance::GET().activeCommunications.isAnyOpened();
}

PlayerMovementScreenAreas PlayerMovementUi::screenAreas() {
  return queries().screenAreas ? queries().screenAreas() : PlayerMovementScreenAreas{};
}

void PlayerMovementUi::setDialogOpenQuery(DialogOpenQuery query) { queries().dialogOpen = std::move(query); }

void PlayerMovementUi::setScreenAreasQuery(ScreenAreasQuery query) { queries().screenAreas = std::move(query); }

void PlayerMovementUi::reset() { queries() = Queries{}; }
