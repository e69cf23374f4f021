/*
 * Collects the renderers of an object's tree, then sets each one enabled or disabled to match the
 * flag.
 */
#include "game/actors/ObjVisibility.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void setRenderersVisible(eng::GameObject& object, bool visible) {
  std::vector<eng::Renderer*> renderers;
  object.getComponentsInChildren<eng::Renderer>(renderers, true);
  for (eng::Renderer* r : renderers) r->setEnabled(visible);
}
