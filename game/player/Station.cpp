/*
 * Runs a station from the distance between the player and the position recorded at start. Each
 * frame turns the windmill, may move the player's return point here, and offers or withdraws the
 * STATION prompt. Destruction withdraws the prompt and removes the label, which is an object of
 * its own.
 */
#include "game/player/Station.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/HitControllerFx.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/Settings.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/texts/Texts.h"

namespace {

constexpr float kLabelAbove = 1.1f * Station::C;
constexpr float kLabelScale = 0.8f;
constexpr float kLabelShadowScale = 2.0f;
constexpr float kChangedScale = 0.7f;

}  // namespace

void Station::start() {
  const eng::Vec2 p = transform().position();
  xy = XY::create(p.x, p.y);
  windmill = gameObject().findChild("windmill");
  // Other builds stop here with the header's distances and no label; the levels build shortens the
  // prompt range from 2.5 to 1.8 cells.
  if (!BuildConfig::IS_LEVELS) return;
  changeStationDist = -1.0f;
  interactionDist = 1.8f * C;
  if (!Settings::textsOnBuildings) return;
  if (Bubble2* b = Bubble2::create(xy.x, xy.y + kLabelAbove, eng::Color::white(), Texts::station, kLabelScale,
                                   Bubble2::FOREVER, 0.0f, kLabelShadowScale))
    textBubble = &b->gameObject();
}

// Player and prompts are looked up on each use, never kept: the instance can be replaced
// while a station lives.
void Station::update() {
  Player& player = Instance::GET().player;
  ActiveCommunications& communications = Instance::GET().activeCommunications;
  if (eng::GameObject* w = windmill.get()) {
    eng::Transform& t = w->transform();
    // Scaling by frame time keeps the speed independent of the frame rate: a 0.02 s frame turns it
    // by -1.8 degrees.
    t.setRotation(ProjectMath::normalize(t.rotation() + WINDMILL_DEGREES_PER_SECOND * eng::Time::deltaTime()));
  }
  const float d = ProjectMath::getDistance(xy.x, xy.y, player.x, player.y);
  const float returnY = xy.y - RETURN_POINT_BELOW;
  // Comparing with the stored origin makes the change and its bubble happen once, not on every
  // frame the player stays in range.
  if (d < changeStationDist && (player.xOrigin != xy.x || player.yOrigin != returnY)) {
    player.xOrigin = xy.x;
    player.yOrigin = returnY;
    HitControllerFx::get().bubble2(player.x, player.y, eng::Color::white(), Texts::stationChanged, kChangedScale);
  }
  if (d < interactionDist)
    communications.addPossible(ActiveCommunications::STATION, xy);
  else
    communications.removePossible(ActiveCommunications::STATION, xy);
}

void Station::onDestroy() {
  // Only update withdraws the prompt otherwise, and it no longer runs for a destroyed station.
  Instance::GET().activeCommunications.removePossible(ActiveCommunications::STATION, xy);
  if (eng::GameObject* b = textBubble.get()) eng::destroy(b);
  BaseBehaviour::onDestroy();
}
