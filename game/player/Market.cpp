/*
 * Offers the market prompt by distance and keeps an optional text label above the building. start
 * fixes the position that the label and the prompt share, update compares it with the player's on
 * every frame, and onDestroy undoes both.
 */
#include "game/player/Market.h"

#include "engine/core/GameObject.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/Settings.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/texts/Texts.h"

namespace {

constexpr float kLabelAbove = 1.1f * Market::C;
constexpr float kLabelScale = 0.8f;
constexpr float kLabelShadowScale = 2.0f;

}  // namespace

void Market::start() {
  const eng::Vec2 p = transform().position();
  xy = XY::create(p.x, p.y);
  // With building texts off, textBubble stays empty and onDestroy skips it.
  if (!Settings::textsOnBuildings) return;
  // The label is created with FOREVER, so its object is kept for onDestroy to remove.
  if (Bubble2* b = Bubble2::create(xy.x, xy.y + kLabelAbove, eng::Color::white(), Texts::market, kLabelScale,
                                   Bubble2::FOREVER, 0.0f, kLabelShadowScale))
    textBubble = &b->gameObject();
}

void Market::update() {
  const Player& player = Instance::GET().player;
  ActiveCommunications& communications = Instance::GET().activeCommunications;
  if (ProjectMath::getDistance(xy.x, xy.y, player.x, player.y) < interactionDist)
    communications.addPossible(ActiveCommunications::MARKET, xy);
  else
    communications.removePossible(ActiveCommunications::MARKET, xy);
}

void Market::onDestroy() {
  Instance::GET().activeCommunications.removePossible(ActiveCommunications::MARKET, xy);
  if (eng::GameObject* b = textBubble.get()) eng::destroy(b);
  // The base class releases the record's link and the strong mark, so it must still be called.
  BaseBehaviour::onDestroy();
}
