/*
 * Binds the names used in templates to component types, pairing each with the function that
 * applies its template settings.
 */
#include "game/presentation/PresentationComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/presentation/MenuCloudsController.h"
#include "game/presentation/MusicController.h"
#include "game/presentation/Tracks.h"

namespace {

// Fills the settings slot for a component that takes nothing from its template.
void noSettings(eng::Component&, const eng::Props&) {}

}  // namespace

void registerPresentationComponents() {
  eng::ComponentRegistry::add<MenuCloudsController>("MenuCloudsController", noSettings);
  eng::ComponentRegistry::add<MusicController>("MusicController", MusicController::configure);
  eng::ComponentRegistry::add<TrackActive01>("TrackActive01", TrackActive01::configure);
}
