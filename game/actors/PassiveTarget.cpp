/*
 * Presents a target with either a text bubble or a life bar, chosen by Settings::textsOnBuildings.
 * The bubble is made once in start, while update reads the setting on each call. Death and revival
 * switch the renderers and the collider together.
 */
#include "game/actors/PassiveTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/actors/ObjVisibility.h"
#include "game/core/Settings.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/texts/Texts.h"
#include "game/world/Cell.h"

namespace {

constexpr float kLabelAbove = static_cast<float>(Cell::POINTS_IN_CELL);
constexpr float kLabelScale = 0.6f;

}  // namespace

void PassiveTarget::start() {
  collider2d = gameObject().getComponent<eng::Collider2D>();
  if (Settings::textsOnBuildings) {
    const eng::Vec2 p = transform().position();
    // Placed one cell above the target. If no bubble is created, the handle stays empty.
    if (Bubble2* b = Bubble2::create(p.x, p.y + kLabelAbove, eng::Color::white(), Texts::triningTarget, kLabelScale,
                                     Bubble2::FOREVER, 0.0f, 1.0f))
      textBubble = &b->gameObject();
  }
  checkDeathState();
}

void PassiveTarget::update() {
  checkDeathState();
  if (!Settings::textsOnBuildings) lifeIndicator.onObjectCycle(baseObj.get());
}

void PassiveTarget::onDeath() {
  setRenderersVisible(gameObject(), false);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(false);
}

void PassiveTarget::onResurrect() {
  setRenderersVisible(gameObject(), true);
  if (eng::Collider2D* c = collider2d.get()) c->setEnabled(true);
}

void PassiveTarget::onDestroy() {
  // The bubble is an object of its own, so it is destroyed here explicitly; the check covers a
  // target that has none.
  if (eng::GameObject* b = textBubble.get()) eng::destroy(b);
  lifeIndicator.destroyBar();
  BaseBehaviour::onDestroy();
}
