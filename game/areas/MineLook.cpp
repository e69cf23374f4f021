/*
 * Fades a mine's sprites with the player's distance. bind stores each renderer with its colour and
 * must come before cycle, which moves one progress value up or down and writes it to the sprites
 * through apply.
 */
#include "game/areas/MineLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"

namespace {

constexpr float kAppearSpeed = 3.0f;

// The object's own renderers come before its children's; a child named opened is skipped with its
// whole subtree.
void collect(eng::GameObject& object, std::string_view opened,
             std::vector<std::pair<eng::Ref<eng::Renderer>, eng::Color>>& out) {
  for (eng::Renderer* r : object.getComponents<eng::Renderer>()) out.emplace_back(r, r->color());
  for (eng::Transform* child : object.transform().children()) {
    eng::GameObject& go = child->gameObject();
    if (!opened.empty() && go.name == opened) continue;
    collect(go, opened, out);
  }
}

}  // namespace

MineLook::MineLook() {
  appearProgress.upSpeed = kAppearSpeed;
  appearProgress.downSpeed = kAppearSpeed;
}

void MineLook::bind(eng::GameObject& object, std::string_view opened) {
  sprites.clear();
  // Colours are read before resetToZero makes the sprites transparent, or the faded alpha would be
  // stored.
  collect(object, opened, sprites);
  resetToZero();
}

void MineLook::cycle(const BaseObj& mine, float distToSee) {
  const Player& p = Instance::GET().player;
  if (ProjectMath::getDistance(p.x, p.y, mine.x, mine.y) < distToSee)
    appearProgress.up();
  else
    appearProgress.down();
  apply();
}

void MineLook::setVisible(bool visible) {
  for (auto& [ref, color] : sprites)
    if (eng::Renderer* r = ref.get()) r->setEnabled(visible);
}

void MineLook::resetToZero() {
  appearProgress.resetToZero();
  apply();
}

void MineLook::apply() {
  alpha = appearProgress.get();
  // Scales the bound alpha, not the current one, so repeated calls don't compound: 0.8 at progress
  // 0.5 gives 0.4.
  for (auto& [ref, color] : sprites)
    if (eng::Renderer* r = ref.get()) r->setAlpha(color.a * alpha);
}
